// The page around the compiled program: it owns the canvas, queues the browser's input events
// for the web front end (src/frontend/web/page_bridge.cpp calls the methods of mtfPage), plays
// the buzzer through Web Audio and keeps the program's directory in IndexedDB.
'use strict';

(function () {
  const kWidth = 640;
  const kHeight = 400;
  const kStoredDirectory = '/home/mtfsimul';  // kStoredDirectory of src/frontend/web/packed_files.h
  const kBuzzerHz = 2000;  // as the window front end's beeper
  const kBuzzerGain = 0.08;

  performance.mark('mtf-page-start');
  const packedFiles = fetchPackedFiles();
  packedFiles.catch(() => {});  // reported when the files are installed (installPackedFiles)
  const canvas = document.getElementById('screen');
  const context = canvas.getContext('2d');
  const picture = context.createImageData(kWidth, kHeight);
  const statusLine = document.getElementById('status');

  const page = {
    queue: [],
    idle: false,            // the program waits for input with the queue empty
    idleSince: 0,           // performance.now() when it last began to wait so
    lastShownAt: 0,         // performance.now() of the last picture put on the canvas
    shownBeforeIdle: 0,     // lastShownAt when the program last began to wait
    lastKeyDown: 0,         // performance.now() of the last key going down
    runtimeReadyAt: 0,      // performance.now() when the code and the packed files were in
    menuDrawnAt: 0,         // performance.now() when the program first waited for input
    frames: 0,
    lastBlinkVisible: true, // the blink phase of the picture on the canvas
    ended: null,            // the exit status once the program is over
    persisted: 0,           // writes to persistent storage finished
    persistError: null,
    waiter: null,
    audio: null,
    tone: null,
    canvasFocused: false,   // the canvas has the keyboard: a click on it is a mouse button
    plotProgress: null,     // the plot's progress shown, with what it replaced: { status, title }
    plotProgressShown: [],  // every progress text shown, for the tests
    mouseRestX: 0,
    mouseRestY: 0,
    fileStamps: new Map(),
    tones: [],              // every buzzer sound: { ms, audible }
    jobs: [],               // printer jobs offered: { name, url, plot }
    syncing: false,
    syncAgain: false,

    push(event) {
      this.queue.push(event);
      this.idle = false;
      if (this.waiter) {
        const wake = this.waiter;
        this.waiter = null;
        wake();
      }
    },

    nextEvent(fieldsPtr, textPtr, textCapacity) {
      const e = this.queue.shift();
      if (!e) return 0;
      const f = fieldsPtr >> 2;
      HEAP32[f] = e.kind;
      HEAP32[f + 1] = e.numLock ? 1 : 0;
      HEAP32[f + 2] = e.ctrl ? 1 : 0;
      HEAP32[f + 3] = e.alt ? 1 : 0;
      HEAP32[f + 4] = e.dx || 0;
      HEAP32[f + 5] = e.dy || 0;
      HEAP32[f + 6] = e.button || 0;
      stringToUTF8(e.text || '', textPtr, textCapacity);
      return 1;
    },

    showPicture(rgbaPtr, blinkVisible) {
      picture.data.set(HEAPU8.subarray(rgbaPtr, rgbaPtr + kWidth * kHeight * 4));
      context.putImageData(picture, 0, 0);
      this.lastBlinkVisible = blinkVisible;
      this.lastShownAt = performance.now();
      this.frames++;
    },

    reportIdle() {
      if (this.idle || this.queue.length > 0) return;
      this.idle = true;
      this.idleSince = performance.now();
      this.shownBeforeIdle = this.lastShownAt;
      if (!this.menuDrawnAt) {
        this.menuDrawnAt = this.idleSince;
        performance.mark('mtf-first-wait');
        statusLine.textContent = 'Click the screen or just type: the keys go to the machine.';
      }
    },

    // Wakes the waiting program after ms, or as soon as an event is queued.
    waitForEvent(ms, wakeUp) {
      let done = false;
      const once = () => {
        if (done) return;
        done = true;
        clearTimeout(timer);
        if (this.waiter === once) this.waiter = null;
        wakeUp();
      };
      let timer = 0;
      if (ms <= 0) {
        // A turn for the browser without the timer's minimum delay.
        yieldChannel.port2.onmessage = once;
        yieldChannel.port1.postMessage(0);
        return;
      }
      timer = setTimeout(once, ms);
      this.waiter = once;
    },

    buzzerStart(ms) {
      this.buzzerStop();
      this.tones.push({ ms: ms, audible: this.audio !== null });
      if (!this.audio) return;  // no sound before the first key or click (browser rule)
      const oscillator = this.audio.createOscillator();
      const gain = this.audio.createGain();
      oscillator.type = 'square';
      oscillator.frequency.value = kBuzzerHz;
      gain.gain.value = kBuzzerGain;
      oscillator.connect(gain).connect(this.audio.destination);
      const now = this.audio.currentTime;
      oscillator.start(now);
      oscillator.stop(now + ms / 1000);
      this.tone = oscillator;
    },

    buzzerStop() {
      if (this.tone) {
        try { this.tone.stop(); } catch (e) { /* already over */ }
        this.tone = null;
      }
    },

    // Writes the program's directory to IndexedDB when a file in it changed since the last write.
    persistFiles() {
      let changed = false;
      for (const name of FS.readdir(kStoredDirectory)) {
        if (name === '.' || name === '..') continue;
        const path = kStoredDirectory + '/' + name;
        const stamp = FS.stat(path).mtime.getTime();
        if (this.fileStamps.get(path) !== stamp) changed = true;
        this.fileStamps.set(path, stamp);
      }
      for (const path of [...this.fileStamps.keys()]) {
        if (!FS.analyzePath(path).exists) {
          this.fileStamps.delete(path);
          changed = true;
        }
      }
      if (changed) this.syncToStorage();
    },

    syncToStorage() {
      if (this.syncing) {
        this.syncAgain = true;
        return;
      }
      this.syncing = true;
      FS.syncfs(false, (error) => {
        this.syncing = false;
        if (error) {
          this.persistError = String(error);
          statusLine.textContent = 'The settings could not be stored in this browser: ' + error;
        } else {
          this.persisted++;
        }
        if (this.syncAgain) {
          this.syncAgain = false;
          this.syncToStorage();
        }
      });
    },

    // A finished printer job: a download link under the file name the native program would give
    // its job file, and a plot drawn at once (a hard copy's page comes after, showHardCopyPage).
    offerPrinterJob(isPlot, bytesPtr, size, prefix, namePtr, nameCapacity) {
      const bytes = HEAPU8.slice(bytesPtr, bytesPtr + size);
      const stamp = new Date().toISOString().replace(/[-:]/g, '');
      const name = prefix + '-' + stamp + (isPlot ? '.hpgl' : '.prn');
      const url = URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' }));
      const item = document.createElement('li');
      const link = document.createElement('a');
      link.href = url;
      link.download = name;
      link.textContent = name;
      item.append(link, isPlot ? ' (plot, HP-GL)' : ' (hard copy, printer bytes)');
      const list = document.getElementById('jobs');
      list.prepend(item);
      document.getElementById('printer').hidden = false;
      if (isPlot) {
        const plot = document.getElementById('plot');
        plot.hidden = false;
        drawHpglPreview(plot, new TextDecoder('latin1').decode(bytes));
        showPreviewsTogether();
      }
      this.jobs.push({ name: name, url: url, plot: isPlot });
      stringToUTF8(name, namePtr, nameCapacity);
    },

    // A hard copy's first page as the page viewer reads it (src/frontend/web/hard_copy_preview.cpp):
    // black dots on white paper, one canvas pixel a dot as prnview's picture, in place of the last.
    showHardCopyPage(family, width, height, dotsPtr, pageCount) {
      const canvas = document.getElementById('hard-copy-page');
      canvas.width = width;
      canvas.height = height;
      const drawing = canvas.getContext('2d');
      const image = drawing.createImageData(width, height);
      const dots = HEAPU8.subarray(dotsPtr, dotsPtr + width * height);
      for (let i = 0, o = 0; i < dots.length; ++i, o += 4) {
        const shade = dots[i] ? 0 : 255;
        image.data[o] = image.data[o + 1] = image.data[o + 2] = shade;
        image.data[o + 3] = 255;
      }
      drawing.putImageData(image, 0, 0);
      canvas.hidden = false;
      const texts = window.mtfEdition(kHardCopyTexts);
      showHardCopyCaption(texts.caption(texts.families[family] || family, width, height, pageCount));
    },

    // A job the decoder refused: no picture, the reason in its place.
    showHardCopyUnread(reason) {
      console.error('hard copy not shown: ' + reason);
      document.getElementById('hard-copy-page').hidden = true;
      showHardCopyCaption(window.mtfEdition(kHardCopyTexts).unread(reason));
    },

    showNotice(text) {
      console.info(text);
      // During a plot the progress stays; the notice is what comes back after it.
      if (this.plotProgress) this.plotProgress.status = text;
      else statusLine.textContent = text;
    },

    // The plot going out and its bytes sent so far, beside the screen and in the page's title;
    // an empty text ends it and puts back what was there.
    showPlotProgress(text) {
      if (text) {
        if (!this.plotProgress)
          this.plotProgress = { status: statusLine.textContent, title: document.title };
        statusLine.textContent = text;
        document.title = text + '  |  ' + this.plotProgress.title;
        this.plotProgressShown.push(text);
      } else if (this.plotProgress) {
        statusLine.textContent = this.plotProgress.status;
        document.title = this.plotProgress.title;
        this.plotProgress = null;
      }
    },

    programEnded(status) {
      this.ended = status;
      this.buzzerStop();
      statusLine.textContent = status === 0
        ? document.title + ' has ended. Reload the page to start it again.'
        : document.title + ' stopped (status ' + status + '). Reload the page to start it again.';
    },
  };
  const yieldChannel = new MessageChannel();

  // The hard copy's caption in the edition of the screens (page_language.js), the printer
  // families (printout::printer_family) as the settings screen names them.
  const kHardCopyTexts = {
    ja: {
      families: ['ＮＥＣ ＰＲ系', 'エプソンESC/P系'],
      caption: (family, width, height, pages) =>
        '最後のハードコピー（' + (pages > 1 ? pages + ' ページ中の 1 ページ目、' : '') + family + '、' +
        width + ' × ' + height + ' ドット）',
      unread: (reason) => '最後のハードコピーは表示できません（' + reason + '）',
    },
    en: {
      families: ['NEC PR series', 'Epson ESC/P'],
      caption: (family, width, height, pages) =>
        'The last hard copy (' + (pages > 1 ? 'page 1 of ' + pages + ', ' : '') + family + ', ' +
        width + ' x ' + height + ' dots)',
      unread: (reason) => 'The last hard copy cannot be shown (' + reason + ')',
    },
  };

  // The hard copy's preview with its caption, and beside a plot's each within half the height,
  // so both stay in view.
  function showHardCopyCaption(text) {
    const caption = document.getElementById('hard-copy-caption');
    caption.textContent = text;
    caption.lang = window.mtfLanguage;
    document.getElementById('hard-copy').hidden = false;
    showPreviewsTogether();
  }
  function showPreviewsTogether() {
    const both = !document.getElementById('plot').hidden && !document.getElementById('hard-copy').hidden;
    document.getElementById('printer').classList.toggle('two-previews', both);
  }

  // Event kinds, as PageEventKind in src/frontend/web/page_bridge.h.
  const kKeyDown = 1, kKeyUp = 2, kText = 3, kMouseMove = 4, kButtonDown = 5, kButtonUp = 6,
        kFocusLost = 7;
  // Keys the machine takes whose browser meaning would get in the way.
  const kTakenCodes = new Set([
    'Escape', 'Enter', 'NumpadEnter', 'Backspace', 'Tab', 'Delete', 'Insert', 'Home', 'End',
    'PageUp', 'PageDown', 'ArrowUp', 'ArrowDown', 'ArrowLeft', 'ArrowRight', 'Help', 'Pause',
    'PrintScreen', 'Space', 'F1', 'F2', 'F3', 'F4', 'F5', 'F6', 'F7', 'F8', 'F9', 'F10', 'F11',
    'F12',
  ]);

  function startAudio() {
    if (page.audio) return;
    const Context = window.AudioContext || window.webkitAudioContext;
    if (Context) page.audio = new Context();
  }

  // One character (one code point) that the key typed, or null.
  function typedCharacter(e) {
    if (e.ctrlKey || e.altKey || e.metaKey || e.isComposing) return null;
    return [...e.key].length === 1 ? e.key : null;
  }

  window.addEventListener('keydown', (e) => {
    startAudio();
    page.lastKeyDown = performance.now();
    const modifiers = { numLock: e.getModifierState('NumLock'), ctrl: e.ctrlKey, alt: e.altKey };
    page.push(Object.assign({ kind: kKeyDown, text: e.code }, modifiers));
    const text = typedCharacter(e);
    if (text !== null) page.push({ kind: kText, text: text });
    if (kTakenCodes.has(e.code) || text !== null || (e.ctrlKey && /^Key[A-Z]$/.test(e.code)))
      e.preventDefault();
  });
  window.addEventListener('keyup', (e) => {
    page.push({ kind: kKeyUp, text: e.code, numLock: e.getModifierState('NumLock') });
  });
  window.addEventListener('blur', () => page.push({ kind: kFocusLost }));

  // The click that gives the canvas the keyboard (the first, or the first after the page or the
  // canvas lost it) only does that: it is not a RETURN (or an ESC) for the machine.
  let focusingClick = false;
  canvas.addEventListener('blur', () => { page.canvasFocused = false; });
  canvas.addEventListener('mousedown', (e) => {
    startAudio();
    e.preventDefault();
    focusingClick = !page.canvasFocused;
    canvas.focus();
    page.canvasFocused = true;
    if (!focusingClick) page.push({ kind: kButtonDown, button: e.button });
  });
  canvas.addEventListener('mouseup', (e) => {
    if (focusingClick) {
      focusingClick = false;
      return;
    }
    page.push({ kind: kButtonUp, button: e.button });
  });
  canvas.addEventListener('contextmenu', (e) => e.preventDefault());
  // Moves in machine dots: the canvas is scaled, the mouse counts the machine's 640 x 400.
  canvas.addEventListener('mousemove', (e) => {
    const box = canvas.getBoundingClientRect();
    page.mouseRestX += e.movementX * kWidth / box.width;
    page.mouseRestY += e.movementY * kHeight / box.height;
    const dx = Math.trunc(page.mouseRestX), dy = Math.trunc(page.mouseRestY);
    page.mouseRestX -= dx;
    page.mouseRestY -= dy;
    if (dx !== 0 || dy !== 0) page.push({ kind: kMouseMove, dx: dx, dy: dy });
  });

  // The files the programs read from /packed (character patterns, description, conversion
  // table): one gzip file both pages share (web/host_tools/make_page_pack.cpp), fetched while the
  // program's code loads. Resolves to [{ path, bytes }]. A server that sends it with its gzip
  // encoding declared hands it over already unpacked: both forms are taken.
  function fetchPackedFiles() {
    return fetch('packed_files.gz')
      .then((response) => {
        if (!response.ok) throw new Error('packed_files.gz: ' + response.status + ' ' + response.statusText);
        return response.arrayBuffer();
      })
      .then((buffer) => {
        const bytes = new Uint8Array(buffer);
        if (bytes[0] !== 0x1f || bytes[1] !== 0x8b) return bytes;
        const unpacked = new Blob([bytes]).stream().pipeThrough(new DecompressionStream('gzip'));
        return new Response(unpacked).arrayBuffer().then((b) => new Uint8Array(b));
      })
      .then(splitPackedFiles);
  }

  // "MTFPACK1", then per file: path length, path, size (32-bit little-endian each), bytes.
  function splitPackedFiles(bytes) {
    const magic = 'MTFPACK1';
    if (bytes.length < magic.length || String.fromCharCode(...bytes.subarray(0, magic.length)) !== magic)
      throw new Error('packed_files.gz is not a file pack');
    const view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
    const files = [];
    let at = magic.length;
    while (at < bytes.length) {
      if (at + 4 > bytes.length) throw new Error('packed_files.gz is cut short');
      const pathLength = view.getUint32(at, true);
      const sizeAt = at + 4 + pathLength;
      if (sizeAt + 4 > bytes.length) throw new Error('packed_files.gz is cut short');
      const path = new TextDecoder().decode(bytes.subarray(at + 4, sizeAt));
      const size = view.getUint32(sizeAt, true);
      if (sizeAt + 4 + size > bytes.length) throw new Error('packed_files.gz is cut short');
      files.push({ path: path, bytes: bytes.subarray(sizeAt + 4, sizeAt + 4 + size) });
      at = sizeAt + 4 + size;
    }
    return files;
  }

  // Before the program starts: the packed files into the browser's file system. Without them
  // (no character patterns, no description) the program does not start and the status line says
  // why.
  function installPackedFiles() {
    addRunDependency('mtf-packed-files');
    packedFiles.then((files) => {
      for (const file of files) {
        FS.mkdirTree(file.path.slice(0, file.path.lastIndexOf('/')) || '/');
        FS.writeFile(file.path, file.bytes);
      }
      removeRunDependency('mtf-packed-files');
    }).catch((error) => {
      page.packedFilesError = String(error.message || error);
      console.error('packed files not read: ' + page.packedFilesError);
      statusLine.textContent = 'The page could not load its files (' + page.packedFilesError +
                               '); reload it to try again.';
    });
  }

  // The screen at the largest whole number of device pixels per machine dot that fits beside the
  // side column (under it in a narrow window) and within the window's height with the status
  // lines; a window too small for one pixel per dot gets the picture shrunk to fit.
  const kPagePadding = 12, kColumnGap = 16, kSideMinimum = 300, kStackedBelow = 980;
  const kLinesUnderScreen = 64;  // the status line and the serial port's line
  function fitScreen() {
    const ratio = window.devicePixelRatio || 1;
    const pageWidth = document.documentElement.clientWidth;
    const stacked = window.matchMedia('(max-width: ' + (kStackedBelow - 1) + 'px)').matches;
    const width = pageWidth - 2 * kPagePadding - (stacked ? 0 : kColumnGap + kSideMinimum);
    const height = window.innerHeight - 2 * kPagePadding - kLinesUnderScreen;
    const factor = Math.floor(Math.min(width * ratio / kWidth, height * ratio / kHeight));
    let cssWidth = factor * kWidth / ratio;
    if (factor < 1) cssWidth = Math.max(160, Math.min(width, height * kWidth / kHeight));
    canvas.style.width = cssWidth + 'px';
    canvas.style.height = cssWidth * kHeight / kWidth + 'px';
    page.screenFactor = factor;
  }
  fitScreen();
  window.addEventListener('resize', fitScreen);

  window.mtfPage = page;
  window.Module = {
    mtfPage: page,
    noExitRuntime: true,
    // The edition of the screens, from the page's language switch (page_language.js).
    arguments: ['--lang', window.mtfLanguage || 'ja'],
    print: (text) => console.log(text),
    printErr: (text) => console.error(text),
    // The program's code, compiled while the page loaded (page.html.in).
    instantiateWasm: (imports, receiveInstance) => {
      window.mtfProgram.code
        .then((module) => WebAssembly.instantiate(module, imports).then((instance) => receiveInstance(instance, module)))
        .catch((error) => {
          console.error('program not loaded: ' + error);
          statusLine.textContent = 'The page could not load its program (' + (error.message || error) +
                                   '); reload it to try again.';
        });
      return {};
    },
    preRun: [() => {
      // The program's directory comes back from IndexedDB before the program starts (not before
      // the code is in: the file system writes into the program's memory).
      FS.mkdirTree(kStoredDirectory);
      FS.mount(IDBFS, {}, kStoredDirectory);
      addRunDependency('mtf-stored-files');
      FS.syncfs(true, (error) => {
        if (error) {
          page.persistError = String(error);
          console.error('stored files not read: ' + error);
        }
        removeRunDependency('mtf-stored-files');
      });
    }, installPackedFiles],
    onRuntimeInitialized: () => {
      page.runtimeReadyAt = performance.now();
      performance.mark('mtf-runtime-ready');
      for (const name of FS.readdir(kStoredDirectory)) {
        if (name === '.' || name === '..') continue;
        const path = kStoredDirectory + '/' + name;
        page.fileStamps.set(path, FS.stat(path).mtime.getTime());
      }
    },
    onAbort: (what) => {
      statusLine.textContent = document.title + ' stopped on an internal error: ' + what;
    },
  };
})();
