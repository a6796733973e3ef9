// The web page's worker (joined to the program's script as its pre-js): it mounts the
// browser's storage (IDBFS) as the device root and reads it in before the program
// starts, starts the program with the profile the page sends or from a snapshot of this
// build, passes the page's input on and wakes the program for it, hands each frame to
// the page once the page has shown the one before, copies the root back into the
// storage after every change, and suspends the device while the page is hidden.
//
// A snapshot is the whole program while it waits: its memory up to the end of its heap
// (Asyncify has put the waiting stack there), its stack pointer and Asyncify's record of
// where the stack rewinds to, the files it holds open (the single-instance mutex's lock
// file at least) at their descriptors, the device clock, and the page's own state. It is valid
// for this very build only, so it is kept in IndexedDB under kBuild (the version and a
// hash of the program, written by the build) and every other one is dropped. It is
// taken when the page is hidden, and while it is shown once the player's input has
// rested a second and every quarter of a minute: a browser may end the worker at once
// when the page goes (Chromium does on a reload or a closed tab), so a recent one must
// already be kept by then.
'use strict';

var kBuild = '@KEZA_BUILD@';
var kSnapshotDatabase = 'keza-snapshots';
var kSnapshotStore = 'snapshots';
var kSnapshotAfterInput = 1000;  // milliseconds without input before a snapshot is kept
var kSnapshotEvery = 15000;      // milliseconds between snapshots of a page that is shown
var kSnapshotChunk = 1 << 20;    // bytes compressed between two turns of the worker's loop
var kCloseInput = 6;             // the host's close, in web_host.cpp's numbering of input

var kezaStart = null;      // the page's start message, once it came
var kezaReady = false;     // the runtime is up and the root was read in
var kezaRunning = false;   // the program started (or resumed) and has not ended
var kezaFrameWanted = false;  // a frame was published since the last one taken
var kezaFrameOut = false;     // the page has not shown the last frame yet
var kezaSyncing = false;
var kezaSyncAgain = false;
var kezaBusy = true;
var kezaSnapshot = null;      // the snapshot read at start: {record, memory}, or null
var kezaDropped = 0;          // snapshots of other builds dropped at start
var kezaReadMs = 0;           // reading and decompressing the snapshot at start
var kezaPageState = null;     // the page's own part of the device, kept in snapshots
var kezaSuspended = false;
var kezaSuspendedTicks = 0;
var kezaLeaving = false;      // the page goes: an end now keeps the snapshot
var kezaSnapshotTimer = 0;
var kezaInputs = 0;           // input messages taken from the page, in its order
var kezaSnapshotting = Promise.resolve();  // snapshot work, one piece after another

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
  addRunDependency('keza-snapshot');
  var began = performance.now();
  kezaReadSnapshot().then(function(snapshot) {
    kezaSnapshot = snapshot;
    kezaReadMs = performance.now() - began;
  }, function(error) {
    console.warn('keza: no snapshot read: ' + error);
  }).then(function() { removeRunDependency('keza-snapshot'); });
}];

Module.onRuntimeInitialized = function() {
  kezaReady = true;
  kezaMaybeStart();
};

function kezaMaybeStart() {
  if (!kezaReady || !kezaStart) return;
  var start = kezaStart;
  kezaStart = undefined;  // never twice
  try {
    if (kezaSnapshot !== null) {
      kezaRestore(kezaSnapshot);
      return;
    }
    kezaRunning = true;
    kezaStarted(false, 0);
    callMain(['--screen', start.width + 'x' + start.height, '--locale', start.locale,
              '--ticks', String(start.ticks >>> 0)]);
  } catch (error) {
    kezaFailed(error);
  }
}

function kezaStarted(resumed, restoreMs) {
  postMessage({type: 'started', build: kBuild, resumed: resumed, dropped: kezaDropped, page: kezaPageState,
               readMs: kezaReadMs, restoreMs: restoreMs});
}

