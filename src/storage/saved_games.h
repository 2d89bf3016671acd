// Saved regular games: Save Game, Open Saved Game, Delete Game, and the players list
// that loads a saved or tournament player's score pad for viewing.
#pragma once

#include <optional>
#include <string>

#include "core/flow.h"
#include "core/types.h"

namespace corvella {

class Program;
struct ScorePadFile;

// Writes the score pad: a regular game through the save dialog into the saved games'
// folder, a tournament game into its player's file. Nothing without a game.
void SaveGame(Program& p);
// "Open Saved Game": the chosen game's score pad, hand count, totals and dealer, then
// a new hand by the next dealer.
void OpenSavedGame(Program& p);
// What Open Saved Game does once its file is read and the game in progress may go:
// the file's pad, hand count, totals and dealer, then `next`: a new hand by the next
// dealer, or the hand left unfinished going on.
void GoOnFromFile(Program& p, const ScorePadFile& file, FlowStep next = FlowStep::NextHand);
// A regular game's file as Save Game writes it: `dealer`, then the score pad's hands.
std::string RegularGameFileText(const Program& p, i16 dealer);
// "Delete Game".
void DeleteSavedGame(Program& p);

// The score pad's "View a Score Pad" items: the players list for saved regular games
// (regular = true) or for tournament players.
void ViewScorePad(Program& p, bool regular);
// "Load" on the players list.
void LoadPlayersScorePad(Program& p);

// The file a name from the save dialog stands for: in `folder`, ".CVL" added when the
// name lacks it. nullopt, with the reason in `why`, when the name would reach outside
// the folder or is not a name a file can have.
std::optional<std::string> SavedGamePath(const std::string& folder, const std::string& chosen, std::string& why);

void WireSavedGames(Program& p);

}  // namespace corvella
