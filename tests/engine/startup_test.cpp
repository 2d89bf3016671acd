#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/messages.h"
#include "fakes/fake_platform.h"
#include "game/navigation.h"
#include "ui/game_screens.h"

using namespace corvella;
namespace fs = std::filesystem;

struct ScreenCase {
    int w, h;
    const char* mode;
};
void PrintTo(const ScreenCase& c, std::ostream* os) { *os << c.w << "x" << c.h; }

class ScreenCheck : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(ScreenCheck, DecidesTheModeOrRefuses) {
    const ScreenCase c = GetParam();
    fake::TestProgram t;
    t.screen.size = {c.w, c.h};
    const bool started = t.startUp();
    EXPECT_EQ(started, std::string(c.mode) != "");
    if (started) {
        EXPECT_EQ(t.g().ScreenMode, DisplayMode(c.mode));
        EXPECT_TRUE(t.p().frmGameScreen.visible);
        EXPECT_FALSE(t.p().ended);
    } else {
        ASSERT_EQ(t.dialogs.boxes.size(), 1u);
        EXPECT_EQ(t.dialogs.boxes[0].text, "Corvella requires a Screen\r\nResolution of 1024x768, or\r\n800x600.");
        EXPECT_TRUE(t.p().ended);
        EXPECT_EQ(t.events.timerWaits["Timer1"], 0);  // no title
        EXPECT_FALSE(t.p().frmGameScreen.visible);
        EXPECT_FALSE(fs::exists(t.folder + "/Tournaments"));
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, ScreenCheck,
                         ::testing::Values(ScreenCase{1024, 768, "1024x768"}, ScreenCase{800, 600, "800x600"},
                                           ScreenCase{640, 480, ""}, ScreenCase{1280, 1024, ""},
                                           ScreenCase{1920, 1080, ""}),
                         [](const auto& info) {
                             // Test names may hold just letters, digits and underscores, so the
                             // sizes are joined with an x, as in 1024x768.
                             return std::to_string(info.param.w) + "x" + std::to_string(info.param.h);
                         });

TEST(Startup, PreparesFoldersTablesDealerAndTitle) {
    fake::TestProgram t;
    t.random.values = {0.8};  // Int(4 * 0.8 + 1) = 4
    ASSERT_TRUE(t.startUp());
    for (const char* d : {"RegularGamePlayers", "TournamentPlayers", "Tournaments"})
        EXPECT_TRUE(fs::is_directory(t.folder + "/" + d)) << d;
    EXPECT_EQ(t.g().SoundPath, t.folder + "/Sound/");
    EXPECT_EQ(t.g().Dealer, 4);
    // One entry from each of two lookup tables, as a sign that start-up filled them before the
    // first deal.
    EXPECT_EQ(t.g().KindOfCard[80], 20);
    EXPECT_EQ(t.g().RankOrderKTJQA[1], 9);
    EXPECT_EQ(t.events.timerWaits["Timer1"], 1);
    // The first wait recorded is the one for the title, which has closed again by the time startUp
    // returns.
    EXPECT_EQ(t.events.waitIntervals.at(0), 3000);
    EXPECT_FALSE(t.p().frmCVLTitle.visible);
    EXPECT_TRUE(t.p().frmGameScreen.visible);
    EXPECT_EQ(t.p().frmGameScreen.filRegularGame.pattern, "*.CVL");
    EXPECT_EQ(t.p().frmGameScreen.panelGameOver.caption, "500");
}

TEST(Startup, TrailingSeparatorIsRemovedFromTheProgramFolder) {
    fake::TestProgram t;
    const std::string folder = t.folder;
    // All three paths get the extra separator, since each is trimmed on its own and other code
    // joins names to them with a slash.
    for (std::string* path : {&t.g().AppPath, &t.g().SharePath, &t.g().DataPath}) *path = folder + "/";
    ASSERT_TRUE(t.startUp());
    EXPECT_EQ(t.g().AppPath, folder);
    EXPECT_EQ(t.g().SharePath, folder);
    EXPECT_EQ(t.g().DataPath, folder);
    EXPECT_TRUE(fs::is_directory(folder + "/Tournaments"));
}

TEST(Startup, SixteenBitDeviceIsUsedAsEightBit) {
    fake::TestProgram t;
    // The probe alone would report 16-bit for this format, so start-up has to lower it afterwards;
    // the recordings are 8-bit.
    t.wave.formats = platform::Mono16Bit11k;
    ASSERT_TRUE(t.startUp());
    EXPECT_NE(t.g().SoundCapability, WaveCapability::Bit16);
}

TEST(Startup, NoSoundDeviceClearsAndDisablesTheSoundBoxes) {
    fake::TestProgram t;
    // A query without a result counts as no device. The boxes and the settings behind them must
    // both go to 0, or the options window and the game would disagree.
    t.wave.formats = std::nullopt;
    ASSERT_TRUE(t.startUp());
    EXPECT_EQ(t.g().SoundCapability, WaveCapability::None);
    for (ui::CheckBox* b : t.p().frmOptions.soundBoxes()) {
        EXPECT_EQ(b->value, 0) << b->name;
        EXPECT_FALSE(b->enabled) << b->name;
    }
    EXPECT_EQ(t.g().BidPassSound, 0);
    EXPECT_EQ(t.g().ScreenAnnouncements, 0);
    EXPECT_EQ(t.g().AggressivePlay, -1);  // the play settings are untouched
}

TEST(Startup, UnwritableFolderIsReportedAndStartUpGoesOn) {
    fake::TestProgram t;
    // A "folder" that is really a file can be written by nobody, root included.
    std::ofstream(t.folder + "/plain-file") << "x";
    // No folder can be created below a plain file, so each write under DataPath fails from the
    // start.
    t.g().DataPath = t.folder + "/plain-file";
    EXPECT_TRUE(t.startUp());
    ASSERT_FALSE(t.dialogs.boxes.empty());
    EXPECT_NE(t.dialogs.boxes[0].text.find("cannot be written"), std::string::npos);
    EXPECT_TRUE(t.p().frmGameScreen.visible);
    // Queued before the call, because the exit question is answered while ExitProgram runs.
    t.dialogs.answers = {platform::AnswerYes};
    ExitProgram(t.p());  // saving fails: said so, and the program still ends
    EXPECT_TRUE(t.p().ended);
    EXPECT_NE(t.dialogs.boxes.back().text.find("could not be saved"), std::string::npos);
}

TEST(Messages, TextsAreExact) {
    fake::TestProgram t;
    t.g().Dealer = 3;
    // The two spaces are intended: the number is written with a leading blank of its own after the
    // one in the text.
    EXPECT_EQ(MessageText(t.p(), Msg::DealerHasNoMarriage), "Player  3 has no Marriage.\r\nDealing a new hand!");
    EXPECT_EQ(MessageText(t.p(), Msg::BidDefaulted), "The Bid has defaulted to Player  3");
    // The notice shows the number of the coming hand, so a stored 0 reads as 1.
    t.g().HandNumber = 0;
    t.g().TournamentHands = 12;
    EXPECT_EQ(MessageText(t.p(), Msg::BeginningHand), "Beginning Hand  1 of  12");
    EXPECT_EQ(MessageText(t.p(), Msg::NoTournamentPlayers), "No Players for this Tournament, \r\nor no Player Selected.");
    EXPECT_EQ(MessageText(t.p(), Msg::HowToPrintPlayer),
              "1.  Click on a Players Name,\r\n2.  Click the Load Button.\r\n3.  Click the Print Menu.");
    EXPECT_EQ(MessageText(t.p(), static_cast<Msg>(5)), "");  // a number no notice has
    // The question takes the tournament's name from this caption, so it has to be set first.
    t.p().frmGameScreen.txtTournamentName.caption = "Tournament.3";
    EXPECT_EQ(ConfirmationText(t.p(), Ask::DeleteTournament),
              "If you delete this Tournament,\r\nall associated Players will\r\nalso be removed.\r\n\nDelete "
              "Tournament.3?");
    EXPECT_EQ(ConfirmationText(t.p(), Ask::GameWon13), "Players 1 and 3 Win! \r\nDo you want to save\r\nthe Score Pad?");
}

TEST(Messages, BoxesCarryTitleIconAndAnswer) {
    fake::TestProgram t;
    ShowMessage(t.p(), Msg::BidWithoutMarriage);
    ASSERT_EQ(t.dialogs.boxes.size(), 1u);
    EXPECT_EQ(t.dialogs.boxes[0].title, "Corvella");
    EXPECT_EQ(t.dialogs.boxes[0].icon, platform::Icon::Information);
    EXPECT_EQ(t.dialogs.boxes[0].buttons, platform::Buttons::Ok);

    i16 answer = 0;
    // Answers are used up in order, one per question: the first gives 7 for No and the second 6
    // for Yes. The answer comes back through the reference, and the icon depends on which question
    // is asked.
    t.dialogs.answers = {platform::AnswerNo, platform::AnswerYes};
    AskConfirmation(t.p(), answer, Ask::Exit);
    EXPECT_EQ(answer, 7);
    EXPECT_EQ(t.dialogs.boxes[1].icon, platform::Icon::Question);
    AskConfirmation(t.p(), answer, Ask::LoseScorePadData);
    EXPECT_EQ(answer, 6);
    EXPECT_EQ(t.dialogs.boxes[2].icon, platform::Icon::Stop);
    EXPECT_EQ(t.dialogs.boxes[2].buttons, platform::Buttons::YesNo);
}
