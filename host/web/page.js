// The web page: the device's screen on a canvas at the largest whole zoom (in the
// display's own pixels) that fits, drawn pixel for pixel; the pointer and touch as the
// stylus; the desktop host's keys; the handheld's two soft keys and a turn button below
// the screen; the wait indicator once the program has been busy for half a second. The
// device and the game run on a worker (keza.js); the screen profile comes from the
// viewport (portrait or landscape, 240 or 480 wide), the locale from the browser.
'use strict';

(function() {
  const kInput = {tapDown: 0, tapUp: 1, keyDown: 2, keyUp: 3, rotate: 4, character: 5, close: 6};
  const kWaitIndicatorAfter = 500;  // milliseconds of a busy program
  const kApostrophe = 222;
  const kKeys = {
    ArrowLeft: 0x25, ArrowUp: 0x26, ArrowRight: 0x27, ArrowDown: 0x28, Enter: 0x0D, NumpadEnter: 0x0D,
    Backspace: 0x08, Escape: 0x1B, F1: 0x70, F2: 0x71, F8: 0x77, Quote: kApostrophe,
  };

  const canvas = document.getElementById('screen');
  const context = canvas.getContext('2d', {alpha: false});
  const keys = document.getElementById('keys');
  const wait = document.getElementById('wait');
  const notice = document.getElementById('notice');
  const typing = document.getElementById('typing');
  const said = document.getElementById('said');  // an open box's text, for screen readers

  // What the test and a curious person can read: frames shown, the program's state.
  const keza = window.keza = {frames: 0, lastFrameAt: 0, busy: true, stored: 0, ended: null, failed: null, profile: null};

  // ---- the profile ----
  function area() {
    const ratio = window.devicePixelRatio || 1;
    return {
      ratio: ratio,
      width: Math.floor(window.innerWidth * ratio),
      height: Math.floor((window.innerHeight - keys.offsetHeight) * ratio),
    };
  }

  function fittingZoom(space, width, height) {
    return Math.floor(Math.min(space.width / width, space.height / height));
  }

  // Portrait or landscape as the viewport is; of 240 and 480 wide the one that shows
  // larger, the finer one when both show alike.
  function chooseProfile() {
    const space = area();
    const portrait = window.innerHeight >= window.innerWidth;
    let best = null;
    for (const side of [480, 240]) {
      const width = portrait ? side : side * 4 / 3;
      const height = portrait ? side * 4 / 3 : side;
      const shown = Math.max(fittingZoom(space, width, height), 0) * width;
      if (best === null || shown > best.shown) best = {width: width, height: height, shown: shown};
    }
    const locale = (navigator.languages && navigator.languages[0] || navigator.language || 'en')
                       .toLowerCase().startsWith('ja') ? 'ja' : 'en';
    return {width: best.width, height: best.height, locale: locale};
  }

  // ---- the screen ----
  function layOut() {
    const space = area();
    const zoom = fittingZoom(space, canvas.width, canvas.height);
    // Below a whole zoom of 1 the screen is shrunk to fit: not sharp, but all of it shows.
    const scale = zoom >= 1 ? zoom : Math.min(space.width / canvas.width, space.height / canvas.height);
    const width = canvas.width * scale;
    const height = canvas.height * scale;
    // Whole display pixels for the place too, so that no pixel is split.
    const left = Math.floor((space.width - width) / 2);
    const top = Math.floor((space.height - height) / 2);
    canvas.style.width = (width / space.ratio) + 'px';
    canvas.style.height = (height / space.ratio) + 'px';
    canvas.style.left = (left / space.ratio) + 'px';
    canvas.style.top = (top / space.ratio) + 'px';
    wait.style.left = ((left + width / 2) / space.ratio) + 'px';
    wait.style.top = ((top + height / 2) / space.ratio) + 'px';
    keza.zoom = zoom;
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
      layOut();
    }
    context.putImageData(new ImageData(new Uint8ClampedArray(frame.pixels), frame.width, frame.height), 0, 0);
    keza.frames++;
    keza.lastFrameAt = performance.now();
    if (keza.frames === 1) keza.firstFrameAt = keza.lastFrameAt;  // since the page's navigation began
    typing.dataset.dialog = frame.dialog ? 'open' : '';
    if (said.textContent !== frame.box) said.textContent = frame.box;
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
  const profile = chooseProfile();
  keza.profile = profile;
  canvas.width = profile.width;
  canvas.height = profile.height;
  layOut();
  const worker = new Worker('keza.js');
  busySince = performance.now();

  function send(kind, fields) {
    worker.postMessage(Object.assign({type: 'input', kind: kind}, fields || {}));
  }

  function showNotice(text) {
    document.getElementById('notice-text').textContent = text;
    notice.style.display = 'flex';
  }

  worker.onmessage = function(event) {
    const message = event.data;
    switch (message.type) {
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
      case 'open':
        // The device's program folder is the page's help/.
        window.open('help/' + encodeURIComponent(message.path.split('/').pop()), '_blank', 'noopener');
        break;
      case 'ended':
        keza.ended = message.code;
        showNotice(profile.locale === 'ja' ? 'Kezaを終了しました。' : 'Keza has ended.');
        break;
      case 'failed':
        keza.failed = message.message;
        showNotice('Keza failed: ' + message.message);
        break;
      default:
        break;
    }
  };
  worker.onerror = function(event) {
    keza.failed = event.message;
    showNotice('Keza failed: ' + event.message);
  };
  worker.postMessage({type: 'start', width: profile.width, height: profile.height, locale: profile.locale});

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

  window.addEventListener('keydown', function(event) {
    if (event.ctrlKey && (event.key === 'r' || event.key === 'R')) {
      event.preventDefault();
      if (!event.repeat) send(kInput.rotate);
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
    if (event.ctrlKey || event.metaKey || event.altKey) return;
    const vk = virtualKey(event);
    if (vk !== 0) {
      send(kInput.keyUp, {code: vk});
      event.preventDefault();
    }
  });
  // A phone's keyboard types into the hidden field; its text goes on as characters.
  typing.addEventListener('input', function() {
    for (const character of typing.value) send(kInput.character, {code: character.codePointAt(0)});
    typing.value = '';
  });

  // ---- the soft keys and the turn button ----
  function holdKey(button, vk) {
    button.addEventListener('pointerdown', function(event) {
      event.preventDefault();
      send(kInput.keyDown, {code: vk});
    });
    button.addEventListener('pointerup', function() { send(kInput.keyUp, {code: vk}); });
    button.addEventListener('pointercancel', function() { send(kInput.keyUp, {code: vk}); });
  }
  holdKey(document.getElementById('left-soft'), kKeys.F1);
  holdKey(document.getElementById('right-soft'), kKeys.F2);
  document.getElementById('turn').addEventListener('click', function() { send(kInput.rotate); });

  // The device turns with the phone (the turn button turns it alone).
  let viewportPortrait = window.innerHeight >= window.innerWidth;
  window.addEventListener('resize', function() {
    const nowPortrait = window.innerHeight >= window.innerWidth;
    if (nowPortrait !== viewportPortrait) {
      viewportPortrait = nowPortrait;
      if (nowPortrait !== canvas.height > canvas.width) send(kInput.rotate);
    }
    layOut();
  });

  // Leaving the page closes the game as its window's close would, so that it keeps its
  // settings. Only a browser that lets the worker finish after the page has gone keeps
  // them this way (Chromium ends it at once); the game's own Exit always does, and
  // saved games are stored as they are written.
  window.addEventListener('pagehide', function() { send(kInput.close); });

  if ('serviceWorker' in navigator) {
    navigator.serviceWorker.register('sw.js').catch(function(error) {
      console.warn('keza: no offline copy: ' + error);
    });
  }
})();
