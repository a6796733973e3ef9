// The paper a sheet is printed on: A4, US letter or A5, portrait, its size in points
// (1/72 inch), the unit every length of a printed sheet is given in.
#pragma once

#include <string>

namespace keza_print {

struct Paper {
    const char* name;  // as --paper names it: "a4", "letter", "a5"
    double width;
    double height;
};

extern const Paper kA4;
extern const Paper kLetter;
extern const Paper kA5;

// The paper of that name; false (paper left alone) for any other name.
bool PaperNamed(const std::string& name, Paper& paper);

// The paper of the user's locale (LC_ALL, LC_PAPER or LANG, as the C library reads
// them) when it is one of the three; A4 otherwise, and when the locale is not there.
Paper LocalePaper();

}  // namespace keza_print
