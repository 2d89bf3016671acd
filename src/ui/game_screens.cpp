#include "ui/game_screens.h"

#include "ui/screen_values.h"

namespace corvella::ui {

FrmCVLTitle::FrmCVLTitle() : Form("frmCVLTitle", "") {
    captionButtons = false;
    backColor = RGB(255, 255, 255);
    placement = Placement::Centre;
    // 6120 x 2800 twips at the display's 15 twips a pixel, scaled by 15/12.
    rect = {0, 0, 510, 233};
    // The picture has the same 510 by 233 size as the window, so it fills it edge to edge; a
    // change to one size must be made to the other. The width works out as 6120 / 15 = 408, times
    // 15/12 = 510, and the height as 233.3 cut to 233.
    imgTitle.picture = {Picture::Title, 0};
    imgTitle.rect = {0, 0, 510, 233};
    imgTitle.visible = true;
}

FrmAboutCorvella::FrmAboutCorvella() : Form("frmAboutCorvella", "Corvella ") {
    escapeCloses = true;
    placement = Placement::Centre;
    rect = {0, 0, 339, 195};
    imgAbout.picture = {Picture::About, 0};
    // The picture ends at 116, and the text column starts at 132 to keep the same 16 pixel margin
    // on both sides of it.
    imgAbout.rect = {16, 16, 100, 100};
    imgAbout.visible = true;
    lblName.caption = "Corvella";
    lblName.font = {"Times New Roman", 13.2, true, false};
    lblName.rect = {132, 24, 190, 28};
    lblSubtitle.caption = "Double-Deck Partnership Pinochle\n\nOne player and three computer\nplayers, in two partnerships.";
    lblSubtitle.font = {"Arial", 9, false, false};
    lblSubtitle.rect = {132, 58, 196, 70};
    cmdOK.caption = "OK";
    cmdOK.rect = {249, 154, 78, 28};
}

// Coordinates count from the parent's corner, not the form's: cmdDeleteRegularGame at (12, 212)
// ends up at 8 + 12 + 12 = 32 across and 6 + 88 + 212 = 306 down. Without cap the caption stays as
// it was, which suits spins, panels, lists and text boxes.
static void place(Control& c, int l, int t, int w, int h, const char* cap = nullptr) {
    c.rect = {l, t, w, h};
    if (cap) c.caption = cap;
}

FrmGameScreen::FrmGameScreen() : Form("frmGameScreen", "Corvella - Game Selection") {
    placement = Placement::Centre;
    rect = {0, 0, 750, 404};
    addMenu("mnuClose", "&Close").enabled = false;
    addMenu("mnuExit", "&Exit");
    addMenu("mnuOptions", "&Options");
    addMenu("mnuScorePad", "&Score Pad");
    addMenu("mnuTournamentResults", "&Tournament Results");
    // Ours: the figures across regular games.
    addMenu("mnuStatistics", "St&atistics");
    AddHelpMenu(*this);

    place(fraRegular, 8, 6, 360, 392, "Regular Play");
    place(fraGameTotal, 12, 22, 336, 58, "Game Total");
    place(spinGameOver, 14, 20, 24, 28);
    spinGameOver.shows = &panelGameOver, spinNumberOfHands.shows = &panelNumberOfHands;
    panelGameOver.labelledBy = &fraGameTotal, panelNumberOfHands.labelledBy = &fraNumberOfHands;
    place(panelGameOver, 42, 20, 96, 28);
    place(fraSavedGames, 12, 88, 336, 254, "Saved Games");
    place(txtRegularGame, 12, 22, 312, 24);
    place(filRegularGame, 12, 52, 312, 150);
    place(cmdDeleteRegularGame, 12, 212, 150, 30, "Delete Game");
    place(cmdOpenRegularGame, 174, 212, 150, 30, "Open Saved Game");
    place(cmdStartRegularGame, 12, 350, 336, 32, "Start New Game");

    place(fraTournament, 382, 6, 360, 392, "Tournament Play");
    place(fraNumberOfHands, 12, 22, 336, 58, "Number of Hands");
    place(spinNumberOfHands, 14, 20, 24, 28);
    place(panelNumberOfHands, 42, 20, 76, 28);
    place(ProgressBar1, 130, 24, 192, 20);
    place(fraTournaments, 12, 88, 164, 254, "Tournaments");
    place(txtTournamentName, 8, 22, 148, 24);
    place(filTournamentName, 8, 52, 148, 116);
    place(cmdCreateTournament, 8, 176, 148, 30, "Create Tournament");
    place(cmdDeleteTournament, 8, 212, 148, 30, "Delete Tournament");
    place(fraPlayers, 184, 88, 164, 254, "Players");
    place(txtPlayersNames, 8, 22, 148, 24);
    place(filPlayersNames, 8, 52, 148, 116);
    place(cmdAddPlayer, 8, 176, 148, 30, "Add Player");
    place(cmdDeletePlayer, 8, 212, 148, 30, "Delete Player");
    place(cmdStart, 12, 350, 336, 32, "Start Game");

    for (Control* c : controls) c->font = {"Arial", 9, false, false};
    for (Frame* f : {&fraRegular, &fraTournament}) f->font = {"Arial", 10, true, false};
    for (Panel* p : {&panelGameOver, &panelNumberOfHands}) {
        p->inset = true;
        p->backColor = RGB(255, 255, 255);
        p->font = {"Arial", 11, true, false};
    }
    for (Button* b : {&cmdStartRegularGame, &cmdStart}) b->font.bold = true;
}

FrmOptions::FrmOptions() : Form("frmOptions", "Corvella - Options") {
    escapeCloses = true;
    placement = Placement::Centre;
    rect = {0, 0, 520, 526};
    addMenu("mnuColors", "&Colors");
    MenuItem& help = addMenu("mnuHelp", "&Help");
    help.add("mnuRulesGamePlay", "&Rules && Game Play");
    help.add("mnuAbout", "&About");

    place(fraGamePlay, 10, 8, 250, 130, "Game Play");
    const std::pair<CheckBox*, const char*> play[] = {
        {&chkAllowMyLeadBacks, "Transmit Point Card Lead Backs"},
        {&chkAllowMyPartnerLeadBacks, "Receive Point Card Lead Backs"},
        {&chkCardRankPriority, "Impose Card Rank Priority"},
        {&chkAggressivePlay, "Aggressive Play"}};
    int y = 24;
    for (auto [c, cap] : play) place(*c, 14, y, 228, 22, cap), y += 26;

    place(fraSound, 270, 8, 240, 182, "Sound Options");
    const std::pair<CheckBox*, const char*> sound[] = {
        {&chkShufflingSoundOption, "Shuffling"},
        {&chkBidPassSoundOption, "Bid or Pass"},
        {&chkCardSlapSoundOption, "Card Slap"},
        {&chkTrickWinnerAndLeaderOption, "Player To Lead"},
        {&chkBiddingDealingSoundOption, "Player Deals && Bids"},
        {&chkScreenAnnouncementOption, "Screen Announcements"}};
    y = 24;
    for (auto [c, cap] : sound) place(*c, 14, y, 218, 22, cap), y += 25;

    place(fraMisc, 10, 146, 250, 78, "Miscellaneous");
    place(chkShowPointTotals, 14, 24, 228, 22, "Show Point Totals");
    place(chkLastTrickViewing, 14, 50, 228, 22, "Last Trick Viewing");

    // The rules' three spins, then ours (the trick pause, the card size).
    const std::tuple<Frame*, SpinButton*, Panel*, const char*, int, int> spins[] = {
        {&fraPlayTimer, &spinPlayTimer, &panelPlayTimer, "Play Timer (sec)", 10, 234},
        {&fraBidTimer, &spinBidTimer, &panelBidTimer, "Bid Timer (sec)", 180, 234},
        {&fraSetBid, &spinSetBid, &panelSetBid, "Set Bid", 350, 234},
        {&fraTrickPause, &spinTrickPause, &panelTrickPause, "Trick Result Pause (sec)", 10, 304},
        {&fraCardSize, &spinCardSize, &panelCardSize, "Card Size", 180, 374}};
    for (auto [fr, sp, pa, cap, left, top] : spins) {
        place(*fr, left, top, 160, 62, cap);
        place(*sp, 16, 24, 24, 28);
        place(*pa, 46, 24, 96, 28);
        pa->inset = true;
        pa->backColor = RGB(255, 255, 255);
    }
    place(fraComputerPlayers, 180, 304, 330, 62, "Computer Players");
    place(optRulesComputers, 12, 18, 310, 20, "Rules (see every card, as the rules play)");
    place(optFairComputers, 12, 38, 100, 20, "Fair");
    place(optExpertComputers, 120, 38, 100, 20, "Expert");
    place(fraGameSpeed, 10, 374, 160, 112, "Game Speed");
    place(optSpeedRelaxed, 14, 22, 140, 20, "Relaxed");
    place(optSpeedNormal, 14, 43, 140, 20, "Normal");
    place(optSpeedFast, 14, 64, 140, 20, "Fast");
    place(chkAutoPlay, 14, 88, 140, 20, "Play Forced Cards");
    // Under the card size: each back's picture with its button beside it.
    place(fraCardBack, 180, 444, 330, 74, "Card Back");
    const char* const backNames[] = {"", "Blue", "Red", "Green"};
    for (int i = 1; i <= 3; ++i) {
        place(imgCardBack[i], 10 + 108 * (i - 1), 20, 36, 48);
        imgCardBack[i].picture = Picture::back(i);
        imgCardBack[i].visible = true;
        place(optCardBack[i], 50 + 108 * (i - 1), 34, 62, 20, backNames[i]);
    }
    place(cmdRestoreOptions, 350, 374, 160, 30, "Restore Options");
    for (Control* c : controls) c->font = {"Arial", 9, false, false};
    for (const auto& spin : spins) std::get<2>(spin)->font = {"Arial", 11, true, false};
    spinPlayTimer.shows = &panelPlayTimer, spinBidTimer.shows = &panelBidTimer;
    spinSetBid.shows = &panelSetBid, spinTrickPause.shows = &panelTrickPause, spinCardSize.shows = &panelCardSize;
}


}  // namespace corvella::ui
