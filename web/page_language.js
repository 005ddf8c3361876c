// The page's language switch: the edition of the program's screens, Japanese (the original's)
// or English. ?lang=ja|en in the address decides for that visit; otherwise the last choice made
// with the switch, kept in this browser's localStorage; otherwise Japanese. The program takes it
// at start-up (mtfsimul_page.js passes "--lang" to main), so a change reloads the page. The page's
// texts about the program's output (the hard copy's caption) are pairs { ja, en }, as the
// program's own texts are, shown in the screens' edition through mtfEdition.
'use strict';

(() => {
  const kStorageKey = 'mtfsimul-language';
  const kLanguages = ['ja', 'en'];
  const stored = () => {
    try {
      return window.localStorage.getItem(kStorageKey);
    } catch (e) {
      return null;  // storage refused (a private window): the switch still works for the visit
    }
  };
  const fromAddress = new URLSearchParams(window.location.search).get('lang');
  const language = kLanguages.includes(fromAddress) ? fromAddress
                 : kLanguages.includes(stored()) ? stored() : 'ja';
  window.mtfLanguage = language;
  window.mtfEdition = (pair) => pair[language];

  const wire = () => {
    for (const input of document.querySelectorAll('#language input[name="language"]')) {
      input.checked = input.value === language;
      input.addEventListener('change', () => {
        if (!input.checked || input.value === language) return;
        try {
          window.localStorage.setItem(kStorageKey, input.value);
        } catch (e) {
          // not kept, but the address below carries it for this visit
        }
        const address = new URL(window.location.href);
        address.searchParams.set('lang', input.value);
        window.location.assign(address.href);
      });
    }
  };
  if (document.readyState === 'loading') document.addEventListener('DOMContentLoaded', wire);
  else wire();
})();
