// Deals of the cards a seat cannot see, drawn so that everything it knows holds: its own
// hand, the meld cards in their owners' hands, every shown void and missing card, and each
// hand's exact size. Every deal that fits is equally likely in the sampler's own measure:
// every unseen copy of a kind counts as a card of its own, a meld card as one fixed card
// (over the physical cards the weights differ a little where a kind is partly shown).
// A draw may give a player meld he did not lay out; drawAsShown gives one on which none
// does: a draw that fits, else one brought to fit by exchanging hidden cards between the
// other players.
#pragma once

#include <array>
#include <vector>

#include "knowledge/knowledge.h"
#include "knowledge/random.h"

namespace corvella {

class DealSampler {
public:
    explicit DealSampler(const SeatKnowledge& k);

    // Some deal fits what the seat knows.
    bool possible() const { return possible_; }
    // How many deals fit, every copy told apart (exact while it stays below 2^53).
    double deals() const { return possible_ ? total_ : 0; }
    // One deal: every player's hand now, as copies per kind (the seat's own as it is).
    // Call only when possible().
    void draw(SampleRandom& random, PerPlayer<KindTable>& hands) const;
    // A draw on which every other player's hand as dealt makes exactly the meld he laid out.
    // Up to `tries` draws; failing those, the last is mended by exchanges of hidden cards
    // that never make more hands wrong, and then mixed by exchanges that keep every hand
    // right (each equally likely: a walk whose every step can be taken back as likely).
    // False when it could not be mended (`hands` then holds a deal that fits all else).
    bool drawAsShown(SampleRandom& random, PerPlayer<KindTable>& hands, int tries = 1) const;

private:
    // The unseen cards that the same players may hold, as one list of kinds.
    struct Group {
        unsigned mask = 0;  // bit i: others_[i] may hold them
        std::vector<CardKind> kinds;
    };
    // Cards given so far to others_[0] and others_[1]: the index of a table of weights.
    int at(int a, int b) const { return a * (cap_[1] + 1) + b; }

    std::array<Player, 3> others_{Player2, Player3, Player4};
    bool asShown(Player q, const PerPlayer<KindTable>& hands) const;
    // Exchanges one hidden card of two other players, if each may hold the other's; whether
    // it was made. Undone by the same call with `undo`.
    struct Exchange {
        Player a = Player2, b = Player3;
        CardKind fromA = AllKinds[0], fromB = AllKinds[0];
    };
    bool exchange(SampleRandom& random, PerPlayer<KindTable>& hands, Exchange& e) const;
    // The same, the first card one of the hidden cards that makes meld `a` did not lay out.
    bool mend(SampleRandom& random, PerPlayer<KindTable>& hands, Player a, Exchange& e) const;

    PerPlayer<KindTable> shown_{}, played_{};
    PerPlayer<KindSet> cannotHold_{};
    int trumpBase_ = -1;
    std::array<int, 3> cap_{};
    PerPlayer<KindTable> fixed_{};
    std::vector<Group> groups_;  // the one all three may hold comes last
    // weights_[i][at(a, b)]: the deals of groups 0..i-1 that give others_[0] a cards and
    // others_[1] b cards (and others_[2] the rest), each copy told apart.
    std::vector<std::vector<double>> weights_;
    // The last group's choice of what the others held before it, as a running sum.
    std::vector<std::pair<double, int>> lastSplit_;
    double total_ = 0;
    bool possible_ = false;
};

}  // namespace corvella
