// Plays whole hands through the same handlers the controls call, with Player 1
// driven by a simple legal policy: what a user does, without a display.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "fakes/fake_platform.h"

namespace corvella::fake {

struct HandDriver {
    explicit HandDriver(TestProgram& t, uint64_t seed = 1) : HandDriver(t.p(), seed) {}
    // Any program, also one on the real front end (the benchmarks of the waits).
    explicit HandDriver(Program& p, uint64_t seed = 1) : program(p), state(seed * 2654435761u + 1) {}
    Program& program;
    uint64_t state;
    // Player 1 bids (when he holds a marriage and the bid is low) instead of always passing.
    bool humanBids = true;
    // Runs after every click that completed a trick (and after the opening cards).
    std::function<void()> afterTrick;

    // A click on a control, through the handler boundary as the front end makes it.
    void click(const std::function<void()>& handler);
    // From the human's first bid turn until trump is named and the meld screen can
    // be opened. false when the bid screen offers nothing to do.
    bool bid();
    void meld();
    // The tricks left of the hand; false if a click was refused or the hand did not end.
    bool play();
    // bid, meld and play; false when any of them could not go on.
    bool playHand();
    // After a hand: Next Hand, or a new game when the last one is over.
    bool nextHand();
    // Slots of Player 1's cards that the rules allow now.
    std::vector<int> legalSlots() const;
    int pick(int n);
};

// A regular game begun at start-up from seeded deals, Player 1 on the driver's legal
// policy, no sound device unless `sound`: what the benchmarks and the long tests play.
// `checked` false skips the consistency check after every trick, as a program without a
// listener does (the benchmarks time the game as it ships).
struct SeededGame {
    explicit SeededGame(uint64_t seed, bool sound = false, bool checked = true);
    TestProgram t;
    HandDriver d;
    Program& p() { return t.p(); }
    // The fakes keep a record of every call; a long run must not grow it.
    void forget();
    // A whole hand and Next Hand (or a new game), the records forgotten; false when the
    // hand could not be played.
    bool playOneHand();
    // Plays `hands` hands (fewer when one cannot be played), calling `turn` at every wait
    // of the play timer between cards with the player the trick waits for (none for none).
    void playWatchingTurns(int hands, const std::function<void(std::optional<Player> player)>& turn);
};

// On the game selection screen, as a user clicks: tournament `name` ("Cup.10") created;
// `player` added to an existing tournament and his first hand begun.
void CreateTournament(TestProgram& t, const std::string& name);
void BeginTournamentPlayer(TestProgram& t, const std::string& name, const std::string& player);

}  // namespace corvella::fake
