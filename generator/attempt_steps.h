// The steps of one attempt at a puzzle on bit sets (solver/cell_bits.h), taking its
// draws from a window computed ahead (generator/draws_ahead.h): the clue layout, the
// digit fill and, for a normal puzzle, naked singles to the end. Each makes the draws of
// the board's solver in the same order, so that a seeded run repeats. Written once for
// both kinds of processor the generator runs on: kWide code is inlined only into
// functions built for the wider instructions (generator/instruction_set.h), the rest
// anywhere.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>

#include "generator/draws_ahead.h"
#include "generator/instruction_set.h"
#include "solver/cell_bits.h"

namespace keza::attempt {

// ---- the clue layout ----

// Where a region's pattern cell (a, b) lands: column x0 + dx * a, row y0 + dy * b.
struct Target {
    int x0, dx, y0, dy;
};

struct Region {
    int targetCount;
    Target targets[4];
};

// Corners (mirrored both ways), top and bottom middle, left and right middle (each
// pair turned by half a turn), centre; in the order the patterns are built.
constexpr Region kRegions[4] = {
    {4, {{1, 1, 1, 1}, {9, -1, 1, 1}, {1, 1, 9, -1}, {9, -1, 9, -1}}},
    {2, {{4, 1, 1, 1}, {6, -1, 9, -1}}},
    {2, {{1, 1, 4, 1}, {9, -1, 6, -1}}},
    {1, {{4, 1, 4, 1}}},
};
constexpr int kCentre = 3;

// A pattern as a set of its nine cells: bit 3 * a + b for cell (a, b), a the column
// offset and b the row offset in the box.
constexpr unsigned PatternBit(int a, int b) {
    return 1u << (3 * a + b);
}

// [region][a][which of column a's three cells are marked]: the target cells.
using ColumnMarks = std::array<std::array<std::array<CellBits, 8>, 3>, 4>;
inline constexpr ColumnMarks kColumnMarks = [] {
    ColumnMarks marks{};
    for (int r = 0; r < 4; ++r) {
        for (int a = 0; a < 3; ++a) {
            for (unsigned cells = 0; cells < 8; ++cells) {
                for (int b = 0; b < 3; ++b) {
                    if ((cells >> b & 1) == 0) continue;
                    for (int t = 0; t < kRegions[r].targetCount; ++t) {
                        const Target& target = kRegions[r].targets[t];
                        marks[r][a][cells] |=
                            CellBit(CellPosition{target.x0 + target.dx * a, target.y0 + target.dy * b}.Place());
                    }
                }
            }
        }
    }
    return marks;
}();

inline CellBits PatternMarks(int region, unsigned pattern) {
    return kColumnMarks[region][0][pattern & 7] | kColumnMarks[region][1][pattern >> 3 & 7] |
           kColumnMarks[region][2][pattern >> 6];
}

constexpr int kPatternBits = 9;  // a region's pattern in the word of all three

// The shift of the region that the m-th mark (from 0) falls in, for every m, as 5-bit
// fields of one word: 0 from the start, kPatternBits from the first top-and-bottom
// mark on, twice that from the first left-and-right one.
inline uint64_t RegionShifts(int firstTop, int firstLeft) {
    constexpr uint64_t kEveryField = 0x0842108421084210ull >> 4;  // 1 in each 5-bit field
    constexpr uint64_t kOneRegion = kEveryField * kPatternBits;
    return (kOneRegion & (~uint64_t{0} << (5 * firstTop))) + (kOneRegion & (~uint64_t{0} << (5 * firstLeft)));
}

// The corner, top-and-bottom and left-and-right patterns with the given counts of
// distinct cells, drawing the column then the row offset of each mark: one loop over
// the three, so that its end is the layout's one branch that depends on the draws.
// Region r's pattern is bits 9r..9r + 8 of the result.
inline uint32_t RandomPatterns(DrawWindow& draws, int corner, int topAndBottom, int leftAndRight) {
    uint32_t patterns = 0;
    const uint64_t shifts = RegionShifts(corner, corner + topAndBottom);
    const int total = corner + topAndBottom + leftAndRight;
    for (int marked = 0; marked < total;) {
        Reserve(draws, 2);
        const int a = TakeDraw(draws, 3);
        const int b = TakeDraw(draws, 3);
        // Without a branch: whether the cell was marked already is random.
        const uint32_t bit = PatternBit(a, b) << (shifts >> (5 * marked) & 31);
        marked += (patterns & bit) == 0 ? 1 : 0;
        patterns |= bit;
    }
    return patterns;
}

// The centre box from four draws: a shape s of the top and bottom rows, whose cells
// marked "v" are marked only when the first value is not 0, and a shape t of the
// middle row with "w" cells for the second value.
constexpr unsigned kCentreS[4] = {0, PatternBit(0, 0) | PatternBit(2, 2),
                                  PatternBit(0, 2) | PatternBit(2, 0), 0};
constexpr unsigned kCentreSValue[4] = {
    PatternBit(0, 0) | PatternBit(0, 2) | PatternBit(2, 0) | PatternBit(2, 2),
    PatternBit(1, 0) | PatternBit(1, 2), PatternBit(1, 0) | PatternBit(1, 2),
    PatternBit(1, 0) | PatternBit(1, 2)};
constexpr unsigned kCentreT[3] = {0, PatternBit(1, 1),
                                  PatternBit(0, 1) | PatternBit(1, 1) | PatternBit(2, 1)};
constexpr unsigned kCentreTValue[3] = {PatternBit(0, 1) | PatternBit(2, 1), 0, 0};

// At level 1 the two values may come out 0, so the centre can stay empty; at level 0
// their draws are made all the same.
inline unsigned CentrePattern(DrawWindow& draws, int level) {
    Reserve(draws, 4);
    const unsigned v = level * TakeDraw(draws, 2) == 0 ? ~0u : 0u;
    const int s = TakeDraw(draws, 4);
    const unsigned w = level * TakeDraw(draws, 2) == 0 ? ~0u : 0u;
    const int t = TakeDraw(draws, 3 - level);
    return kCentreS[s] | (kCentreSValue[s] & v) | kCentreT[t] | (kCentreTValue[t] & w);
}

// The cells marked for clues, for level 0 or 1.
inline CellBits DrawLayout(DrawWindow& draws, int level) {
    Reserve(draws, 2);
    const int corner = TakeDraw(draws, 7 - 2 * level);
    const int topAndBottom = TakeDraw(draws, 9 - 2 * level - corner);
    const int leftAndRight = 9 - 2 * level - corner - topAndBottom;  // at least 1
    // A count of 0 draws nothing and marks nothing, as a region skipped.
    constexpr uint32_t kPattern = (1u << kPatternBits) - 1;
    const uint32_t patterns = RandomPatterns(draws, corner, topAndBottom, leftAndRight);
    const CellBits marks = PatternMarks(0, patterns & kPattern) |
                           PatternMarks(1, patterns >> kPatternBits & kPattern) |
                           PatternMarks(2, patterns >> 2 * kPatternBits);
    return marks | PatternMarks(kCentre, CentrePattern(draws, level));
}

// ---- the digit fill ----

constexpr int kMostClues = 37;  // 4 * 6 + 2 * 3 + 7 at level 0; 28 at level 1
constexpr unsigned kAllDigits = 0x3FE;  // bits 1..9

// A position whose only eliminations are those of its placed digits, so that an
// open cell's candidates are the digits standing in none of its column, row and box.
struct PlacedDigits {
    CellBits open;
    CellBits digit[10];  // [d]: every cell but those that d's placements rule out
    // Digits standing in each column (0..8), row (9..17), box (18..26); the rest is
    // room that lets the whole array be cleared by a few vector stores.
    alignas(32) unsigned inUnit[32];
    int32_t digits[81];    // by place, for the placed cells (as the board's grids hold them)
};

// The column, row and box of every place as indexes into inUnit, a byte each: each
// is one load that the access to inUnit takes as its index as it is, where unpacking
// them from one word would cost a shift or a mask each. The fill also reads which
// column of boxes the place is in and where its box stands among that column's.
struct UnitsOf {
    uint8_t column, row, box;
    uint8_t stack;     // the column of boxes, 0..2
    uint8_t boxShift;  // where the box's digits stand in a word of its stack's three
    uint8_t unused[3];
};

constexpr int kBoxField = 16;  // bits a box's digits take in that word

inline constexpr std::array<UnitsOf, 81> kUnitsOf = [] {
    std::array<UnitsOf, 81> units{};
    for (int place = 0; place < 81; ++place) {
        const PlaceOf& p = kPlaces[place];
        units[place] = {static_cast<uint8_t>(p.x - 1), static_cast<uint8_t>(9 + p.y - 1),
                        static_cast<uint8_t>(18 + p.box), static_cast<uint8_t>(p.box / 3),
                        static_cast<uint8_t>(kBoxField * (p.box % 3)), {}};
    }
    return units;
}();

// Every cell but the one, and every cell but its peers, by place: what a placement
// keeps of the open cells and of its digit's set, in one operation each.
inline constexpr std::array<CellBits, 81> kOtherCells = [] {
    std::array<CellBits, 81> cells{};
    for (int place = 0; place < 81; ++place) cells[place] = ~kCellBits[place];
    return cells;
}();
inline constexpr std::array<CellBits, 81> kNonPeers = [] {
    std::array<CellBits, 81> cells{};
    for (int place = 0; place < 81; ++place) cells[place] = ~kPeerBits[place];
    return cells;
}();

// A position with no digit placed; digits of open places are left as they were.
inline void ClearPosition(PlacedDigits& position) {
    const CellBits all = kAllCells;
    position.open = all;
    for (CellBits& cells : position.digit) cells = all;
    using UnitBlock = unsigned __attribute__((vector_size(32)));
    const UnitBlock none{};
    for (size_t i = 0; i < std::size(position.inUnit); i += 8) std::memcpy(&position.inUnit[i], &none, sizeof none);
}

// The digits standing in a place's units.
inline unsigned DigitsAround(const PlacedDigits& position, const UnitsOf& units) {
    return position.inUnit[units.column] | position.inUnit[units.row] | position.inUnit[units.box];
}

// The candidates of an open cell, as bits 1..9.
inline unsigned OpenCandidates(const PlacedDigits& position, int place) {
    return kAllDigits & ~DigitsAround(position, kUnitsOf[place]);
}

// Whether a placement writes its digit into digits. The batch leaves them out: once
// every cell is filled, each digit's set holds exactly the cells of that digit, as
// every other digit stands in each cell's units.
enum DigitsKept : bool { kWithoutDigits = false, kWithDigits = true };

// Puts d at an open cell, leaving the open cells as they were.
template <DigitsKept kDigits = kWithDigits>
inline void PlaceDigit(PlacedDigits& position, int place, int d) {
    const UnitsOf& units = kUnitsOf[place];
    const unsigned bit = 1u << d;
    if constexpr (kDigits) position.digits[place] = d;
    position.inUnit[units.column] |= bit;
    position.inUnit[units.row] |= bit;
    position.inUnit[units.box] |= bit;
    position.digit[d] &= kNonPeers[place];
}

// Puts d at an open cell.
template <DigitsKept kDigits = kWithDigits>
inline void PlaceAt(PlacedDigits& position, int place, int d) {
    PlaceDigit<kDigits>(position, place, d);
    position.open &= kOtherCells[place];
}

// The fill's running state. The scan fills a column, and a column of boxes, before
// the next, so the digits of the current column and of its three boxes are kept here,
// in registers: each cell waits on the one before through them, not through a store
// and a load of inUnit, which the fill only writes.
struct FillState {
    const uint32_t* value;  // the next draw's
    unsigned column;        // the digits of lastColumn
    uint64_t boxes;         // those of lastStack's boxes, a field of kBoxField bits each
    unsigned lastColumn;
    unsigned lastStack;
};

// Draws the start for one marked cell and puts the first digit from it that fits;
// false, after the draw, when none does.
template <DigitsKept kDigits>
inline bool FillCell(PlacedDigits& position, FillState& fill, int place) {
    const UnitsOf& units = kUnitsOf[place];
    fill.column = units.column == fill.lastColumn ? fill.column : 0;
    fill.boxes = units.stack == fill.lastStack ? fill.boxes : 0;
    fill.lastColumn = units.column;
    fill.lastStack = units.stack;
    const int start = ScaledDraw(*fill.value++, 9);  // the first digit tried is start + 1
    const unsigned around =
        fill.column | position.inUnit[units.row] | static_cast<unsigned>(fill.boxes >> units.boxShift);
    const unsigned fits = kAllDigits & ~around;  // the other boxes' fields are above it
    if (fits == 0) return false;
    const unsigned above = fits & (~1u << start);  // digits start + 1 and up
    const unsigned chosen = above != 0 ? above : fits;
    const unsigned bit = chosen & (0u - chosen);
    fill.column |= bit;
    fill.boxes |= uint64_t{bit} << units.boxShift;
    const int d = __builtin_ctz(bit);
    if constexpr (kDigits) position.digits[place] = d;
    position.inUnit[units.column] |= bit;
    position.inUnit[units.row] |= bit;
    position.inUnit[units.box] |= bit;
    position.digit[d] &= kNonPeers[place];
    return true;
}

// Tries digits in ascending cyclic order from a random start and takes the first
// that stands in none of the cell's column, row and box, in scan order; the marked
// cell at which none fits (its place), after its draw, or -1 when every marked cell
// got a digit. The open cells are set once, when every marked cell has its digit; a
// fill that gives up leaves them as they were cleared, as nothing reads them then.
// Each word of the marks has a loop of its own, so that a place is its bit's index
// plus a constant.
template <DigitsKept kDigits = kWithDigits>
inline int FillMarkedCells(DrawWindow& draws, CellBits marks, PlacedDigits& position) {
    Reserve(draws, kMostClues);
    ClearPosition(position);
    const uint32_t* const first = draws.values + draws.used;
    FillState fill{first, 0, 0, ~0u, ~0u};
    int failedAt = -1;
    for (uint64_t word = marks[0]; word != 0 && failedAt < 0; word &= word - 1) {
        const int place = __builtin_ctzll(word);
        if (!FillCell<kDigits>(position, fill, place)) failedAt = place;
    }
    for (uint64_t word = marks[1]; word != 0 && failedAt < 0; word &= word - 1) {
        const int place = 64 + __builtin_ctzll(word);
        if (!FillCell<kDigits>(position, fill, place)) failedAt = place;
    }
    draws.used += static_cast<int>(fill.value - first);
    if (failedAt < 0) position.open = kAllCells & ~marks;
    return failedAt;
}

// ---- naked singles ----

// Bits set in a word: the instruction where there is one.
template <bool kWide>
inline int BitCount64(uint64_t word) {
    if constexpr (kWide) {
        return __builtin_popcountll(word);
    } else {
        return WordBitCount(word);
    }
}

template <bool kWide>
inline int CountOf(CellBits cells) {
    return BitCount64<kWide>(cells[0]) + BitCount64<kWide>(cells[1]);
}

// The lowest bits of mask kept as a set, one for each set bit of bits, in order: only
// the wider build calls it (the instruction is BMI2's), so it is written in assembly
// that no compiler option has to allow.
inline uint64_t DepositBits(uint64_t bits, uint64_t mask) {
#if defined(__x86_64__)
    uint64_t deposited;
    asm("pdep %2, %1, %0" : "=r"(deposited) : "r"(bits), "r"(mask));
    return deposited;
#else
    (void)bits;
    return mask;
#endif
}

// The index of the lowest set bit, 64 when there is none: only the wider build calls it
// (the instruction is BMI1's), in assembly for the same reason as DepositBits.
inline int TrailingZeros64(uint64_t word) {
#if defined(__x86_64__)
    uint64_t zeros;
    asm("tzcnt %1, %0" : "=r"(zeros) : "r"(word) : "cc");
    return static_cast<int>(zeros);
#else
    return word == 0 ? 64 : __builtin_ctzll(word);
#endif
}

// The place of the member that comes n-th (from 0) in scan order; n is below the count.
template <bool kWide>
inline int NthMember(CellBits cells, int n) {
    const int inLow = BitCount64<kWide>(cells[0]);
    if constexpr (kWide) {
        // The member in either word at once, then the word that holds it: the place
        // waits on n by a deposit and a count, not on the choice of the word first.
        const int low = TrailingZeros64(DepositBits(uint64_t{1} << (n & 63), cells[0]));
        const int high = 64 + TrailingZeros64(DepositBits(uint64_t{1} << ((n - inLow) & 63), cells[1]));
        return n >= inLow ? high : low;
    } else {
        // The word chosen by masks, as a branch on which word it is would often be wrong.
        const uint64_t inHigh = uint64_t{0} - static_cast<uint64_t>(n >= inLow);
        uint64_t word = (cells[0] & ~inHigh) | (cells[1] & inHigh);
        for (n -= inLow & static_cast<int>(inHigh); n > 0; --n) word &= word - 1;
        return (64 & static_cast<int>(inHigh)) + __builtin_ctzll(word);
    }
}

// kZeroBelow[j]: R(j) is 0 exactly when the draw's value is below it.
inline constexpr std::array<int32_t, 104> kZeroBelow = [] {
    std::array<int32_t, 104> below{};
    for (int32_t j = 1; j < static_cast<int32_t>(below.size()); ++j) below[j] = (32767 + j) / j;
    return below;
}();

using DrawLanes = int32_t __attribute__((vector_size(16)));

// Which of four draws' values lie below their bounds, as bits 0..3.
inline unsigned BelowMask(const uint32_t* values, const int32_t* bounds) {
    DrawLanes value;
    DrawLanes bound;
    std::memcpy(&value, values, sizeof value);
    std::memcpy(&bound, bounds, sizeof bound);
    const DrawLanes below = value < bound;
#if defined(__SSE2__)
    using FloatLanes = float __attribute__((vector_size(16)));
    return static_cast<unsigned>(__builtin_ia32_movmskps((FloatLanes)below));  // the sign bits
#else
    return (below[0] & 1u) | (below[1] & 2u) | (below[2] & 4u) | (below[3] & 8u);
#endif
}

// Which of eight draws from values + first lie below their bounds, as bits 0..7.
inline unsigned ZeroDraws(const uint32_t* values, int first) {
    return BelowMask(values + first, kZeroBelow.data() + first + 2) |
           BelowMask(values + first + 4, kZeroBelow.data() + first + 6) << 4;
}

// The first sixteen draws' hits at once: in the wider build two 8-lane compares
// (the builtins are AVX's, so only the wider build's functions inline this one).
#if KEZA_WIDE_INSTRUCTIONS
__attribute__((target("avx2"))) inline unsigned FirstZeroDrawsWide(const uint32_t* values) {
    using Lanes8 = int32_t __attribute__((vector_size(32)));
    using FloatLanes8 = float __attribute__((vector_size(32)));
    Lanes8 low;
    Lanes8 high;
    Lanes8 lowBound;
    Lanes8 highBound;
    std::memcpy(&low, values, sizeof low);
    std::memcpy(&high, values + 8, sizeof high);
    std::memcpy(&lowBound, kZeroBelow.data() + 2, sizeof lowBound);
    std::memcpy(&highBound, kZeroBelow.data() + 10, sizeof highBound);
    const unsigned lowHits = static_cast<unsigned>(__builtin_ia32_movmskps256((FloatLanes8)(low < lowBound)));
    const unsigned highHits = static_cast<unsigned>(__builtin_ia32_movmskps256((FloatLanes8)(high < highBound)));
    return lowHits | highHits << 8;
}
#endif

template <bool kWide>
inline unsigned FirstZeroDraws(const uint32_t* values) {
#if KEZA_WIDE_INSTRUCTIONS
    if constexpr (kWide) return FirstZeroDrawsWide(values);
#endif
    return ZeroDraws(values, 0) | ZeroDraws(values, 8) << 8;
}

// Reservoir sampling over count members in scan order: member 0 is taken without a
// draw, then draw R(j) for j = 2..count replaces the choice with member j - 1 when it
// is 0. The draws are compared with the bounds under which they are 0, eight at once;
// the member that wins is the last one whose draw is. The first sixteen are read
// whatever the count (nineteen steps in twenty have at most nine members) and the
// choice among them is made by arithmetic, so that no branch depends on the count.
template <bool kWide>
inline int ChooseMember(DrawWindow& draws, int count) {
    constexpr int kRead = 16;
    const int drawn = count - 1;
    Reserve(draws, drawn > kRead ? drawn : kRead);
    const uint32_t* values = draws.values + draws.used;
    const unsigned read = drawn < kRead ? static_cast<unsigned>(drawn) : unsigned{kRead};
    const unsigned hits = FirstZeroDraws<kWide>(values) & ((1u << read) - 1);
    // The highest draw that came out 0 is member j - 1 for draw j, or none: member 0.
    int chosen = 31 - __builtin_clz(hits << 1 | 1);
    for (int first = kRead; first < drawn; first += 8) {
        const int left = drawn - first;
        const unsigned more = ZeroDraws(values, first) & (left >= 8 ? 0xFFu : (1u << left) - 1);
        if (more != 0) chosen = first + 32 - __builtin_clz(more);
    }
    draws.used += drawn;
    return chosen;
}

// Each open cell's candidate count as four bit planes (bit i of every cell's count at
// once), so that a placement updates all its peers' counts with a few vector
// operations, and the singles are the cells whose count is 1. Only open cells' counts
// are kept in step; every use takes them with the open cells.
struct Counts {
    CellBits plane[4];
};

// Three one-bit numbers added at once: the sum bit and the carry.
inline void AddThree(CellBits a, CellBits b, CellBits c, CellBits& sum, CellBits& carry) {
    const CellBits ab = a ^ b;
    sum = ab ^ c;
    carry = (a & b) | (ab & c);
}

// The counts from nine digit sets ([1..9]): their one-bit numbers added by a tree of
// adders.
inline void CountCandidates(const CellBits digit[10], Counts& counts) {
    CellBits ones[3];
    CellBits twos[3];
    for (int i = 0; i < 3; ++i) AddThree(digit[3 * i + 1], digit[3 * i + 2], digit[3 * i + 3], ones[i], twos[i]);
    CellBits twosFromOnes;
    CellBits twosSum;
    CellBits foursFromTwos;
    AddThree(ones[0], ones[1], ones[2], counts.plane[0], twosFromOnes);
    AddThree(twos[0], twos[1], twos[2], twosSum, foursFromTwos);
    counts.plane[1] = twosSum ^ twosFromOnes;
    const CellBits foursFromCarry = twosSum & twosFromOnes;
    counts.plane[2] = foursFromTwos ^ foursFromCarry;
    counts.plane[3] = foursFromTwos & foursFromCarry;
}

// One step of naked singles as SolvePuzzle(0, 0) makes it: the single chosen among all
// of them in scan order gets its digit; false, with nothing done, when there is none.
template <bool kWide, DigitsKept kDigits = kWithDigits>
inline bool PlaceASingle(DrawWindow& draws, PlacedDigits& position, Counts& counts) {
    CellBits* plane = counts.plane;
    // Written word by word: counting needs the words in ordinary registers, and taking
    // them out of the vector's result went by way of the stack.
    uint64_t word[2];
    for (int w = 0; w < 2; ++w) {
        word[w] = position.open[w] & plane[0][w] & ~(plane[1][w] | plane[2][w] | plane[3][w]);
    }
    const CellBits singles = {word[0], word[1]};
    // With the instruction, counting them is as cheap as asking whether there is one.
    const int count = kWide ? CountOf<kWide>(singles) : (word[0] | word[1]) != 0 ? CountOf<kWide>(singles) : 0;
    if (count == 0) return false;
    const int place = NthMember<kWide>(singles, ChooseMember<kWide>(draws, count));
    const int d = __builtin_ctz(OpenCandidates(position, place));
    // The peers that still had d lose it; the cell itself had d alone. Counts of
    // filled cells go wrong here, but no use reads them.
    CellBits borrow = kPeerBits[place] & position.digit[d];
    for (int i = 0; i < 4; ++i) {
        const CellBits next = borrow & ~plane[i];
        plane[i] ^= borrow;
        borrow = next;
    }
    PlaceAt<kDigits>(position, place, d);
    return true;
}

// After the last single: the contradiction test draws as it chooses among the open
// cells without a candidate (the choice itself is not needed); true when every cell
// was filled.
template <bool kWide>
inline bool EndNakedSingles(DrawWindow& draws, const PlacedDigits& position, const Counts& counts) {
    const CellBits* plane = counts.plane;
    const int empty = CountOf<kWide>(position.open & ~(plane[0] | plane[1] | plane[2] | plane[3]));
    Reserve(draws, empty);
    draws.used += empty > 1 ? empty - 1 : 0;
    return !Any(position.open);
}

// Naked singles from the placed digits until none is left, with the draws of the
// final contradiction test; true when every cell was filled.
template <bool kWide>
inline bool SolveByNakedSingles(DrawWindow& draws, PlacedDigits& position) {
    Counts counts;
    CountCandidates(position.digit, counts);
    while (PlaceASingle<kWide>(draws, position, counts)) {
    }
    return EndNakedSingles<kWide>(draws, position, counts);
}

}  // namespace keza::attempt
