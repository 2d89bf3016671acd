// The columns of the game's grids, by name.
#pragma once

namespace corvella::ui {

// The score pad's columns: the hand number, Players 1 and 3 left to right, Players 2 and 4
// mirrored from their game total outwards; 1 and 9 are spacers.
namespace PadColumn {
inline constexpr int HandNo = 0;
inline constexpr int TricksWon13 = 2, Bid13 = 3, Meld13 = 4, Points13 = 5, SetBid13 = 6, SubTotal13 = 7,
                     GameTotal13 = 8;
inline constexpr int GameTotal24 = 10, SubTotal24 = 11, SetBid24 = 12, Points24 = 13, Meld24 = 14, Bid24 = 15,
                     TricksWon24 = 16;
}  // namespace PadColumn
inline constexpr int kScorePadColumns = 17;

// A table of the four players' figures for the hand (the play screen's statistics grid,
// the hand review's): row n is Player n, under a heading row.
namespace FigureColumn {
inline constexpr int Meld = 1, Tricks = 2, Points = 3;
}  // namespace FigureColumn

}  // namespace corvella::ui
