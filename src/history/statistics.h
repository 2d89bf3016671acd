// The statistics across regular games: counted from each hand's score pad row, kept in
// their file (core/statistics.h), shown in their window.
#pragma once

#include "core/score_pad_record.h"
#include "core/statistics.h"
#include "ui/controls.h"
#include "ui/statistics_window.h"

namespace corvella {

class Program;

// One hand, from its score pad row.
void CountHand(Statistics& s, const ScorePadRow& row);
// One finished game, from the score pad's filled rows: the winner and its totals hand by hand.
void CountGame(Statistics& s, const ui::Grid& pad);

// Read at their first use. A damaged file is set aside under the next free name
// (Statistics.damaged, Statistics.damaged.2 ...), with a message, and the figures start
// afresh; the game goes on either way.
void EnsureStatisticsLoaded(Program& p);
// The file is read again and what this run changed since it last read it is added to
// what it holds (another copy's hands are kept); a failure is said once a run. false when
// not written.
bool SaveStatistics(Program& p);

// The program's figures after a regular hand is scored, and after its game is decided.
void CountHandInStatistics(Program& p, const ScorePadRow& row);
void CountGameInStatistics(Program& p);
// A Replay of hand `handNumber`: the figures go back to what they were before it counted.
void TakeBackLastHand(Program& p, int handNumber);

// The window's table and charts.
void FillStatisticsWindow(ui::FrmStatistics& f, const Statistics& s);
void OpenStatistics(Program& p);
// "Reset Statistics", after its question.
void ResetStatisticsClick(Program& p);

}  // namespace corvella
