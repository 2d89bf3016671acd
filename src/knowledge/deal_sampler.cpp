/*
 * Draws random deals of the unseen cards to the three other seats that fit what one seat knows,
 * each possible deal of distinct cards being equally likely. The constructor groups the cards by
 * who may hold them and counts, group by group, the ways to fill the hands. draw then walks those
 * tables backwards, choosing each group's split in proportion to its count before handing out its
 * cards. The tables do not change after construction, so one sampler can serve many draws.
 */
#include "knowledge/deal_sampler.h"

#include <algorithm>
#include <utility>

namespace corvella {

namespace {

const std::array<double, 81>& Factorials() {
    // Built once, at the first call. 80! is about 7e118, well within a double, though large values
    // are rounded.
    static const std::array<double, 81> f = [] {
        std::array<double, 81> t{};
        t[0] = 1;
        for (size_t n = 1; n < t.size(); ++n) t[n] = t[n - 1] * double(n);
        return t;
    }();
    return f;
}

// The ways to hand n distinct cards out as x, y and z.
double Ways(int n, int x, int y, int z) {
    // x, y and z must add up to n. Three cards handed out as 1, 1 and 1 give 3! / (1 * 1 * 1) = 6
    // ways.
    const auto& f = Factorials();
    return f[size_t(n)] / (f[size_t(x)] * f[size_t(y)] * f[size_t(z)]);
}

int Count(const KindTable& counts) {
    int n = 0;
    for (i16 c : counts) n += c;
    return n;
}

// Room for one group's cards, handed out in place.
constexpr std::array<CardKind, 80> kNoCards = []<size_t... I>(std::index_sequence<I...>) {
    // The filler is never read: handOut copies a group's cards over the front and uses no more
    // than those.
    return std::array<CardKind, 80>{((void)I, AllKinds[0])...};
}(std::make_index_sequence<80>());

// Bit o of the mask says that other o may hold the group's cards. Mask 5 allows the first and the
// third, so y must be 0.
bool Allows(unsigned mask, int x, int y, int z) {
    return (x == 0 || (mask & 1)) && (y == 0 || (mask & 2)) && (z == 0 || (mask & 4));
}

}  // namespace

DealSampler::DealSampler(const SeatKnowledge& k) {
    if (!k.complete) return;
    size_t i = 0;
    for (Player q : AllPlayers)
        if (q != k.seat) others_[i++] = q;
    fixed_ = k.held;
    int room = 0, unseen = 0;
    for (size_t o = 0; o < 3; ++o) {
        // The places left once the cards known to be in that hand are set aside: 15 cards with 4
        // known leave 11. Less than 0 contradicts itself, and no deal is possible.
        cap_[o] = k.handSize[others_[o]] - Count(k.held[others_[o]]);
        if (cap_[o] < 0) return;
        room += cap_[o];
    }

    std::array<Group, 8> byMask{};
    for (CardKind kind : AllKinds) {
        const int n = k.unseen[kind];
        if (n == 0) continue;
        unsigned mask = 0;
        for (size_t o = 0; o < 3; ++o)
            if (!(k.cannotHold[others_[o]] & KindBit(kind))) mask |= 1u << o;
        if (mask == 0 || n < 0) return;  // nobody may hold a card the seat has not seen
        byMask[mask].mask = mask;
        byMask[mask].kinds.insert(byMask[mask].kinds.end(), size_t(n), kind);
        unseen += n;
    }
    // The unseen cards must fill the free places exactly.
    if (unseen != room) return;
    for (unsigned mask = 1; mask < 7; ++mask)
        if (!byMask[mask].kinds.empty()) groups_.push_back(byMask[mask]);
    // The widest group last: its split needs no table of its own, and the narrow ones'
    // tables stay small.
    std::sort(groups_.begin(), groups_.end(), [](const Group& a, const Group& b) { return a.kinds.size() < b.kinds.size(); });
    // Mask 7, cards that anyone may hold, is added after the sort so that it stays last whatever
    // its size.
    if (!byMask[7].kinds.empty()) groups_.push_back(byMask[7]);
    // Nothing is left to deal, so the known cards are the one possible deal.
    if (groups_.empty()) {
        total_ = 1;
        possible_ = true;
        return;
    }

    const size_t cells = size_t((cap_[0] + 1) * (cap_[1] + 1));
    // weights_[g] counts the ways to hand out the first g groups with a cards to the first other
    // and b to the second. The third's share follows as the rest, so two dimensions are enough.
    weights_.assign(groups_.size(), std::vector<double>(cells, 0.0));
    weights_[0][size_t(at(0, 0))] = 1;
    int before = 0;  // cards in the groups already handed out
    for (size_t gi = 0; gi + 1 < groups_.size(); ++gi) {
        const Group& grp = groups_[gi];
        const int n = int(grp.kinds.size());
        for (int a = 0; a <= cap_[0]; ++a)
            for (int b = 0; b <= cap_[1]; ++b) {
                const double w = weights_[gi][size_t(at(a, b))];
                const int c = before - a - b;
                if (w == 0 || c < 0) continue;
                for (int x = 0; x <= n && a + x <= cap_[0]; ++x)
                    for (int y = 0; x + y <= n && b + y <= cap_[1]; ++y) {
                        const int z = n - x - y;
                        if (c + z > cap_[2] || !Allows(grp.mask, x, y, z)) continue;
                        // Several splits can lead to the same cell, so their ways add up.
                        weights_[gi + 1][size_t(at(a + x, b + y))] += w * Ways(n, x, y, z);
                    }
            }
        before += n;
    }
    const Group& last = groups_.back();
    const int n = int(last.kinds.size());
    const std::vector<double>& prior = weights_.back();
    for (int a = 0; a <= cap_[0]; ++a)
        for (int b = 0; b <= cap_[1]; ++b) {
            const double w = prior[size_t(at(a, b))];
            // The last group must fill each hand, so for each cell there is just one split left to
            // test.
            const int x = cap_[0] - a, y = cap_[1] - b, z = n - x - y;
            if (w == 0 || x < 0 || y < 0 || z < 0 || before - a - b + z != cap_[2] || !Allows(last.mask, x, y, z)) continue;
            total_ += w * Ways(n, x, y, z);
            // Stores running totals for a binary search in draw. Weights 6 and 2 are kept as 6 and
            // 8, so a value of 6.5 falls to the second.
            lastSplit_.emplace_back(total_, at(a, b));
        }
    possible_ = total_ > 0;
}

void DealSampler::draw(SampleRandom& random, PerPlayer<KindTable>& hands) const {
    // The known cards are always dealt; when no deal is possible they are all the caller gets.
    hands = fixed_;
    if (!possible_ || groups_.empty()) return;
    std::array<CardKind, 80> cards = kNoCards;
    // Hands the group's cards out, x and y to the first two others and the rest to the third.
    auto handOut = [&](const Group& grp, int x, int y) {
        const int n = int(grp.kinds.size());
        std::copy(grp.kinds.begin(), grp.kinds.end(), cards.begin());
        // A shuffle that stops after the first x + y places: those are random picks, and what
        // remains goes to the third whatever its order. The last card has nothing left to be
        // swapped with.
        for (int j = 0; j < x + y && j < n - 1; ++j) std::swap(cards[size_t(j)], cards[size_t(j + int(random.below(uint32_t(n - j))))]);
        for (int j = 0; j < n; ++j) {
            const size_t owner = j < x ? 0 : j < x + y ? 1 : 2;
            ++hands[others_[owner]][cards[size_t(j)]];
        }
    };

    const double r = random.uniform() * total_;
    auto pick = std::upper_bound(lastSplit_.begin(), lastSplit_.end(), r,
                                 [](double v, const std::pair<double, int>& e) { return v < e.first; });
    // Guards against rounding that leaves r at the total, past the last entry.
    if (pick == lastSplit_.end()) --pick;
    // Undoes the cell index, a * (cap_[1] + 1) + b. From here a and b are the cards the first two
    // get from the groups not yet handed out.
    int a = pick->second / (cap_[1] + 1), b = pick->second % (cap_[1] + 1);
    handOut(groups_.back(), cap_[0] - a, cap_[1] - b);

    for (size_t gi = groups_.size() - 1; gi-- > 0;) {
        const Group& grp = groups_[gi];
        const int n = int(grp.kinds.size());
        const std::vector<double>& prior = weights_[gi];
        // The terms below are the ones the constructor added into this cell. The third's room
        // needs no new test, because a cell has weight only if its share fitted.
        const double goal = random.uniform() * weights_[gi + 1][size_t(at(a, b))];
        double sum = 0;
        int chosenX = 0, chosenY = 0;
        bool found = false;
        for (int x = 0; x <= n && x <= a && !found; ++x)
            for (int y = 0; x + y <= n && y <= b; ++y) {
                const int z = n - x - y;
                if (!Allows(grp.mask, x, y, z)) continue;
                const double w = prior[size_t(at(a - x, b - y))];
                if (w == 0) continue;
                sum += w * Ways(n, x, y, z);
                chosenX = x, chosenY = y;  // the last that fits, should rounding leave goal above the sum
                if (goal < sum) {
                    found = true;
                    break;
                }
            }
        handOut(grp, chosenX, chosenY);
        // Moves to the cell before this group. At the first group only cell (0, 0) has weight, so
        // both end at 0.
        a -= chosenX;
        b -= chosenY;
    }
}

}  // namespace corvella
