// The hand in play played again from its start and its log, through the same procedures
// and onto the same screens, quietly: what Undo goes back with, and what a hand left in
// the middle goes on from. (The rules' Replay, which deals a finished hand's cards again for
// a new play, is play/play_flow.h's ReplayClick.)
#pragma once

#include <cstddef>

namespace corvella {

class Program;
struct HandLog;

struct ReplayOutcome {
    // How many of the log's actions came again as the log has them.
    size_t matched = 0;
    // Every action before the one asked for came again; false when the procedures did
    // otherwise (an option or a fair computer's switch changed since) or the log asked for
    // a step the table did not offer: the hand then stands where that happened.
    bool faithful = false;
};

// Puts the program back at `p.log.start` (its game state, with this run's environment, the
// computers' memory, the random generator, the fair computers' generator), shows the deal as
// the hand began (or, for a Replay's play, starts the play), and plays the hand again with
// `p.replaying` on: the computers decide through their own procedures, and Player 1's
// actions and steps (his bids, calls and trump, Meld Screen, Play Screen, his cards) are
// fed from `log` through the handlers his clicks reach, until every action before `upTo`
// has come again. The program then waits for Player 1's next action, as it did when it
// was taken; `p.log.hand` holds what was played again. The options in force are the
// current ones again once it is over. `log` must not be `p.log.hand` itself (pass a copy).
ReplayOutcome ReplayHand(Program& p, const HandLog& log, size_t upTo);

}  // namespace corvella
