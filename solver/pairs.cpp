// Pair eliminations. ApplyNakedPairs: two cells of a row or column whose candidates
// are the same two digits take those digits from the line's other cells.
// ApplyBoxPairs: two open cells of a box that alone share a pair of digits act as a
// naked pair (nothing else in them) or a hidden pair (the digits nowhere else).
// Both write only the candidates cube; scans run column outer, row inner. They read
// it through a CandidateView (candidates.h), whose cells are numbered by place, in
// scan order.
#include "solver/pairs.h"

#include <array>
#include <utility>

#include "board/board_state.h"
#include "solver/candidates.h"

namespace keza {

namespace {

// The row segments of each box, whose counts add up to the box's.
constexpr auto kBoxRowSegments = [] {
    std::array<std::array<uint8_t, 3>, 9> segments{};
    for (int b = 0; b < 9; ++b) {
        for (int j = 0; j < 3; ++j) segments[b][j] = static_cast<uint8_t>(RowSegment(b % 3 * 3 + j + 1, b / 3));
    }
    return segments;
}();

// A pair of digits p < q and the two open cells of the box that hold both.
struct BoxPair {
    int p;
    int q;
    int first;
    int second;
};

// Whether (p, q) comes before (p2, q2) in the order the pairs are examined.
bool Before(int p, int q, int p2, int q2) {
    return p < p2 || (p == p2 && q < q2);
}

// Takes (p, q) as the next pair when it comes before the one found so far, exactly
// two open cells of the box hold both digits and acting would change something.
inline void Consider(const CandidateView& view, CellBits box, int b, int p, int q, bool& found,
                     BoxPair& next) {
    if (found && !Before(p, q, next.p, next.q)) return;
    const CellBits both = view.digit[p] & view.digit[q] & box;
    const int first = FirstCell(both);
    const CellBits rest = AndNot(both, kCellBits[first]);
    if (!Any(rest) || SeveralCells(rest)) return;
    const int second = FirstCell(rest);
    const unsigned bits = 1u << p | 1u << q;
    if (view.bits[first] == bits && view.bits[second] == bits &&
        !Any((view.digit[p] | view.digit[q]) & AndNot(kBoxBits[b], both))) {
        return;
    }
    next = {p, q, first, second};
    found = true;
}

// The first pair after (p0, q0) that acts in box b and changes something: exactly two
// open cells of the box hold both digits, and they either hold nothing else (a naked
// pair) or are the only open cells of the box holding either digit (a hidden pair).
// No other pair changes anything, so the pairs in between are passed over.
template <int b>
inline bool NextActingPair(const CandidateView& view, CellBits pairCells, int p0, int q0, BoxPair& next) {
    const CellBits box = kBoxBits[b] & view.open;
    bool found = false;
    // Naked: open cells of the box with the same two candidates, taken a group of
    // equal cells at a time (a cell with both digits and two candidates has no other).
    CellBits naked = pairCells & box;
    while (SeveralCells(naked)) {
        const unsigned bits = view.bits[FirstCell(naked)];
        const int p = __builtin_ctz(bits);
        const int q = 31 - __builtin_clz(bits);
        const CellBits same = naked & view.digit[p] & view.digit[q];
        naked = AndNot(naked, same);
        if (!SeveralCells(same) || !Before(p0, q0, p, q)) continue;
        // With neither digit anywhere else in the box the pair changes nothing.
        if (!Any(AndNot((view.digit[p] | view.digit[q]) & kBoxBits[b], same))) continue;
        Consider(view, box, b, p, q, found, next);
    }
    // Hidden: two digits each in exactly two open cells of the box, the same two: the
    // fields equal to 2 in the box's count. Such a digit's partners are the others
    // held twice that both its cells hold.
    constexpr auto rows = kBoxRowSegments[b];
    const uint64_t count = view.segments[rows[0]] + view.segments[rows[1]] + view.segments[rows[2]];
    constexpr uint64_t kLow = 0x7777777777777777ull;
    const uint64_t t = count ^ (kAllDigitFields << 1);
    uint64_t twice = ~(((t & kLow) + kLow) | t | kLow) & (kAllDigitFields << 3);
    if ((twice & (twice - 1)) == 0) return found;
    unsigned twiceDigits = 0;
    for (uint64_t rest = twice; rest != 0; rest &= rest - 1) twiceDigits |= 1u << (__builtin_ctzll(rest) / 4);
    for (unsigned rest = twiceDigits; (rest & (rest - 1)) != 0; rest &= rest - 1) {
        const int p = __builtin_ctz(rest);
        const CellBits cells = view.digit[p] & box;
        const int first = FirstCell(cells);
        const int second = FirstCell(AndNot(cells, kCellBits[first]));
        // Each partner's two cells are these: a pair of the box, which changes
        // something unless both cells hold it alone and no other cell holds either.
        for (unsigned partners = rest & ~(1u << p) & view.bits[first] & view.bits[second]; partners != 0;
             partners &= partners - 1) {
            const int q = __builtin_ctz(partners);
            if (!Before(p0, q0, p, q) || (found && !Before(p, q, next.p, next.q))) continue;
            const unsigned pair = 1u << p | 1u << q;
            if (view.bits[first] == pair && view.bits[second] == pair &&
                !Any(AndNot((view.digit[p] | view.digit[q]) & kBoxBits[b], cells))) {
                continue;
            }
            next = {p, q, first, second};
            found = true;
        }
    }
    return found;
}

}  // namespace

void ApplyNakedPairs() {
    CandidateView view;
    ReadCandidateView(view);
    ApplyNakedPairs(view);
    WriteCandidateView(view);
}

void ApplyNakedPairs(CandidateView& view) {
    // Cells with exactly two candidates, filled or open, in scan order; read again
    // after every change, for the cells still ahead.
    CellBits pairCells = CellsWithTwoCandidates(view);
    CellBits ahead = pairCells;
    while (Any(ahead)) {
        const int place = FirstCell(ahead);
        ahead = AndNot(ahead, kCellBits[place]);
        // A partner is another cell of the row or column with the same two digits:
        // a the smaller and b the larger; a partner has exactly these two.
        const unsigned pair = view.bits[place];
        const int a = __builtin_ctz(pair);
        const int b = 31 - __builtin_clz(pair);
        const CellBits partners = pairCells & view.digit[a] & view.digit[b] & kLinePeerBits[place];
        if (!Any(partners)) continue;
        const int x = kPlaces[place].x;
        const int y = kPlaces[place].y;
        bool changed = false;
        // Clearing the row touches no cell of the column and the other way round, so
        // the row's partners and the column's can be taken apart. Only the first
        // partner of a line acts: it clears the pair from any later one.
        for (const CellBits& line : {kRowBits[y], kColumnBits[x]}) {
            const CellBits linePartners = partners & line;
            if (!Any(linePartners)) continue;
            const CellBits rest =
                AndNot(line, kCellBits[place] | kCellBits[FirstCell(linePartners)]);
            // Most pairs met have cleared their line already.
            if (!Any((view.digit[a] | view.digit[b]) & rest)) continue;
            changed = RemoveCandidate(view, a, rest) | changed;
            changed = RemoveCandidate(view, b, rest) | changed;
        }
        if (changed) {
            pairCells = CellsWithTwoCandidates(view);
            ahead = pairCells & PlacesAfter(place);
        }
    }
}

void ApplyBoxPairs() {
    CandidateView view;
    ReadCandidateView(view);
    ApplyBoxPairs(view);
    WriteCandidateView(view);
}

namespace {

// The pair leaves the box's other cells, filled or open, and the pair cells keep the
// pair alone (a naked pair's cells already hold no more).
__attribute__((noinline)) void ActOnPair(CandidateView& view, int b, const BoxPair& pair) {
    const CellBits others = AndNot(kBoxBits[b], kCellBits[pair.first] | kCellBits[pair.second]);
    RemoveCandidate(view, pair.p, others);
    RemoveCandidate(view, pair.q, others);
    SetCellCandidates(view, pair.first, 1u << pair.p | 1u << pair.q);
    SetCellCandidates(view, pair.second, 1u << pair.p | 1u << pair.q);
}

// Each box in turn, written out: its cells and segments are known where it is
// examined. The later pairs of a box see the candidates as the earlier ones left them.
template <int... b>
void PairBoxes(CandidateView& view, std::integer_sequence<int, b...>) {
    CellBits pairCells = CellsWithTwoCandidates(view);
    const auto pairBox = [&](auto box) {
        BoxPair pair{0, 0, 0, 0};
        while (NextActingPair<box()>(view, pairCells, pair.p, pair.q, pair)) {
            ActOnPair(view, box(), pair);
            pairCells = CellsWithTwoCandidates(view);
        }
    };
    (pairBox(std::integral_constant<int, b>()), ...);
}

}  // namespace

void ApplyBoxPairs(CandidateView& view) {
    PairBoxes(view, std::make_integer_sequence<int, 9>());
}

}  // namespace keza
