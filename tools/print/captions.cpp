// Both languages' words side by side. The Japanese follow the game's menus: its
// harder new game is "ちょい難", set in full-width brackets, and "・" joins two parts.
#include "tools/print/captions.h"

#include <glib.h>

namespace keza_print {

namespace {

struct Words {
    const char* level;       // before the level's digit
    const char* harder;      // after level 1's digit
    const char* number;      // between the level and the number
    const char* lineBefore;  // around a line number
    const char* lineAfter;
    const char* answers;
    const char* afterTitle;  // between a title and the answers' heading
};

constexpr Words kEnglish = {"Level ", " (Hi-Lev)", " \u00b7 No. ", "Line ", "", "Solutions", " \u2014 "};
constexpr Words kJapanese = {"レベル", "（ちょい難）", "・問題 ", "", "行目", "解答", "\u3000"};

const Words& WordsOf(Language language) {
    return language == Language::Japanese ? kJapanese : kEnglish;
}

}  // namespace

std::string NumberCaption(Language language, int level, long long number) {
    const Words& words = WordsOf(language);
    return words.level + std::to_string(level) + (level == 1 ? words.harder : "") + words.number +
           std::to_string(number);
}

std::string LineCaption(Language language, long line) {
    const Words& words = WordsOf(language);
    return words.lineBefore + std::to_string(line) + words.lineAfter;
}

std::string AnswersHeading(Language language, const std::string& title) {
    const Words& words = WordsOf(language);
    return title.empty() ? words.answers : title + words.afterTitle + words.answers;
}

bool IsPageText(const std::string& text) {
    if (!g_utf8_validate(text.data(), static_cast<gssize>(text.size()), nullptr)) return false;
    for (const char* c = text.c_str(); *c != '\0'; c = g_utf8_next_char(c)) {
        if (g_unichar_iscntrl(g_utf8_get_char(c))) return false;
    }
    return true;
}

}  // namespace keza_print
