// Every numbered notice and keyed yes/no question, with their fixed texts.
#pragma once

#include <string>

#include "core/types.h"

namespace corvella {

class Program;

// A number written as display conversions write a non-negative number: " 3".
std::string WithLeadingBlank(long long n);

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

std::string MessageText(const Program& p, int number);
std::string ConfirmationText(const Program& p, Ask key);

void ShowMessage(Program& p, int number);
// answer receives 6 (Yes) or 7 (No).
void AskConfirmation(Program& p, i16& answer, Ask key);
// Convenience: true on Yes.
bool Confirm(Program& p, Ask key);

}  // namespace corvella
