// What several screens share: the status bars and the row of the human's cards.
#pragma once

#include <string>

namespace corvella {

class Program;

// Game type, game-over points and totals (or tournament progress) on the bid,
// meld and play screens.
void UpdateStatusBars(Program& p);
// A passing word on the status bars of the same screens.
void ShowStatusNote(Program& p, const std::string& text);
// x of the first of the human's 20 cards: (width - 641) / 2, a half going to the even neighbour.
int HandOriginX(int fullScreenWidth);

}  // namespace corvella
