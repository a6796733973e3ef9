// The words of a printed sheet, in English or Japanese: each board's caption, which
// names the puzzle so that it can be made again (its level and number, or the line
// of the input it was read from), and the heading of the answer pages. Texts are
// UTF-8.
#pragma once

#include <string>

namespace keza_print {

enum class Language { English, Japanese };

// "Level 1 (Hi-Lev) · No. 4711"; in Japanese with the game's own word for the
// harder level.
std::string NumberCaption(Language language, int level, long long number);
// "Line 12": a puzzle read from an input line.
std::string LineCaption(Language language, long line);
// "Solutions", after the sheet's title when it has one.
std::string AnswersHeading(Language language, const std::string& title);

// Whether a text can stand on one line of a page: UTF-8 without control characters.
bool IsPageText(const std::string& text);

}  // namespace keza_print
