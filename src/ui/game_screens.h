// The windows outside a hand: title, About, game selection and options.
#pragma once

#include "ui/common_menus.h"
#include "ui/controls.h"

namespace corvella::ui {

// The Form base is complete before the members are built, so each control can be handed *this; the
// constructor body runs last and can set them all.
struct FrmCVLTitle : Form {
    FrmCVLTitle();
    Image imgTitle{*this, nullptr, "imgTitle"};
    Timer Timer1{"Timer1", 3000};
};

// The constructor supplies all the text and the picture, so this window needs no values filled in
// before it is shown.
struct FrmAboutCorvella : Form {
    FrmAboutCorvella();
    Image imgAbout{*this, nullptr, "imgAbout"};
    Label lblName{*this, nullptr, "lblName"};
    Label lblSubtitle{*this, nullptr, "lblSubtitle"};
    Button cmdOK{*this, nullptr, "cmdOK"};
};

struct FrmGameScreen : Form {
    FrmGameScreen();

    Frame fraRegular{*this, nullptr, "fraRegular"};
    // The second argument is the parent, and nullptr puts a control directly on the form. Members
    // are built in declaration order, so a frame declared ahead of its contents already exists
    // when they receive its address; keep that order when adding controls.
    Frame fraGameTotal{*this, &fraRegular, "fraGameTotal"};
    SpinButton spinGameOver{*this, &fraGameTotal, "spinGameOver"};
    Panel panelGameOver{*this, &fraGameTotal, "panelGameOver"};
    Frame fraSavedGames{*this, &fraRegular, "fraSavedGames"};
    TextBox txtRegularGame{*this, &fraSavedGames, "txtRegularGame"};
    FileList filRegularGame{*this, &fraSavedGames, "filRegularGame"};
    Button cmdDeleteRegularGame{*this, &fraSavedGames, "cmdDeleteRegularGame"};
    Button cmdOpenRegularGame{*this, &fraSavedGames, "cmdOpenRegularGame"};
    Button cmdStartRegularGame{*this, &fraRegular, "cmdStartRegularGame"};

    Frame fraTournament{*this, nullptr, "fraTournament"};
    Frame fraNumberOfHands{*this, &fraTournament, "fraNumberOfHands"};
    SpinButton spinNumberOfHands{*this, &fraNumberOfHands, "spinNumberOfHands"};
    Panel panelNumberOfHands{*this, &fraNumberOfHands, "panelNumberOfHands"};
    ProgressBar ProgressBar1{*this, &fraNumberOfHands, "ProgressBar1"};
    Frame fraTournaments{*this, &fraTournament, "fraTournaments"};
    TextBox txtTournamentName{*this, &fraTournaments, "txtTournamentName"};
    FileList filTournamentName{*this, &fraTournaments, "filTournamentName"};
    Button cmdCreateTournament{*this, &fraTournaments, "cmdCreateTournament"};
    Button cmdDeleteTournament{*this, &fraTournaments, "cmdDeleteTournament"};
    Frame fraPlayers{*this, &fraTournament, "fraPlayers"};
    TextBox txtPlayersNames{*this, &fraPlayers, "txtPlayersNames"};
    FileList filPlayersNames{*this, &fraPlayers, "filPlayersNames"};
    Button cmdAddPlayer{*this, &fraPlayers, "cmdAddPlayer"};
    Button cmdDeletePlayer{*this, &fraPlayers, "cmdDeletePlayer"};
    Button cmdStart{*this, &fraTournament, "cmdStart"};
    MenuItem& mnuClose() { return menu(mnuClose_, "mnuClose"); }
    MenuItem& mnuTournamentResults() { return menu(mnuTournamentResults_, "mnuTournamentResults"); }
    MenuItem& mnuStatistics() { return menu(mnuStatistics_, "mnuStatistics"); }
    // The accessors' menu items, found at their first use.
    MenuItem* mnuClose_ = nullptr;
    MenuItem* mnuTournamentResults_ = nullptr;
    MenuItem* mnuStatistics_ = nullptr;

    // The number-of-hands spin keeps its own count, so opening this screen over a
    // running tournament game leaves that game's number of hands alone.
    int32_t NumberOfHands = 0;
};

struct FrmOptions : Form {
    FrmOptions();

    Frame fraGamePlay{*this, nullptr, "fraGamePlay"};
    CheckBox chkAllowMyLeadBacks{*this, &fraGamePlay, "chkAllowMyLeadBacks"};
    CheckBox chkAllowMyPartnerLeadBacks{*this, &fraGamePlay, "chkAllowMyPartnerLeadBacks"};
    CheckBox chkCardRankPriority{*this, &fraGamePlay, "chkCardRankPriority"};
    CheckBox chkAggressivePlay{*this, &fraGamePlay, "chkAggressivePlay"};

