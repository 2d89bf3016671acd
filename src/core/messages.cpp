#include "core/messages.h"

#include <stdexcept>

#include <initializer_list>

#include "core/program.h"
#include "ui/game_screens.h"

namespace corvella {

static const char* const CRLF = "\r\n";
// The title of every box the game shows.
static const char* const kTitle = "Corvella";

std::string WithLeadingBlank(long long n) {
    // A negative number shows its minus sign in place of the blank.
    return n < 0 ? std::to_string(n) : " " + std::to_string(n);
}

// Joins the parts with a line break between them and none after the last: "a" and "b" give
// "a\r\nb".
static std::string lines(std::initializer_list<std::string> parts) {
    std::string s;
    for (const std::string& part : parts) {
        // The test is on the text so far, not on the position, so empty parts at the front add no
        // break while a later empty part leaves a blank line.
        if (!s.empty()) s += CRLF;
        s += part;
    }
    return s;
}

// Reads the state as it stands at the call, so the dealer, hand number or player file a notice
// names must be set before it is asked for.
std::string MessageText(const Program& p, Msg number) {
    const GameState& g = p.g;
    // Without a default label a compiler can warn of a notice that has no text; a number outside
    // the list drops to the empty string below.
    switch (number) {
        case Msg::HigherRank: return "Play a higher ranked card.";
        case Msg::LeadSuit: return "Play a card in the lead suit.";
        case Msg::Trump: return "Play a trump card.";
        case Msg::HigherTrump: return "Play higher rank of trump.";
        case Msg::DealerHasNoMarriage:
            return lines({"Player " + WithLeadingBlank(g.Dealer) + " has no Marriage.", "Dealing a new hand!"});
        case Msg::BidWithoutMarriage: return "You cannot Bid without a Marriage!";
        case Msg::BidDefaulted: return "The Bid has defaulted to Player " + WithLeadingBlank(g.Dealer);
        case Msg::GameTied: return lines({"Game is a tie. Click on Next Hand", "to finish."});
        case Msg::TournamentGameComplete: return "Your Tournament Game is Complete.";
        case Msg::ClickPlayerName: return "Click on a Players Name.";
        case Msg::ClickTournamentName: return "Click on a Tournament Name.";
        case Msg::TournamentExists: return "Tournament already exists.";
        case Msg::NumberOfHandsFirst: return lines({"Specify the Number of Hands to", "create a Tournament Name!"});
        case Msg::TournamentNotCreated: return lines({"Cannot Delete a Tournament", "which has not been created."});
        case Msg::SelectTournamentFirst: return "First select a Tournament name.";
        case Msg::CreateTournamentFirst: return lines({"Create a Tournament first,", "then add players."});
        case Msg::TournamentPlayerExists: return "Tournament Player already exists.";
        case Msg::SelectTournamentAndPlayer: return lines({"You must select both Tournament", "and Player Names."});
        case Msg::PlayerNotInTournament: return lines({"Player is not associated with", "the selected Tournament."});
        case Msg::TournamentAlreadyCompleted: return lines({"You have already completed", "your Tournament."});
        // HandNumber 0 with 12 TournamentHands announces hand 1 of 12, one past the stored number.
        case Msg::BeginningHand:
            return "Beginning Hand " + WithLeadingBlank(g.HandNumber + 1) + " of " +
                   WithLeadingBlank(g.TournamentHands);
        case Msg::TournamentHandSaved: return "Saving your Tournament: " + g.TournamentPlayerFile;
        case Msg::InvalidPlayerName: return lines({"Invalid Player Name.", "Re-enter the Name."});
        case Msg::NoTournamentPlayers: return lines({"No Players for this Tournament, ", "or no Player Selected."});
        case Msg::SelectGame: return "Select a Game.";
        case Msg::ClickGame: return "Click on a Game.";
        case Msg::HowToPrintPlayer:
            return lines({"1.  Click on a Players Name,", "2.  Click the Load Button.", "3.  Click the Print Menu."});
        case Msg::InvalidFileExtension: return "Invalid File Extension.";
        case Msg::ScreenResolution:
            return lines({"Corvella requires a Screen", "Resolution of 1024x768, or", "800x600."});
        case Msg::None: return "";
    }
    return "";
}

// The names in the delete questions are taken from captions, which must still hold the user's
// choice when the question is put.
std::string ConfirmationText(const Program& p, Ask key) {
    const ui::FrmGameScreen& gs = p.frmGameScreen;
    switch (key) {
        case Ask::Exit: return "Are you sure you want to quit?";
        case Ask::GameWon13: return lines({"Players 1 and 3 Win! ", "Do you want to save", "the Score Pad?"});
        case Ask::GameWon24: return lines({"Players 2 and 4 Win!", "Play another game?"});
        case Ask::DeleteFile: return "Delete Player " + gs.txtPlayersNames.caption + "?";
        case Ask::DeleteTournament:
            // The joined lines end without a break, so one is added here, with a second newline to
            // set the question apart.
            return lines({"If you delete this Tournament,", "all associated Players will", "also be removed."}) +
                   "\r\n\n" + "Delete " + gs.txtTournamentName.caption + "?";
        case Ask::DeleteThisGame: return "Delete " + gs.txtRegularGame.caption + "?";
        case Ask::LoseScorePadData:
            return lines({"If you choose to View a New Score", "Pad, any data present, will be lost.",
                          "Do you wish to continue?"});
    }
    // An unknown key throws, unlike an unknown notice, so no question without words is put to the
    // user.
    throw std::logic_error("unknown confirmation");
}

void ShowMessage(Program& p, Msg number) {
    Warn(p, MessageText(p, number), platform::Icon::Information);
}

void AskConfirmation(Program& p, i16& answer, Ask key) {
    // A replay stops before the end of the hand, the only place the play asks.
    if (p.replaying) throw std::logic_error("a question while a hand is played again");
    const auto icon = key == Ask::LoseScorePadData ? platform::Icon::Stop : platform::Icon::Question;
    answer = p.os.dialogs.messageBox(ConfirmationText(p, key), kTitle, icon, platform::Buttons::YesNo);
    if (answer != platform::AnswerYes) answer = platform::AnswerNo;
    p.checkEnded();
}

// If the program ends while the question is up, ProgramEnded passes through and the caller gets no
// result, not false.
bool Confirm(Program& p, Ask key) {
    i16 answer = 0;
    AskConfirmation(p, answer, key);
    return answer == platform::AnswerYes;
}

void Warn(Program& p, const std::string& text, platform::Icon icon) {
    if (p.replaying) return;  // seen when the hand was played
    p.os.dialogs.messageBox(text, kTitle, icon, platform::Buttons::Ok);
    p.checkEnded();
}

int16_t AskOwnQuestion(Program& p, const std::string& text, platform::Buttons buttons) {
    if (p.replaying) throw std::logic_error("a question while a hand is played again");
    const int16_t answer = p.os.dialogs.messageBox(text, kTitle, platform::Icon::Question, buttons);
    p.checkEnded();
    return answer;
}

}  // namespace corvella
