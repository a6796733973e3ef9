// Sets of the board's 81 cells as bits, for the generator's hot path: a cell is the bit
// of its place (board/cell_position.h), so bit order is scan order (x outer, y inner),
// and a set is two 64-bit words. The peers of every cell as such sets, and the nine digit
// boards of a position: for each digit, the open cells where it is still possible.
#pragma once

#include <array>
#include <cstdint>

#include "board/cell_position.h"

namespace keza {

struct CellBits {
    uint64_t low;   // cells 0..63
    uint64_t high;  // cells 64..80
};

inline constexpr CellBits CellBit(int place) {
    return place < 64 ? CellBits{uint64_t{1} << place, 0}
                      : CellBits{0, uint64_t{1} << (place - 64)};
}

inline constexpr CellBits operator|(CellBits a, CellBits b) {
    return {a.low | b.low, a.high | b.high};
}
inline constexpr CellBits operator&(CellBits a, CellBits b) {
    return {a.low & b.low, a.high & b.high};
}
inline constexpr CellBits operator^(CellBits a, CellBits b) {
    return {a.low ^ b.low, a.high ^ b.high};
}
inline constexpr CellBits operator~(CellBits a) {
    return {~a.low, ~a.high & ((uint64_t{1} << 17) - 1)};
}
inline constexpr CellBits& operator|=(CellBits& a, CellBits b) {
    return a = a | b;
}
inline constexpr CellBits& operator&=(CellBits& a, CellBits b) {
    return a = a & b;
}
// a without b; unlike a & ~b, no masking of the unused bits.
inline constexpr CellBits AndNot(CellBits a, CellBits b) {
    return {a.low & ~b.low, a.high & ~b.high};
}
inline constexpr bool Any(CellBits a) {
    return (a.low | a.high) != 0;
}
inline constexpr bool Has(CellBits a, int place) {
    return (place < 64 ? a.low >> place : a.high >> (place - 64)) & 1;
}

// Bits set in a word, by shifts and adds: the build targets processors without a
// population-count instruction.
inline constexpr int WordBitCount(uint64_t word) {
    word = word - ((word >> 1) & 0x5555555555555555ull);
    word = (word & 0x3333333333333333ull) + ((word >> 2) & 0x3333333333333333ull);
    word = (word + (word >> 4)) & 0x0F0F0F0F0F0F0F0Full;
    return static_cast<int>((word * 0x0101010101010101ull) >> 56);
}
inline constexpr int Count(CellBits a) {
    return WordBitCount(a.low) + WordBitCount(a.high);
}

inline constexpr CellBits kAllCells = {~uint64_t{0}, (uint64_t{1} << 17) - 1};

// Each cell alone, by place.
inline constexpr std::array<CellBits, 81> kCellBits = [] {
    std::array<CellBits, 81> cells{};
    for (int place = 0; place < 81; ++place) cells[place] = CellBit(place);
    return cells;
}();

// Column, row (1..9) and box (box column * 3 + box row, 0..8) of every place.
struct PlaceOf {
    uint8_t x;
    uint8_t y;
    uint8_t box;
};
inline constexpr std::array<PlaceOf, 81> kPlaces = [] {
    std::array<PlaceOf, 81> places{};
    for (int place = 0; place < 81; ++place) {
        const auto [x, y] = CellPosition::AtPlace(place);
        places[place] = {static_cast<uint8_t>(x), static_cast<uint8_t>(y),
                         static_cast<uint8_t>((x - 1) / 3 * 3 + (y - 1) / 3)};
    }
    return places;
}();

// The 20 peers of every cell, by place.
inline constexpr std::array<CellBits, 81> kPeerBits = [] {
    std::array<CellBits, 81> peers{};
    for (int x = 1; x <= 9; ++x) {
        for (int y = 1; y <= 9; ++y) {
            CellBits set{0, 0};
            for (int x2 = 1; x2 <= 9; ++x2) {
                for (int y2 = 1; y2 <= 9; ++y2) {
                    const bool sameBox = (x - 1) / 3 == (x2 - 1) / 3 && (y - 1) / 3 == (y2 - 1) / 3;
                    if ((x2 == x || y2 == y || sameBox) && !(x2 == x && y2 == y)) {
                        set |= CellBit(CellPosition{x2, y2}.Place());
                    }
                }
            }
            peers[CellPosition{x, y}.Place()] = set;
        }
    }
    return peers;
}();

// The same set in a vector register, for the generator's hot paths: the operators of
// a vector act on both words at once. As with CellBits, bits past cell 80 stay clear.
using CellVector = uint64_t __attribute__((vector_size(16)));

inline CellVector ToVector(const CellBits& cells) {
    return CellVector{cells.low, cells.high};
}
inline bool Any(CellVector cells) {
    return (cells[0] | cells[1]) != 0;
}
inline bool Has(CellVector cells, int place) {
    return (place < 64 ? cells[0] >> place : cells[1] >> (place - 64)) & 1;
}

// Calls visit(place) for each member, in scan order.
template <typename Visit>
inline void ForEachCell(CellBits set, Visit visit) {
    for (uint64_t word = set.low; word != 0; word &= word - 1) visit(__builtin_ctzll(word));
    for (uint64_t word = set.high; word != 0; word &= word - 1) visit(64 + __builtin_ctzll(word));
}

}  // namespace keza
