// Sets of the board's 81 cells as bits, for the solver's and the generator's hot
// paths: a cell is the bit of its place (board/cell_position.h), so bit order is scan
// order (x outer, y inner), and a set is two 64-bit words. The peers, lines and boxes
// of the cells as such sets.
#pragma once

#include <array>
#include <cstdint>

#include "board/cell_position.h"

namespace keza {

// The two words as one vector of the compiler's, so that a set is one register of
// the processor's vector unit where it has one: [0] cells 0..63, [1] cells 64..80.
using CellBits = uint64_t __attribute__((vector_size(16)));

inline constexpr CellBits CellBit(int place) {
    return place < 64 ? CellBits{uint64_t{1} << place, 0}
                      : CellBits{0, uint64_t{1} << (place - 64)};
}

// a without b.
inline constexpr CellBits AndNot(CellBits a, CellBits b) {
    return a & ~b;
}
inline bool Any(CellBits a) {
#ifdef __SSE2__
    // Compared with zero byte by byte in the vector unit, not moved out word by word.
    using Bytes = char __attribute__((vector_size(16)));
    const Bytes zero = reinterpret_cast<Bytes>(a) == Bytes{};
    return __builtin_ia32_pmovmskb128(zero) != 0xFFFF;
#else
    return (a[0] | a[1]) != 0;
#endif
}
inline bool Has(CellBits a, int place) {
    return (place < 64 ? a[0] >> place : a[1] >> (place - 64)) & 1;
}

// Bits set in a word, by shifts and adds: the build targets processors without a
// population-count instruction.
inline constexpr int WordBitCount(uint64_t word) {
    word = word - ((word >> 1) & 0x5555555555555555ull);
    word = (word & 0x3333333333333333ull) + ((word >> 2) & 0x3333333333333333ull);
    word = (word + (word >> 4)) & 0x0F0F0F0F0F0F0F0Full;
    return static_cast<int>((word * 0x0101010101010101ull) >> 56);
}
inline int Count(CellBits a) {
    return WordBitCount(a[0]) + WordBitCount(a[1]);
}

// Whether the set has two members or more.
inline bool SeveralCells(CellBits a) {
    return ((a[0] & (a[0] - 1)) | (a[1] & (a[1] - 1))) != 0 || (a[0] != 0 && a[1] != 0);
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

// The cells of each column x and row y (1..9) and of each box (box column * 3 + box
// row, 0..8).
inline constexpr std::array<CellBits, 10> kColumnBits = [] {
    std::array<CellBits, 10> columns{};
    for (int x = 1; x <= 9; ++x) {
        for (int y = 1; y <= 9; ++y) columns[x] |= CellBit(CellPosition{x, y}.Place());
    }
    return columns;
}();
inline constexpr std::array<CellBits, 10> kRowBits = [] {
    std::array<CellBits, 10> rows{};
    for (int y = 1; y <= 9; ++y) {
        for (int x = 1; x <= 9; ++x) rows[y] |= CellBit(CellPosition{x, y}.Place());
    }
    return rows;
}();
inline constexpr std::array<CellBits, 9> kBoxBits = [] {
    std::array<CellBits, 9> boxes{};
    for (int place = 0; place < 81; ++place) boxes[kPlaces[place].box] |= CellBit(place);
    return boxes;
}();

// The other cells of each cell's column and row, by place.
inline constexpr std::array<CellBits, 81> kLinePeerBits = [] {
    std::array<CellBits, 81> peers{};
    for (int place = 0; place < 81; ++place) {
        const CellBits lines = kColumnBits[kPlaces[place].x] | kRowBits[kPlaces[place].y];
        peers[place] = AndNot(lines, CellBit(place));
    }
    return peers;
}();

// The places after place, in scan order.
inline CellBits PlacesAfter(int place) {
    return place < 63 ? CellBits{~uint64_t{0} << (place + 1), kAllCells[1]}
                      : CellBits{0, kAllCells[1] & (~uint64_t{0} << (place - 63))};
}

// The first member in scan order; the set must not be empty.
inline int FirstCell(CellBits set) {
    return set[0] != 0 ? __builtin_ctzll(set[0]) : 64 + __builtin_ctzll(set[1]);
}

// Calls visit(place) for each member, in scan order.
template <typename Visit>
inline void ForEachCell(CellBits set, Visit visit) {
    for (uint64_t word = set[0]; word != 0; word &= word - 1) visit(__builtin_ctzll(word));
    for (uint64_t word = set[1]; word != 0; word &= word - 1) visit(64 + __builtin_ctzll(word));
}

}  // namespace keza