function kezaFailed(error) {
  if (error && error.name === 'ExitStatus') return;
  kezaRunning = false;
  // A snapshot that fails is never started again.
  kezaForgetSnapshots();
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
  var softKeys = UTF8ToString(Module._keza_soft_keys()).split('\n');
  kezaFrameOut = true;
  postMessage({type: 'frame', width: width, height: height, pixels: pixels.buffer,
               dialog: Module._keza_file_dialog_open() !== 0, box: UTF8ToString(Module._keza_box_text()),
               softKeys: [softKeys[0], softKeys[1]], language: UTF8ToString(Module._keza_language())},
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
  kezaRunning = false;
  // The game ended by itself: the next page starts afresh.
  if (!kezaLeaving) kezaForgetSnapshots();
  postMessage({type: 'ended', code: code});
};

// ---- suspending ----

function kezaSuspend() {
  if (kezaSuspended || !kezaRunning) return;
  kezaSuspendedTicks = Module._keza_clock() >>> 0;
  kezaSuspended = true;
  Module.kezaSuspended = true;
  kezaKeepSnapshot('hidden');
}

function kezaResume() {
  if (!kezaSuspended) return;
  kezaSuspended = false;
  Module.kezaSuspended = false;
  if (!kezaRunning) return;
  Module._keza_resume(kezaSuspendedTicks);
  kezaWake();
}

// ---- snapshots ----

// Runs work(store, answer) in one transaction of the snapshot store; resolves with
// what work answered once the transaction is complete.
function kezaSnapshots(mode, work) {
  return new Promise(function(resolve, reject) {
    var opening = indexedDB.open(kSnapshotDatabase, 1);
    opening.onupgradeneeded = function() { opening.result.createObjectStore(kSnapshotStore); };
    opening.onerror = function() { reject(opening.error); };
    opening.onsuccess = function() {
      var database = opening.result;
      var transaction = database.transaction(kSnapshotStore, mode);
      var answer = null;
      transaction.oncomplete = function() {
        database.close();
        resolve(answer);
      };
      transaction.onabort = function() {
        database.close();
        reject(transaction.error);
      };
      work(transaction.objectStore(kSnapshotStore), function(value) { answer = value; });
    };
  });
}

// This build's snapshot, decompressed, or null; every other build's is dropped.
function kezaReadSnapshot() {
  return kezaSnapshots('readwrite', function(store, answer) {
    store.getAllKeys().onsuccess = function(event) {
      event.target.result.forEach(function(key) {
        if (key === kBuild) return;
        store.delete(key);
        kezaDropped++;
      });
      store.get(kBuild).onsuccess = function(got) { answer(got.target.result || null); };
    };
  }).then(function(record) {
    if (record === null) return null;
    var stream = record.memory.stream();
    if (record.format === 'gzip') stream = stream.pipeThrough(new DecompressionStream('gzip'));
    return new Response(stream).arrayBuffer().then(function(buffer) {
      if (buffer.byteLength !== record.size) throw new Error('the snapshot is ' + buffer.byteLength + ' bytes, not ' + record.size);
      return {record: record, memory: new Uint8Array(buffer)};
    });
  });
}

function kezaForgetSnapshots() {
  clearTimeout(kezaSnapshotTimer);
  kezaSnapshotTimer = 0;
  kezaSnapshotting = kezaSnapshotting.then(function() {
    return kezaSnapshots('readwrite', function(store) { store.clear(); });
  }).catch(function(error) { console.warn('keza: snapshots not dropped: ' + error); });
}

// A turn of the worker's loop: a message to itself, which no browser holds back the way
// it slows the timers of a hidden page's workers.
var kezaTurns = new MessageChannel();
var kezaTurnsWaiting = [];
kezaTurns.port1.onmessage = function() { kezaTurnsWaiting.shift()(); };
function kezaNextTurn() {
  return new Promise(function(resolve) {
    kezaTurnsWaiting.push(resolve);
    kezaTurns.port2.postMessage(null);
  });
}

// Between two chunks the worker's loop runs, so the program takes its input meanwhile.
function kezaCompress(bytes) {
  if (typeof CompressionStream === 'undefined') return Promise.resolve({format: 'raw', blob: new Blob([bytes])});
  var stream = new CompressionStream('gzip');
  var writer = stream.writable.getWriter();
  var compressed = new Response(stream.readable).blob();
  var at = 0;
  function next() {
    if (at >= bytes.length) return writer.close();
    var chunk = bytes.subarray(at, at + kSnapshotChunk);
    at += chunk.length;
    return writer.write(chunk).then(kezaNextTurn).then(next);
  }
  return next().then(function() { return compressed; }).then(function(blob) { return {format: 'gzip', blob: blob}; });
}

// The program waits: its stack is in its memory.
function kezaAtWait() {
  return kezaRunning && !!Asyncify.currData && Asyncify.state === Asyncify.State.Normal &&
         Asyncify.exportCallStack.length === 0;
}

// The files the program holds open, past the standard streams.
function kezaOpenFiles() {
  var files = [];
  for (var fd = 3; fd < FS.streams.length; fd++) {
    var stream = FS.streams[fd];
    if (stream) files.push({fd: fd, path: stream.path, flags: stream.flags, position: stream.position});
  }
  return files;
}

// Each at its own descriptor again; one that is gone now stays closed, so that the
// program's calls on it fail as on a file taken away.
function kezaReopenFiles(files) {
  var kKeepContents = ~(128 | 512);  // without O_EXCL and O_TRUNC
  files.forEach(function(file) {
    try {
      FS.open(file.path, file.flags & kKeepContents, 420, file.fd, file.fd).position = file.position;
    } catch (error) {
      console.warn('keza: ' + file.path + ' is not there again: ' + error);
    }
  });
}

// Copies the program now (the only part that holds the worker up) and keeps it once
// compressed.
function kezaKeepSnapshot(reason) {
  clearTimeout(kezaSnapshotTimer);
  kezaSnapshotTimer = 0;
  if (!kezaAtWait()) return;
  var began = performance.now();
  var size = Module._keza_memory_used() >>> 0;
  var record = {
    build: kBuild, savedAt: Date.now(), size: size, stack: stackSave() >>> 0, data: Asyncify.currData,
    calls: Asyncify.callStackIdToName, nextCall: Asyncify.callStackId, files: kezaOpenFiles(),
    ticks: kezaSuspended ? kezaSuspendedTicks : Module._keza_clock() >>> 0, page: kezaPageState,
  };
  var memory = HEAPU8.slice(0, size);
  var inputs = kezaInputs;  // every input up to here is in the copy
  var blockedMs = performance.now() - began;
  kezaSnapshotting = kezaSnapshotting.then(function() { return kezaCompress(memory); }).then(function(compressed) {
    record.format = compressed.format;
    record.memory = compressed.blob;
    return kezaSnapshots('readwrite', function(store) { store.put(record, kBuild); });
  }).then(function() {
    postMessage({type: 'snapshot', reason: reason, size: size, stored: record.memory.size, blockedMs: blockedMs,
                 totalMs: performance.now() - began, ticks: record.ticks, savedAt: record.savedAt, inputs: inputs});
  }).catch(function(error) { console.warn('keza: no snapshot kept: ' + error); });
}

setInterval(function() {
  if (!kezaSuspended) kezaKeepSnapshot('shown');
}, kSnapshotEvery);

function kezaSnapshotLater() {
  clearTimeout(kezaSnapshotTimer);
  kezaSnapshotTimer = setTimeout(function() { kezaKeepSnapshot('input'); }, kSnapshotAfterInput);
}

// The program as it was: its memory and stack pointer back, then rewound as the wake
// of its last wait would, with the clock running on from where it stopped.
function kezaRestore(snapshot) {
  var began = performance.now();
  var record = snapshot.record;
  var memory = snapshot.memory;
  kezaSnapshot = null;
  if (memory.length > HEAPU8.length && !_emscripten_resize_heap(memory.length)) {
    throw new Error('no memory for the snapshot');
  }
  HEAPU8.set(memory);
  HEAPU8.fill(0, memory.length);
  stackRestore(record.stack);
  kezaReopenFiles(record.files);
  Asyncify.callStackIdToName = record.calls;
  Asyncify.callStackNameToId = {};
  Object.keys(record.calls).forEach(function(id) { Asyncify.callStackNameToId[record.calls[id]] = Number(id); });
  Asyncify.callStackId = record.nextCall;
  Asyncify.currData = record.data;
  kezaPageState = record.page;
  kezaRunning = true;
  Module._keza_resume(record.ticks);
  // A frame the page had not taken yet is taken now; the program publishes the next.
  kezaFrameWanted = true;
  setTimeout(kezaTakeFrame, 0);
  kezaStarted(true, kezaReadMs + performance.now() - began);
  Asyncify.state = Asyncify.State.Rewinding;
  Module._asyncify_start_rewind(record.data);
  Asyncify.handleSleepReturnValue = 0;
  Asyncify.doRewind(record.data);
}

self.onmessage = function(event) {
  var message = event.data;
  switch (message.type) {
    case 'start':
      if (kezaStart === null) kezaStart = message;
      kezaMaybeStart();
      break;
    case 'input':
      kezaInputs++;
      if (!kezaReady) break;
      Module._keza_input(message.kind, message.x | 0, message.y | 0, message.code | 0, message.repeat ? 1 : 0);
      if (!kezaSuspended) kezaWake();
      kezaSnapshotLater();
      break;
    case 'shown':
      kezaFrameOut = false;
      kezaTakeFrame();
      break;
    case 'page':
      kezaPageState = message.state;
      kezaSnapshotLater();
      break;
    case 'suspend':
      kezaSuspend();
      break;
    case 'resume':
      kezaResume();
      break;
    case 'leave':
      // As the window's close: the game keeps its settings, where the browser lets
      // the worker run on; the snapshot taken on the way stays for the next page.
      kezaSuspend();
      kezaLeaving = true;
      kezaClose();
      break;
    case 'close':
      kezaClose();
      break;
    default:
      break;
  }
};

function kezaClose() {
  if (!kezaRunning) return;
  Module._keza_input(kCloseInput, 0, 0, 0, 0);
  kezaWake();
}

self.onerror = function(error) { kezaFailed(error); };
