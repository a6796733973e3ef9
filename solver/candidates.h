// The candidate sweep and the one operation through which every deduction is
// committed. reportOnly kWriteDigit writes the digit into cells; kReportOnly narrows
// the candidates as if it were placed and records the cell in foundCell instead.
// Also what the solver's techniques share: the candidates as bit sets (a view that
// stands for the cube while they run), the peer table and candidate counts.
#pragma once

#include <array>
#include <cstdint>

#include "board/board_state.h"
#include "solver/results.h"

namespace keza {

void ComputeCandidates();
ChangeResult PlaceDigit(int x, int y, int d, ReportMode reportOnly);

// The candidates cube as bit sets, bit d of bits[slot of (x, y)] for
// candidates[x][y][d] = 1, with the open cells marked: the working copy that the
// techniques read and write while they run, many times faster to scan than the cube.
// An operation that takes a view reads and changes the view alone; the operations
// without one read it from the cube when they start and write it back before they
// return, and a solve writes it back before its result or a repaint can show the
// cube. So whenever anything else looks, the cube is as the techniques would have
// left it working on it directly.
struct CandidateView {
    unsigned bits[100];  // cell (x, y) at its slot (board/cell_position.h)
    unsigned open[100];  // all ones for an open cell, 0 for a filled one
};

// A cell's candidate bits if it is open; a filled cell never counts.
inline unsigned OpenBits(const CandidateView& view, int index) {
    return view.bits[index] & view.open[index];
}

void ReadCandidateView(CandidateView& view);
void WriteCandidateView(const CandidateView& view);
// ComputeCandidates into the view.
void ComputeCandidates(CandidateView& view);

// A cell in the solver's tables: column and row, 1..9, and its slot in a view.
struct CellRef {
    uint8_t x;
    uint8_t y;
    uint8_t index;
};

// The peers from which a placement took its digit, by their place in a view.
struct LostDigit {
    uint8_t cells[20];
    int count;
};

// PlaceDigit on the view: d leaves the peers, the cell keeps only d.
ChangeResult PlaceDigit(CandidateView& view, int x, int y, int d, ReportMode reportOnly);
// The same, telling which peers lost d.
ChangeResult PlaceDigit(CandidateView& view, int x, int y, int d, ReportMode reportOnly, LostDigit& lost);

// The 20 peers of every cell, [x][y]: the rest of its column, the rest of its row,
// then the four cells of its box on neither.
inline constexpr auto kPeers = [] {
    std::array<std::array<std::array<CellRef, 20>, 10>, 10> peers{};
    for (int x = 1; x <= 9; ++x) {
        for (int y = 1; y <= 9; ++y) {
            auto* next = peers[x][y].data();
            auto add = [&next](int px, int py) {
                *next++ = {static_cast<uint8_t>(px), static_cast<uint8_t>(py),
                           static_cast<uint8_t>(CellPosition{px, py}.Slot())};
            };
            for (int k = 1; k <= 9; ++k) {
                if (k != y) add(x, k);
            }
            for (int k = 1; k <= 9; ++k) {
                if (k != x) add(k, y);
            }
            const int left = (x - 1) / 3 * 3 + 1;
            const int top = (y - 1) / 3 * 3 + 1;
            for (int bx = left; bx < left + 3; ++bx) {
                for (int by = top; by < top + 3; ++by) {
                    if (bx != x && by != y) add(bx, by);
                }
            }
        }
    }
    return peers;
}();

// Calls visit(px, py) for each peer of (x, y), in the order above.
template <typename Visit>
inline void ForEachPeer(int x, int y, Visit visit) {
    for (const CellRef peer : kPeers[x][y]) visit(peer.x, peer.y);
}

// How many digits are still possible in cell (x, y): the sum of its nine flags.
inline int CandidateCount(int x, int y) {
    const int32_t* flags = board.candidates[x][y];
    return flags[1] + flags[2] + flags[3] + flags[4] + flags[5] + flags[6] + flags[7] + flags[8] +
           flags[9];
}

// The same set as bits: bit d (1..9) is set when digit d is still possible.
inline unsigned CandidateMask(int x, int y) {
    const int32_t* f = board.candidates[x][y];
    return (f[1] == 1) << 1 | (f[2] == 1) << 2 | (f[3] == 1) << 3 | (f[4] == 1) << 4 |
           (f[5] == 1) << 5 | (f[6] == 1) << 6 | (f[7] == 1) << 7 | (f[8] == 1) << 8 |
           (f[9] == 1) << 9;
}

// Bits set in a mask of digits (bits 1..9) or box positions (bits 0..8), by table:
// the build targets processors without a population-count instruction. As the cube
// holds only 0 and 1, the bits of a cell's set count its candidates.
constexpr std::array<uint8_t, 1024> kBitCounts = [] {
    std::array<uint8_t, 1024> counts{};
    for (unsigned mask = 1; mask < 1024; ++mask) counts[mask] = counts[mask >> 1] + (mask & 1);
    return counts;
}();

inline int BitCount(unsigned mask) {
    return kBitCounts[mask & 1023];
}

// Four cells of a view at once, for scans that test every cell without a branch.
using ViewLanes = uint32_t __attribute__((vector_size(16)));

// BitCount of every lane: bits 0..9 counted by shifts and adds.
inline ViewLanes LaneBitCounts(ViewLanes bits) {
    ViewLanes counts = bits & 0x3FF;
    counts = counts - ((counts >> 1) & 0x155);
    counts = (counts & 0x333) + ((counts >> 2) & 0x333);
    counts = (counts + (counts >> 4)) & 0xF0F;
    return (counts + (counts >> 8)) & 0x1F;
}

// What comparisons of lanes give: all ones where they hold, 0 elsewhere.
using LaneFlags = int32_t __attribute__((vector_size(16)));

// The lanes that are all ones, as bits 0..3.
inline unsigned LaneMask(LaneFlags lanes) {
#if defined(__SSE2__)
    using FloatLanes = float __attribute__((vector_size(16)));
    return static_cast<unsigned>(__builtin_ia32_movmskps((FloatLanes)lanes));  // the sign bits
#else
    return (lanes[0] & 1) | (lanes[1] & 2) | (lanes[2] & 4) | (lanes[3] & 8);
#endif
}

// The cells of column x that pass a test, as bits 0..8 for rows 1..9. The test takes
// four cells' bits and open marks and gives all ones in the lanes of those that pass.
template <typename Test>
inline unsigned ColumnCellsWhere(const CandidateView& view, int x, Test test) {
    const unsigned* bits = view.bits + CellPosition{x, 1}.Slot();
    const unsigned* open = view.open + CellPosition{x, 1}.Slot();
    unsigned cells = 0;
    // Rows 1..4, 5..8, and 6..9 of which only row 9 is taken.
    for (const int first : {0, 4, 5}) {
        ViewLanes laneBits;
        ViewLanes laneOpen;
        __builtin_memcpy(&laneBits, bits + first, sizeof laneBits);
        __builtin_memcpy(&laneOpen, open + first, sizeof laneOpen);
        const unsigned passed = LaneMask(test(laneBits, laneOpen));
        cells |= first == 5 ? (passed & 8u) << 5 : passed << first;
    }
    return cells;
}

}  // namespace keza
