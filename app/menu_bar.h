// The soft-key menu bar and the language of every text the game shows. Japanese on
// a Japanese system unless "\kezaen.txt" exists in the root folder; English
// everywhere else.
#pragma once

namespace keza {

// Chooses the language (languageOffset), creates the menu bar from the record of
// that language (menuBar) and takes the popup behind the right soft key
// (menuHandle). A bar that cannot be created leaves both handles null.
void BuildMenuBar();

}  // namespace keza