    Frame fraSound{*this, nullptr, "fraSound"};
    CheckBox chkShufflingSoundOption{*this, &fraSound, "chkShufflingSoundOption"};
    CheckBox chkBidPassSoundOption{*this, &fraSound, "chkBidPassSoundOption"};
    CheckBox chkCardSlapSoundOption{*this, &fraSound, "chkCardSlapSoundOption"};
    CheckBox chkTrickWinnerAndLeaderOption{*this, &fraSound, "chkTrickWinnerAndLeaderOption"};
    CheckBox chkBiddingDealingSoundOption{*this, &fraSound, "chkBiddingDealingSoundOption"};
    CheckBox chkScreenAnnouncementOption{*this, &fraSound, "chkScreenAnnouncementOption"};

    Frame fraMisc{*this, nullptr, "fraMisc"};
    CheckBox chkShowPointTotals{*this, &fraMisc, "chkShowPointTotals"};
    CheckBox chkLastTrickViewing{*this, &fraMisc, "chkLastTrickViewing"};

    Frame fraPlayTimer{*this, nullptr, "fraPlayTimer"};
    SpinButton spinPlayTimer{*this, &fraPlayTimer, "spinPlayTimer"};
    Panel panelPlayTimer{*this, &fraPlayTimer, "panelPlayTimer"};
    Frame fraBidTimer{*this, nullptr, "fraBidTimer"};
    SpinButton spinBidTimer{*this, &fraBidTimer, "spinBidTimer"};
    Panel panelBidTimer{*this, &fraBidTimer, "panelBidTimer"};
    Frame fraSetBid{*this, nullptr, "fraSetBid"};
    SpinButton spinSetBid{*this, &fraSetBid, "spinSetBid"};
    Panel panelSetBid{*this, &fraSetBid, "panelSetBid"};
    // Ours, kept in our settings file rather than the options file.
    Frame fraTrickPause{*this, nullptr, "fraTrickPause"};
    SpinButton spinTrickPause{*this, &fraTrickPause, "spinTrickPause"};
    Panel panelTrickPause{*this, &fraTrickPause, "panelTrickPause"};
    Frame fraComputerPlayers{*this, nullptr, "fraComputerPlayers"};
    OptionButton optRulesComputers{*this, &fraComputerPlayers, "optRulesComputers"};
    OptionButton optFairComputers{*this, &fraComputerPlayers, "optFairComputers"};
    OptionButton optExpertComputers{*this, &fraComputerPlayers, "optExpertComputers"};
    // Rules, Fair, Expert: the order of our ComputerKind.
    std::array<OptionButton*, 3> computerButtons() { return {&optRulesComputers, &optFairComputers, &optExpertComputers}; }
    // The pace of the table, and Player 1's only legal card played for him.
    Frame fraGameSpeed{*this, nullptr, "fraGameSpeed"};
    OptionButton optSpeedRelaxed{*this, &fraGameSpeed, "optSpeedRelaxed"};
    OptionButton optSpeedNormal{*this, &fraGameSpeed, "optSpeedNormal"};
    OptionButton optSpeedFast{*this, &fraGameSpeed, "optSpeedFast"};
    CheckBox chkAutoPlay{*this, &fraGameSpeed, "chkAutoPlay"};
    // The display's zoom, as the cards' size.
    Frame fraCardSize{*this, nullptr, "fraCardSize"};
    SpinButton spinCardSize{*this, &fraCardSize, "spinCardSize"};
    Panel panelCardSize{*this, &fraCardSize, "panelCardSize"};
    // The three backs, each a picture with its button under it.
    Frame fraCardBack{*this, nullptr, "fraCardBack"};
    ControlArray<Image> imgCardBack{*this, &fraCardBack, "imgCardBack", 1, 3};
    ControlArray<OptionButton> optCardBack{*this, &fraCardBack, "optCardBack", 1, 3};
    // Told by the display: the largest zoom its monitor holds, the top of the card sizes.
    double largestZoom = 1;

    // Has no parent frame, so its position is measured from the form itself.
    Button cmdRestoreOptions{*this, nullptr, "cmdRestoreOptions"};
    // Works by name like the game screen's accessors; "mnuColors" has to stay equal to the name
    // used in the constructor.
    MenuItem& mnuColors() { return menu(mnuColors_, "mnuColors"); }
    // The accessors' menu items, found at their first use.
    MenuItem* mnuColors_ = nullptr;

    // Lists the boxes in the order they appear on screen, top to bottom. The pointers lead into
    // this form and are good only while it lives. A seventh box needs the array size raised here
    // as well as a row in the constructor's table.
    std::array<CheckBox*, 6> soundBoxes() {
        return {&chkShufflingSoundOption, &chkBidPassSoundOption, &chkCardSlapSoundOption,
                &chkTrickWinnerAndLeaderOption, &chkBiddingDealingSoundOption, &chkScreenAnnouncementOption};
    }
};


}  // namespace corvella::ui
