// Keys for the program that the address brings: ?coltman=A,B,TERMS,yes|no (as the explorer
// sends them) types A and B into the model screen, then the term count and the answer into the
// Coltman screen, each key when the program waits for one (as the headless runner gives its
// keys), so the page ends on that Coltman graph.
'use strict';

(() => {
  const params = new URLSearchParams(window.location.search);
  const coltman = params.get('coltman');
  const match = coltman && /^(\d{1,4}(?:\.\d{0,4})?),(\d{1,4}(?:\.\d{0,4})?),(\d{1,2}),(yes|no)$/.exec(coltman);
  if (!match) return;
  const [, a, b, terms, answer] = match;
  const keys = ['Enter', 'Home', ...a, 'Enter', 'Home', ...b, 'Enter', 'ArrowDown', 'ArrowDown', 'Enter',
                'Home', ...terms, 'Enter', ...(answer === 'yes' ? ['Enter'] : ['ArrowRight', 'Enter'])];
  const codeOf = (key) => (key.length > 1 ? key : key === '.' ? 'Period' : 'Digit' + key);
  // Typed once: the address keeps the rest (the language) for a reload.
  params.delete('coltman');
  const address = new URL(window.location.href);
  address.search = params.toString();
  window.history.replaceState(null, '', address.href);

  // The keys still to press, for a look from outside (the tests).
  const progress = { left: keys.length };
  window.mtfAddressKeys = progress;
  let next = 0;
  const press = () => {
    const page = window.mtfPage;
    if (page && page.ended !== null) return;
    if (!page || !page.idle || page.queue.length > 0 || !page.menuDrawnAt) {
      setTimeout(press, 10);
      return;
    }
    const key = keys[next++];
    progress.left = keys.length - next;
    const init = { key, code: codeOf(key), bubbles: true };
    window.dispatchEvent(new KeyboardEvent('keydown', init));
    window.dispatchEvent(new KeyboardEvent('keyup', init));
    if (next < keys.length) setTimeout(press, 10);
  };
  setTimeout(press, 0);
})();
