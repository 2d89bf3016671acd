// Every numbered notice and keyed yes/no question, with their fixed texts.
#pragma once

#include <string>

#include "core/types.h"
#include "platform/platform.h"

namespace corvella {

class Program;

// A number written as display conversions write a non-negative number: " 3".
std::string WithLeadingBlank(long long n);

// The numbered notices, each with its number in the rules.
enum class Msg : uint8_t {
    None = 0,  // no notice: what FollowRuleBroken says of a card that may be played
    HigherRank = 1,
    LeadSuit = 2,
    Trump = 3,
    HigherTrump = 4,
    DealerHasNoMarriage = 6,
    BidWithoutMarriage = 8,
    BidDefaulted = 9,
    GameTied = 13,
    TournamentGameComplete = 14,
    ClickPlayerName = 16,
    ClickTournamentName = 17,
    TournamentExists = 18,
    NumberOfHandsFirst = 19,
    TournamentNotCreated = 20,
    SelectTournamentFirst = 21,
    CreateTournamentFirst = 22,
    TournamentPlayerExists = 23,
    SelectTournamentAndPlayer = 24,
    PlayerNotInTournament = 25,
    TournamentAlreadyCompleted = 26,
    BeginningHand = 27,
    TournamentHandSaved = 28,
    InvalidPlayerName = 29,
    NoTournamentPlayers = 30,
    SelectGame = 32,
    ClickGame = 33,
    HowToPrintPlayer = 34,
    InvalidFileExtension = 35,
    ScreenResolution = 99,
};

// The keyed yes/no questions; the rules know them by the names in the comments.
enum class Ask {
    Exit,              // "Exit"
    GameWon13,         // "GameWon13"
    GameWon24,         // "GameWon24"
    DeleteFile,        // "DeleteFile": a tournament player
    DeleteTournament,  // "DeleteTournament"
    DeleteThisGame,    // "Delete this Game"
    LoseScorePadData,  // "LoseScorePadData"
};

// "" for a number that names no notice.
std::string MessageText(const Program& p, Msg number);
std::string ConfirmationText(const Program& p, Ask key);

void ShowMessage(Program& p, Msg number);
// answer receives 6 (Yes) or 7 (No).
void AskConfirmation(Program& p, i16& answer, Ask key);
// Convenience: true on Yes.
bool Confirm(Program& p, Ask key);

// Our own texts, beyond the rules' notices (a file that cannot be read or written, a full
// score pad ...), with OK under the game's title; Information for what is no fault. Like
// every box, it returns into game code only while the program runs.
void Warn(Program& p, const std::string& text, platform::Icon icon = platform::Icon::Exclamation);
// Our own questions: AnswerYes, AnswerNo or (YesNoCancel) AnswerCancel.
int16_t AskOwnQuestion(Program& p, const std::string& text, platform::Buttons buttons = platform::Buttons::YesNo);

}  // namespace corvella
