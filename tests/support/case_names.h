// Names for the cases of parameterized tests, which GoogleTest puts at the end of each
// test's name and ctest lists: letters, digits and underscores only. A case's own text
// keeps its ASCII letters and digits, and a letter after anything else dropped is
// capitalised ("NewGame(Hi-Lev)?" gives "NewGameHiLev", "the parent's sibling"
// "theParentsSibling"); a text with neither is "Empty". Header-only and free of the
// device, for every suite.
#pragma once

#include <cstddef>
#include <string>

namespace test_support {

template <typename Character>
std::string CaseName(const std::basic_string<Character>& text) {
    std::string name;
    bool dropped = false;
    for (const Character c : text) {
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (!letter && !(c >= '0' && c <= '9')) {
            dropped = dropped || c != '\'';  // "parent's" stays one word
            continue;
        }
        const char kept = static_cast<char>(c);
        name += dropped && !name.empty() && kept >= 'a' && kept <= 'z' ? static_cast<char>(kept - 'a' + 'A') : kept;
        dropped = false;
    }
    return name.empty() ? "Empty" : name;
}

inline std::string CaseName(const char* text) { return CaseName(std::string(text)); }
inline std::string CaseName(const wchar_t* text) { return CaseName(std::wstring(text)); }

// For lists whose texts can give one name twice ("..\x" and "\..\x"): the case's
// place in its list, then the name.
template <typename Text>
std::string NumberedCaseName(size_t index, const Text& text) {
    return std::to_string(index) + "_" + CaseName(text);
}

}  // namespace test_support
