// The game's settings file as an installer leaves it: the web page's host puts it on
// the device before the game's first start, so that the game reads its settings (and
// applies the screen-shape rule that shows a tall screen's number pad) from the first
// start on, not only once an Exit has written them. The other hosts leave the game's
// first start as it is.
#pragma once

namespace host {

// The file's bytes: the values the game starts with when it reads no file (number pad
// hidden, keep-awake on, the standard scheme) in the format its Exit writes them.
extern const char kDefaultSettings[];

// Writes kDefaultSettings at the settings path of the device's program ("\Program
// Files\Keza\" + the profile's exeName + ".txt") when nothing of that name, in any
// case, is there; an entry that is there (a file, a folder, a symlink) is left as it
// is. The file is written by durable replacement beneath the root, never through a
// symlink. True when it was written or its name was taken already; false after a line
// on standard error when it could not be written, and without one when the device does
// not hold its root.
bool InstallDefaultSettings();

}  // namespace host
