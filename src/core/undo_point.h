// What Undo puts back when Player 1 takes back a card: the game, the computer players'
// memory and the random generator as they were while the game waited for that card, and
// the play screen as it showed them then. Data only; taken and restored in play/undo.
#pragma once

#include <string>

#include "core/computer_memory.h"
#include "core/game_state.h"
#include "ui/controls.h"

namespace corvella {

struct UndoPoint {
    GameState g;
    ComputerMemory computer;
    std::string random;
    ui::ControlsState playScreen;
};

}  // namespace corvella
