// The help launcher: the manual of the program's language, a page beside the
// executable ("Keza.htm" in Japanese, "KezaEn.htm" in English), opened in the
// device's browser. The program starts the browser and keeps nothing of it.
#pragma once

namespace keza {

// Path buffer of the page, terminator included: the handheld's longest path.
constexpr int kHelpPathLength = 260;

// Opens the page for board.languageOffset. A module path that does not fit the
// buffer, or a folder too long to take the page's name, starts no browser; nothing
// is reported, as when the browser cannot start.
void OpenHelp();

}  // namespace keza
