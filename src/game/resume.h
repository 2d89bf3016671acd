// A hand left unfinished (storage/unfinished_hand.h) goes on from where it was left.
#pragma once

namespace corvella {

class Program;

// With the game it belongs to on the pad: the program as the hand began (its deal, its
// dealer, the computers' cursors and the options that steer them as they were then), then
// the hand played again from its log up to its last action, quietly, so that the table
// waits for what came next. Without a record that fits (none, another hand's, another
// deal's), the next hand is dealt as StartNewHand deals it. A tournament's record goes on
// being kept.
void ResumeUnfinishedHand(Program& p);

}  // namespace corvella
