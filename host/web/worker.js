// The web page's worker (joined to the program's script as its pre-js): it mounts the
// browser's storage (IDBFS) as the device root and reads it in before the program
// starts, starts the program with the profile the page sends, passes the page's input
// on and wakes the program for it, hands each frame to the page once the page has shown
// the one before, and copies the root back into the storage after every change.
'use strict';

var kezaStart = null;      // the page's start message, once it came
var kezaReady = false;     // the runtime is up and the root was read in
var kezaFrameWanted = false;  // a frame was published since the last one taken
var kezaFrameOut = false;     // the page has not shown the last frame yet
var kezaSyncing = false;
var kezaSyncAgain = false;
var kezaBusy = true;

Module.noInitialRun = true;
Module.print = function(text) { console.log(text); };
Module.printErr = function(text) { console.warn(text); };

Module.preRun = [function() {
  FS.mkdir('/device');
  FS.mount(IDBFS, {}, '/device');
  addRunDependency('keza-root');
  FS.syncfs(true, function(error) {
    if (error) console.warn('keza: the stored files could not be read: ' + error);
    removeRunDependency('keza-root');
  });
}];

Module.onRuntimeInitialized = function() {
  kezaReady = true;
  kezaMaybeStart();
};

function kezaMaybeStart() {
  if (!kezaReady || kezaStart === null) return;
  var start = kezaStart;
  kezaStart = undefined;  // never twice
  try {
    callMain(['--screen', start.width + 'x' + start.height, '--locale', start.locale]);
  } catch (error) {
    kezaFailed(error);
  }
}

function kezaFailed(error) {
  if (error && error.name === 'ExitStatus') return;
  postMessage({type: 'failed', message: String(error && error.message || error)});
}

// Wakes a program that waits; never from inside the program's own calls.
function kezaWake() {
  if (!Module.kezaWake) return;
  try {
    Module.kezaWake();
  } catch (error) {
    kezaFailed(error);
  }
}

function kezaTakeFrame() {
  if (kezaFrameOut || !kezaFrameWanted) return;
  kezaFrameWanted = false;
  var pointer = Module._keza_take_frame();
  if (!pointer) return;
  var width = Module._keza_frame_width();
  var height = Module._keza_frame_height();
  var pixels = HEAPU8.slice(pointer, pointer + width * height * 4);
  kezaFrameOut = true;
  postMessage({type: 'frame', width: width, height: height, pixels: pixels.buffer,
               dialog: Module._keza_file_dialog_open() !== 0, box: UTF8ToString(Module._keza_box_text())},
              [pixels.buffer]);
  kezaWake();  // a program that waits for its frame to be taken goes on
}

Module.kezaFramePublished = function() {
  kezaFrameWanted = true;
  setTimeout(kezaTakeFrame, 0);  // once the program has given the worker back
};

Module.kezaOnTurn = function(busy) {
  if (busy === kezaBusy) return;
  kezaBusy = busy;
  postMessage({type: busy ? 'busy' : 'idle'});
};

function kezaSync() {
  if (kezaSyncing) {
    kezaSyncAgain = true;
    return;
  }
  kezaSyncing = true;
  FS.syncfs(false, function(error) {
    kezaSyncing = false;
    if (error) console.warn('keza: the files could not be stored: ' + error);
    if (kezaSyncAgain) {
      kezaSyncAgain = false;
      kezaSync();
    } else {
      postMessage({type: 'stored'});
    }
  });
}

Module.kezaFilesChanged = function() {
  setTimeout(kezaSync, 0);
};

Module.kezaEnded = function(code) {
  postMessage({type: 'ended', code: code});
};

self.onmessage = function(event) {
  var message = event.data;
  switch (message.type) {
    case 'start':
      if (kezaStart === null) kezaStart = message;
      kezaMaybeStart();
      break;
    case 'input':
      if (!kezaReady) break;
      Module._keza_input(message.kind, message.x | 0, message.y | 0, message.code | 0, message.repeat ? 1 : 0);
      kezaWake();
      break;
    case 'shown':
      kezaFrameOut = false;
      kezaTakeFrame();
      break;
    default:
      break;
  }
};

self.onerror = function(error) { kezaFailed(error); };
