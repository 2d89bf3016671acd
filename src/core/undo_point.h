// What Undo puts back when Player 1 takes back a card: the game, the computer players'
// memory and the random generator as they were while the game waited for that card, and
// the play screen as it showed them then. Data only; taken and restored in play/undo.
#pragma once

#include <string>
#include <vector>

#include "core/computer_memory.h"
#include "core/game_state.h"
#include "ui/controls.h"

namespace corvella {

struct UndoPoint {
    HandState hand;
    TrickState trick;
    ComputerMemory computer;
    std::string random;
    ui::ControlsState playScreen;
};

// Player 1's turns of the hand in play, the latest last. A point taken back or left by
// the last hand is written over by the next rather than freed, so that keeping one costs
// copies and, once the first hand has been played, no allocations.
class UndoPoints {
public:
    // The place of a new latest point, holding whatever an old one left there.
    UndoPoint& push() {
        if (depth_ == points_.size()) points_.emplace_back();
        return points_[depth_++];
    }
    UndoPoint& top() { return points_.at(depth_ - 1); }
    void pop() {
        if (depth_ > 0) --depth_;
    }
    void clear() { depth_ = 0; }
    bool empty() const { return depth_ == 0; }
    size_t size() const { return depth_; }

private:
    std::vector<UndoPoint> points_;
    size_t depth_ = 0;
};

}  // namespace corvella
