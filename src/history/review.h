// The Hand Review window: a recorded hand shown step by step, the deal and bidding first,
// then each trick as the play screen showed it.
#pragma once

#include "history/hand_record.h"
#include "ui/hand_review.h"

namespace corvella {

class Program;

// The window as it shows hand `r` at `step` (0 the deal, 1..20 after that trick);
// `earlier` and `later` say whether other recorded hands lie before and after it.
void FillHandReview(ui::FrmHandReview& f, const HandRecord& r, int step, bool earlier, bool later);
// Opens the review at the recorded hand `handNumber`, or at the last one recorded (0);
// says so when no hand of the game in progress has been recorded.
void OpenHandReview(Program& p, int handNumber = 0);
// The buttons and keys: a step to `step`, to the recorded hand before (-1) or after (1).
void ShowReviewStep(Program& p, int step);
void ShowReviewHand(Program& p, int direction);

// What became of the contract and of the defenders' meld ("Players 1 && 3 made their bid
// of 65 and score 67."), from the hand's row; "" before the hand was scored.
std::string HandResultText(const HandRecord& r);

}  // namespace corvella
