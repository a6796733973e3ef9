// The papers by name, and the locale's paper as glibc gives it (its LC_PAPER category
// holds the size in millimetres); the locale is read into a locale object of its own,
// so the process's own locale, which the game's text streams rely on, stays as it is.
#include "tools/print/paper.h"

#include <langinfo.h>
#include <locale.h>

#include <cmath>
#include <cstdint>

namespace keza_print {

namespace {

constexpr double kPointsPerMillimetre = 72.0 / 25.4;

constexpr double Millimetres(double mm) { return mm * kPointsPerMillimetre; }

const Paper* const kPapers[] = {&kA4, &kLetter, &kA5};

// A paper's size in whole millimetres, as the locale data gives it (letter is
// 215.9 x 279.4 mm, which glibc writes 216 x 279).
bool SameSize(const Paper& paper, long width, long height) {
    return std::lround(paper.width / kPointsPerMillimetre) == width &&
           std::lround(paper.height / kPointsPerMillimetre) == height;
}

// glibc gives a number of the locale data in the pointer itself: its 32-bit word
// shares a union with the text pointer.
long LocaleNumber(nl_item item, locale_t locale) {
    const auto bits = reinterpret_cast<uintptr_t>(nl_langinfo_l(item, locale));
    return static_cast<long>(static_cast<uint32_t>(bits));
}

}  // namespace

const Paper kA4 = {"a4", Millimetres(210), Millimetres(297)};
const Paper kLetter = {"letter", 612, 792};
const Paper kA5 = {"a5", Millimetres(148), Millimetres(210)};

bool PaperNamed(const std::string& name, Paper& paper) {
    for (const Paper* known : kPapers) {
        if (name == known->name) {
            paper = *known;
            return true;
        }
    }
    return false;
}

Paper LocalePaper() {
    const locale_t user = newlocale(LC_PAPER_MASK, "", static_cast<locale_t>(0));
    if (user == static_cast<locale_t>(0)) return kA4;
    const long width = LocaleNumber(_NL_PAPER_WIDTH, user);
    const long height = LocaleNumber(_NL_PAPER_HEIGHT, user);
    freelocale(user);
    for (const Paper* known : kPapers) {
        if (SameSize(*known, width, height)) return *known;
    }
    return kA4;
}

}  // namespace keza_print
