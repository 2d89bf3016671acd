// The statistics across regular games: counted from each hand's result, kept in their file
// (history/statistics_file.h), shown in their window.
#pragma once

#include <vector>

#include "core/hand_log.h"
#include "history/statistics_file.h"
#include "ui/statistics_window.h"

namespace corvella {

class Program;

// One hand, from its result.
void CountHand(Statistics& s, const HandResult& hand);
// One finished game, from its hands' results: the winner and its totals hand by hand.
void CountGame(Statistics& s, const std::vector<HandResult>& hands);

// The program's figures (Program::statistics), made at their first use.
KeptStatistics& StatisticsOf(Program& p);

// Read at their first use. A damaged file is set aside under the next free name
// (Statistics.damaged, Statistics.damaged.2 ...), with a message, and the figures start
// afresh; the game goes on either way.
void EnsureStatisticsLoaded(Program& p);
// The file is read again and what this run changed since it last read it is added to
// what it holds (another copy's hands are kept); a failure is said once a run. false when
// not written.
bool SaveStatistics(Program& p);

// The program's figures after a regular hand is scored, and after its game is decided.
void CountHandInStatistics(Program& p, const HandResult& hand);
void CountGameInStatistics(Program& p);
// A Replay of hand `handNumber`: the figures go back to what they were before it counted.
void TakeBackLastHand(Program& p, int handNumber);

// The window's table and charts.
void FillStatisticsWindow(ui::FrmStatistics& f, const Statistics& s);
void OpenStatistics(Program& p);
// "Reset Statistics", after its question.
void ResetStatisticsClick(Program& p);

}  // namespace corvella
