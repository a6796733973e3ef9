// The web page: the device's screen on a canvas, the pointer and touch as the stylus,
// the desktop host's keys, the handheld's two soft keys (with the game's own labels)
// and a turn button below the screen, the wait indicator once the program has been busy
// for half a second, and the offer of a new version once one is installed. The device
// and the game run on a worker (keza.js), which suspends the device while the page is
// hidden and keeps it as a snapshot that a later page starts from; the locale comes
// from the browser. Sizes are in display pixels (CSS pixels times devicePixelRatio)
// unless named CSS; the device's screen is drawn at `scale` display pixels a pixel.
'use strict';

(function() {
  const kInput = {tapDown: 0, tapUp: 1, keyDown: 2, keyUp: 3, rotate: 4, character: 5, close: 6};
  const kWaitIndicatorAfter = 500;  // milliseconds of a busy program
  const kApostrophe = 222;
  const kKeys = {
    ArrowLeft: 0x25, ArrowUp: 0x26, ArrowRight: 0x27, ArrowDown: 0x28, Enter: 0x0D, NumpadEnter: 0x0D,
    Backspace: 0x08, Escape: 0x1B, F1: 0x70, F2: 0x71, F8: 0x77, Quote: kApostrophe,
  };
  // The device's screens, portrait, landscape and square. A screen of 480 pixels or
  // more on its short side draws at scale 2, the others at 1; the scale is fixed when
  // the device starts, so the device turns only to screens of its own scale.
  const kScreens = [[240, 320], [240, 400], [320, 240], [240, 240],
                    [480, 640], [480, 800], [640, 480], [800, 480], [480, 480]];
  const kDoubleScaleSide = 480;
  // The game's cells, in units of the scale: on a portrait screen 26, else 20.
  const kPortraitCell = 26;
  const kOtherCell = 20;
  // The screen is drawn at the largest whole zoom that fits, sharp. Where that leaves
  // more than 15% of the side it could fill, the screen fills that side instead, its
  // pixels a display pixel wider or narrower than each other: only where display pixels
  // are at most half a CSS pixel, so that nobody sees it.
  const kWholeZoomShare = 0.85;
  const kFineDisplay = 2;
  const kCloseWait = 3000;  // milliseconds the game has to end before a new version starts
  const kTexts = {
    en: {ended: 'Keza has ended.', again: 'Start again', failed: 'Keza failed: ', left: 'Left soft key',
         right: 'Right soft key', turn: 'Turn the device', busy: 'Busy', fileName: 'File name',
         update: 'A new version of Keza is ready. It starts next time.', updateNow: 'Start it now'},
    ja: {ended: 'Kezaを終了しました。', again: 'もう一度始める', failed: 'Kezaが止まりました: ', left: '左ソフトキー',
         right: '右ソフトキー', turn: '画面を回す', busy: '処理中', fileName: 'ファイル名',
         update: 'Kezaの新しい版が用意できました。次の起動から使われます。', updateNow: '今すぐ使う'},
  };

  const canvas = document.getElementById('screen');
  const context = canvas.getContext('2d', {alpha: false});
  const keys = document.getElementById('keys');
  const leftSoft = document.getElementById('left-soft');
  const rightSoft = document.getElementById('right-soft');
  const turn = document.getElementById('turn');
  const wait = document.getElementById('wait');
  const notice = document.getElementById('notice');
  const update = document.getElementById('update');
  const typing = document.getElementById('typing');
  const said = document.getElementById('said');  // the live region: boxes, the end, failures

  // What the test and a curious person can read: frames shown, the program's state.
  const keza = window.keza = {frames: 0, lastFrameAt: 0, busy: true, stored: 0, ended: null, failed: null,
                              profile: null, screen: null, scale: 0, language: null, softKeys: ['', ''],
                              build: null, resumed: null, dropped: 0, restoreMs: null, snapshots: [],
                              updateOffered: false, inputs: 0};

  // ---- the screen's profile ----
  function area() {
    const ratio = window.devicePixelRatio || 1;
    const root = document.documentElement;
    return {
      ratio: ratio,
      width: Math.floor(root.clientWidth * ratio),
      height: Math.floor((root.clientHeight - keys.offsetHeight) * ratio),
    };
  }

  const scaleOf = (screen) => (Math.min(screen[0], screen[1]) >= kDoubleScaleSide ? 2 : 1);
  const shapeOf = (width, height) => (width > height ? 'landscape' : height > width ? 'portrait' : 'square');
  const boardSide = (screen) => 9 * (screen[1] > screen[0] ? kPortraitCell : kOtherCell) * scaleOf(screen);

  // Display pixels a device pixel takes on the space.
  function drawScale(width, height, space) {
    const fit = Math.min(space.width / width, space.height / height);
    const zoom = Math.floor(fit);
    if (zoom >= 1 && (zoom >= kWholeZoomShare * fit || space.ratio < kFineDisplay)) return zoom;
    return fit;
  }

  // Of the screens, the one that shows the board largest, then uses the most of the
  // space, then draws finer (the larger scale).
  function bestScreen(screens, space) {
    const ahead = (rank, than) => {
      const i = rank.findIndex((value, at) => value !== than[at]);
      return i >= 0 && rank[i] > than[i];
    };
    let best = null;
    for (const screen of screens) {
      const scale = drawScale(screen[0], screen[1], space);
      const rank = [Math.floor(boardSide(screen) * scale),
                    Math.floor(screen[0] * scale) * Math.floor(screen[1] * scale), scaleOf(screen)];
      if (best === null || ahead(rank, best.rank)) best = {screen, rank};
    }
    return best.screen;
  }

  // The screen of the device's scale and of that shape that fits the space best.
  function screenShaped(shape, scale) {
    return bestScreen(kScreens.filter((screen) => scaleOf(screen) === scale && shapeOf(...screen) === shape), area());
  }

  const viewportPortrait = () => window.innerHeight >= window.innerWidth;

  function browserLocale() {
    const language = navigator.languages && navigator.languages[0] || navigator.language || 'en';
    return language.toLowerCase().startsWith('ja') ? 'ja' : 'en';
  }

  // ---- the page's texts, in the game's language ----
  let texts = kTexts[browserLocale()];

  function setLanguage(language) {
    if (language === keza.language || !kTexts[language]) return;
    keza.language = language;
    texts = kTexts[language];
    document.documentElement.lang = language;
    turn.setAttribute('aria-label', texts.turn);
    turn.title = texts.turn;
    wait.setAttribute('aria-label', texts.busy);
    typing.setAttribute('aria-label', texts.fileName);
    document.getElementById('again').textContent = texts.again;
    document.getElementById('update-text').textContent = texts.update;
    document.getElementById('update-now').textContent = texts.updateNow;
    showSoftKeys(keza.softKeys);
  }

  // The device's own labels; arrows, named for a screen reader, while it has none.
  function showSoftKeys(labels) {
    keza.softKeys = labels;
    [[leftSoft, labels[0], '\u25C0', texts.left], [rightSoft, labels[1], '\u25B6', texts.right]].forEach(
        ([button, label, arrow, name]) => {
          button.textContent = label || arrow;
          if (label) button.removeAttribute('aria-label'); else button.setAttribute('aria-label', name);
        });
  }

  // ---- the screen ----
  function layOut() {
    const space = area();
    const scale = drawScale(canvas.width, canvas.height, space);
    // Whole display pixels for the size and the place, so that no pixel is split.
    const width = Math.floor(canvas.width * scale);
    const height = Math.floor(canvas.height * scale);
    const left = Math.floor((space.width - width) / 2);
    const top = Math.floor((space.height - height) / 2);
    canvas.style.width = (width / space.ratio) + 'px';
    canvas.style.height = (height / space.ratio) + 'px';
    canvas.style.left = (left / space.ratio) + 'px';
    canvas.style.top = (top / space.ratio) + 'px';
    wait.style.left = ((left + width / 2) / space.ratio) + 'px';
    wait.style.top = ((top + height / 2) / space.ratio) + 'px';
    keza.scale = scale;
  }

  let latest = null;
  let drawing = false;

  function draw() {
    drawing = false;
    if (latest === null) return;
    const frame = latest;
    latest = null;
    if (canvas.width !== frame.width || canvas.height !== frame.height) {
      canvas.width = frame.width;
      canvas.height = frame.height;
      keza.screen = [frame.width, frame.height];
      layOut();
    }
    context.putImageData(new ImageData(new Uint8ClampedArray(frame.pixels), frame.width, frame.height), 0, 0);
    keza.frames++;
    keza.lastFrameAt = performance.now();
    if (keza.frames === 1) keza.firstFrameAt = keza.lastFrameAt;  // since the page's navigation began
    setLanguage(frame.language);
    if (frame.softKeys.join('\n') !== keza.softKeys.join('\n')) showSoftKeys(frame.softKeys);
    typing.dataset.dialog = frame.dialog ? 'open' : '';
    // The name field takes focus for a file dialog only, and never keeps it after.
    if (!frame.dialog && document.activeElement === typing) typing.blur();
    if (keza.ended === null && keza.failed === null && said.textContent !== frame.box) said.textContent = frame.box;
    worker.postMessage({type: 'shown'});
  }

  // ---- the wait indicator ----
  let busySince = 0;
  function updateWait() {
    const shown = keza.busy && performance.now() - busySince >= kWaitIndicatorAfter && keza.ended === null;
    wait.style.display = shown ? 'block' : 'none';
  }
  setInterval(updateWait, 100);

  // ---- the worker ----
  const start = bestScreen(kScreens, area());
  const profile = {width: start[0], height: start[1], locale: browserLocale()};
  keza.profile = profile;
  let deviceScale = scaleOf(start);
  let portraitShown = viewportPortrait();  // the viewport's shape the device was last fitted to
  canvas.width = profile.width;
  canvas.height = profile.height;
  keza.screen = start;
  setLanguage(profile.locale);
  layOut();
  const worker = new Worker('keza.js');
  busySince = performance.now();

  function send(kind, fields) {
    keza.inputs++;  // a snapshot names how many of these it holds
    worker.postMessage(Object.assign({type: 'input', kind: kind}, fields || {}));
  }

  function turnTo(screen) {
    send(kInput.rotate, {x: screen[0], y: screen[1]});
  }

  // The page's part of the device, kept in its snapshots.
  function keepPageState() {
    worker.postMessage({type: 'page', state: {portrait: portraitShown, scale: deviceScale}});
  }

  function showNotice(text) {
    document.getElementById('notice-text').textContent = text;
    said.textContent = text;
    notice.style.display = 'flex';
    document.getElementById('again').focus();
  }

  let updating = false;
  function startNewVersion() {
    location.reload();
  }

  worker.onmessage = function(event) {
    const message = event.data;
    switch (message.type) {
      case 'started':
        keza.build = message.build;
        keza.resumed = message.resumed;
        keza.dropped = message.dropped;
        keza.restoreMs = message.resumed ? message.restoreMs : null;
        keza.readMs = message.readMs;
        if (message.resumed && message.page) {
          deviceScale = message.page.scale;
          // The phone was turned while the page was away: the device turns with it.
          if (message.page.portrait !== viewportPortrait()) {
            portraitShown = viewportPortrait();
            turnTo(screenShaped(portraitShown ? 'portrait' : 'landscape', deviceScale));
          } else {
            portraitShown = message.page.portrait;
          }
        }
        keepPageState();
        break;
      case 'frame':
        latest = message;
        if (!drawing) {
          drawing = true;
          // A hidden page gets no animation frames, and the program would wait for each.
          if (document.hidden) setTimeout(draw, 0); else requestAnimationFrame(draw);
        }
        break;
      case 'busy':
        keza.busy = true;
        busySince = performance.now();
        break;
      case 'idle':
        keza.busy = false;
        updateWait();
        break;
      case 'stored':
        keza.stored++;
        break;
      case 'snapshot':
        keza.snapshots.push(message);
        break;
      case 'open':
        // The device's program folder is the page's help/.
        window.open('help/' + encodeURIComponent(message.path.split('/').pop()), '_blank', 'noopener');
        break;
      case 'ended':
        keza.ended = message.code;
        if (updating) startNewVersion(); else showNotice(texts.ended);
        break;
      case 'failed':
        keza.failed = message.message;
        showNotice(texts.failed + message.message);
        break;
      default:
        break;
    }
  };
  worker.onerror = function(event) {
    keza.failed = event.message;
    showNotice(texts.failed + event.message);
  };
  // The device has been on since some time of its own: each page start seeds apart.
  worker.postMessage({type: 'start', width: profile.width, height: profile.height, locale: profile.locale,
                      ticks: Date.now() % 0x100000000});

  document.getElementById('again').addEventListener('click', function() { location.reload(); });

  // ---- the stylus ----
  function screenPoint(event) {
    const box = canvas.getBoundingClientRect();
    return {
      x: Math.floor((event.clientX - box.left) * canvas.width / box.width),
      y: Math.floor((event.clientY - box.top) * canvas.height / box.height),
    };
  }

  let stylusDown = null;
  canvas.addEventListener('pointerdown', function(event) {
    if (event.button !== 0 || stylusDown !== null) return;
    event.preventDefault();
    stylusDown = event.pointerId;
    canvas.setPointerCapture(event.pointerId);
    send(kInput.tapDown, screenPoint(event));
    // A file dialog's name field takes typing: a phone shows its keyboard for this field.
    if (typing.dataset.dialog === 'open') typing.focus({preventScroll: true});
  });
  function stylusUp(event) {
    if (event.pointerId !== stylusDown) return;
    stylusDown = null;
    send(kInput.tapUp, screenPoint(event));
  }
  canvas.addEventListener('pointerup', stylusUp);
  canvas.addEventListener('pointercancel', stylusUp);
  canvas.addEventListener('contextmenu', function(event) { event.preventDefault(); });

  // ---- keys ----
  function virtualKey(event) {
    if (/^(Digit|Numpad)[0-9]$/.test(event.code)) return 0x30 + Number(event.code.slice(-1));
    return kKeys[event.code] || kKeys[event.key] || 0;
  }

  // Enter and Space on a focused button of the page are that button's.
  const buttonsOwn = (event) => event.target instanceof HTMLButtonElement && (event.key === 'Enter' || event.key === ' ');

  window.addEventListener('keydown', function(event) {
    if (buttonsOwn(event)) return;
    if (event.ctrlKey && (event.key === 'r' || event.key === 'R')) {
      event.preventDefault();
      if (!event.repeat) turnDevice();
      return;
    }
    if (event.ctrlKey || event.metaKey || event.altKey) return;
    const vk = virtualKey(event);
    if (vk !== 0) send(kInput.keyDown, {code: vk, repeat: event.repeat});
    // Typed text goes to whatever edits text on the device (a file dialog's name field).
    if (event.key.length === 1 || (event.key.length === 2 && event.key.codePointAt(0) > 0xFFFF)) {
      send(kInput.character, {code: event.key.codePointAt(0)});
    }
    if (vk !== 0 || event.key.length === 1) event.preventDefault();
  });
  window.addEventListener('keyup', function(event) {
    if (buttonsOwn(event) || event.ctrlKey || event.metaKey || event.altKey) return;
    const vk = virtualKey(event);
    if (vk !== 0) {
      send(kInput.keyUp, {code: vk});
      event.preventDefault();
    }
  });
  // A phone's keyboard types into the name field; its text goes on as characters.
  typing.addEventListener('input', function() {
    for (const character of typing.value) send(kInput.character, {code: character.codePointAt(0)});
    typing.value = '';
  });

  // ---- the soft keys and the turn button ----
  // A finger or the pointer holds the key down as long as it stays; a click from the
  // keyboard (detail 0: Enter or Space) presses it once.
  function holdKey(button, vk) {
    button.addEventListener('pointerdown', function(event) {
      event.preventDefault();
      send(kInput.keyDown, {code: vk});
    });
    button.addEventListener('pointerup', function() { send(kInput.keyUp, {code: vk}); });
    button.addEventListener('pointercancel', function() { send(kInput.keyUp, {code: vk}); });
    button.addEventListener('click', function(event) {
      if (event.detail !== 0) return;
      send(kInput.keyDown, {code: vk});
      send(kInput.keyUp, {code: vk});
    });
  }
  holdKey(leftSoft, kKeys.F1);
  holdKey(rightSoft, kKeys.F2);

  // A portrait or square device turns to the landscape screen that shows largest here,
  // a landscape one to the portrait screen that does.
  function turnDevice() {
    const shape = shapeOf(canvas.width, canvas.height) === 'landscape' ? 'portrait' : 'landscape';
    turnTo(screenShaped(shape, deviceScale));
  }
  turn.addEventListener('click', turnDevice);

  // The device turns with the phone (the turn button turns it alone).
  window.addEventListener('resize', function() {
    if (viewportPortrait() !== portraitShown) {
      portraitShown = viewportPortrait();
      const shape = portraitShown ? 'portrait' : 'landscape';
      if (shapeOf(canvas.width, canvas.height) !== shape) turnTo(screenShaped(shape, deviceScale));
      keepPageState();
    }
    layOut();
  });

  // ---- suspending ----
  // A hidden page's device is suspended: its clock stops, and the worker keeps its
  // snapshot. A page that goes for good also closes the game as its window's close
  // would, so that it keeps its settings where the browser lets the worker finish.
  document.addEventListener('visibilitychange', function() {
    worker.postMessage({type: document.hidden ? 'suspend' : 'resume'});
    if (!document.hidden) checkForUpdate();
  });
  window.addEventListener('pagehide', function(event) {
    worker.postMessage({type: event.persisted ? 'suspend' : 'leave'});
  });
  window.addEventListener('pageshow', function(event) {
    if (event.persisted) worker.postMessage({type: 'resume'});
  });

  // ---- the offline copy and its updates ----
  // The service worker installs a new version as soon as it is deployed and takes
  // over: the game running now goes on, the next start is the new version, and a tap
  // starts it at once (after the game has closed, keeping its settings).
  let registration = null;
  function checkForUpdate() {
    if (registration !== null) registration.update().catch(function() {});
  }
  document.getElementById('update-now').addEventListener('click', function() {
    updating = true;
    if (keza.ended !== null || keza.failed !== null) {
      startNewVersion();
      return;
    }
    worker.postMessage({type: 'close'});
    setTimeout(startNewVersion, kCloseWait);
  });
  if ('serviceWorker' in navigator) {
    // The first copy's taking over is no news: this page is that version.
    let controlled = navigator.serviceWorker.controller !== null;
    navigator.serviceWorker.addEventListener('controllerchange', function() {
      if (controlled) {
        keza.updateOffered = true;
        update.hidden = false;
      }
      controlled = true;
    });
    navigator.serviceWorker.register('sw.js', {updateViaCache: 'none'}).then(function(registered) {
      registration = registered;
    }, function(error) {
      console.warn('keza: no offline copy: ' + error);
    });
  }
})();
