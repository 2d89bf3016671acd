#include "core/messages.h"

#include <stdexcept>

#include <initializer_list>

#include "core/program.h"
#include "ui/game_screens.h"

namespace corvella {

static const char* const CRLF = "\r\n";

std::string WithLeadingBlank(long long n) {
    // A negative number shows its minus sign in place of the blank.
    return n < 0 ? std::to_string(n) : " " + std::to_string(n);
}

static std::string lines(std::initializer_list<std::string> parts) {
    std::string s;
    for (const std::string& part : parts) {
        if (!s.empty()) s += CRLF;
        s += part;
    }
    return s;
}

std::string MessageText(const Program& p, int number) {
    const GameState& g = p.g;
    switch (number) {
        case 1: return "Play a higher ranked card.";
        case 2: return "Play a card in the lead suit.";
        case 3: return "Play a trump card.";
        case 4: return "Play higher rank of trump.";
        case 6: return lines({"Player " + WithLeadingBlank(g.Dealer) + " has no Marriage.", "Dealing a new hand!"});
        case 8: return "You cannot Bid without a Marriage!";
        case 9: return "The Bid has defaulted to Player " + WithLeadingBlank(g.Dealer);
        case 13: return lines({"Game is a tie. Click on Next Hand", "to finish."});
        case 14: return "Your Tournament Game is Complete.";
        case 16: return "Click on a Players Name.";
        case 17: return "Click on a Tournament Name.";
        case 18: return "Tournament already exists.";
        case 19: return lines({"Specify the Number of Hands to", "create a Tournament Name!"});
        case 20: return lines({"Cannot Delete a Tournament", "which has not been created."});
        case 21: return "First select a Tournament name.";
        case 22: return lines({"Create a Tournament first,", "then add players."});
        case 23: return "Tournament Player already exists.";
        case 24: return lines({"You must select both Tournament", "and Player Names."});
        case 25: return lines({"Player is not associated with", "the selected Tournament."});
        case 26: return lines({"You have already completed", "your Tournament."});
        case 27:
            return "Beginning Hand " + WithLeadingBlank(g.HandNumber + 1) + " of " +
                   WithLeadingBlank(g.TournamentHands);
        case 28: return "Saving your Tournament: " + g.TournamentPlayerFile;
        case 29: return lines({"Invalid Player Name.", "Re-enter the Name."});
        case 30: return lines({"No Players for this Tournament, ", "or no Player Selected."});
        case 32: return "Select a Game.";
        case 33: return "Click on a Game.";
        case 34: return lines({"1.  Click on a Players Name,", "2.  Click the Load Button.", "3.  Click the Print Menu."});
        case 35: return "Invalid File Extension.";
        case 99: return lines({"Corvella requires a Screen", "Resolution of 1024x768, or", "800x600."});
        default: return "";
    }
}

std::string ConfirmationText(const Program& p, Ask key) {
    const ui::FrmGameScreen& gs = p.frmGameScreen;
    switch (key) {
        case Ask::Exit: return "Are you sure you want to quit?";
        case Ask::GameWon13: return lines({"Players 1 and 3 Win! ", "Do you want to save", "the Score Pad?"});
        case Ask::GameWon24: return lines({"Players 2 and 4 Win!", "Play another game?"});
        case Ask::DeleteFile: return "Delete Player " + gs.txtPlayersNames.caption + "?";
        case Ask::DeleteTournament:
            return lines({"If you delete this Tournament,", "all associated Players will", "also be removed."}) +
                   "\r\n\n" + "Delete " + gs.txtTournamentName.caption + "?";
        case Ask::DeleteThisGame: return "Delete " + gs.txtRegularGame.caption + "?";
        case Ask::LoseScorePadData:
            return lines({"If you choose to View a New Score", "Pad, any data present, will be lost.",
                          "Do you wish to continue?"});
    }
    throw std::logic_error("unknown confirmation");
}

void ShowMessage(Program& p, int number) {
    p.os.dialogs.messageBox(MessageText(p, number), "Corvella", platform::Icon::Information,
                            platform::Buttons::Ok);
    p.checkEnded();
}

void AskConfirmation(Program& p, i16& answer, Ask key) {
    const auto icon = key == Ask::LoseScorePadData ? platform::Icon::Stop : platform::Icon::Question;
    answer = p.os.dialogs.messageBox(ConfirmationText(p, key), "Corvella", icon, platform::Buttons::YesNo);
    if (answer != platform::AnswerYes) answer = platform::AnswerNo;
    p.checkEnded();
}

bool Confirm(Program& p, Ask key) {
    i16 answer = 0;
    AskConfirmation(p, answer, key);
    return answer == platform::AnswerYes;
}

}  // namespace corvella
