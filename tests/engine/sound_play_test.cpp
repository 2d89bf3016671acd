#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "fakes/fake_platform.h"
#include "fakes/hand_driver.h"
#include "game/navigation.h"
#include "options/options.h"
#include "sound/sound.h"
#include "ui/game_screens.h"

using namespace corvella;
namespace fs = std::filesystem;

namespace {

// A program whose device offers 8-bit sound, with the sound files in place.
struct SoundProgram : fake::TestProgram {
    // Set directly because these tests skip start-up, where the capability would otherwise be
    // probed. With None no file would be opened and the lists would stay empty.
    SoundProgram() { g().SoundCapability = WaveCapability::Bit8; }
    // The device protocol as short lines: "open cvlvoc08.Wav", "play 0-8290", "start 0--1",
    // "finish", "close".
    std::vector<std::string> ops() const {
        // Rebuilt from wave.calls at each use, so a test can look again after more calls or clear
        // wave.calls to begin a new list. Only the file name of an open is kept, since the folder
        // differs from run to run.
        std::vector<std::string> out;
        for (const auto& c : wave.calls) {
            if (c.op == "open") out.push_back("open " + fs::path(c.file).filename().string());
            else if (c.op == "play" || c.op == "start")
                out.push_back(c.op + " " + std::to_string(c.from) + "-" + std::to_string(c.to));
            else out.push_back(c.op);
        }
        return out;
    }
    // The ranges played or started.
    std::vector<std::string> plays() const {
        // Works on the text from ops(): a line that begins with "play " or "start " is cut after
        // its first space, so "play 0-8290" gives "0-8290" and "start 0--1" gives "0--1". Opens,
        // closes and finishes drop out.
        std::vector<std::string> out;
        for (const std::string& s : ops())
            if (s.rfind("play ", 0) == 0 || s.rfind("start ", 0) == 0) out.push_back(s.substr(s.find(' ') + 1));
        return out;
    }
    std::string soundFolder() const { return folder + "/Sound/"; }
};

using Plays = std::vector<std::string>;

}  // namespace

// ---- The probe ------------------------------------------------------------

TEST(SoundProbe, FormatsGiveTheCapability) {
    // The formats are bit flags. An 11.025 kHz format has to be among them for a capability other
    // than None, mono or stereo makes no difference, and 16-bit wins when both widths are offered.
    struct Case {
        std::optional<uint32_t> formats;
        const char* capability;
    } cases[] = {
        {std::nullopt, "None"},                                    // the query fails
        {0u, "None"},                                              // no 11.025 kHz output at all
        {0x10u, "None"},                                           // only other rates
        {platform::Mono8Bit11k, "8Bit"},
        {platform::Stereo8Bit11k, "8Bit"},
        {platform::Mono16Bit11k, "16Bit"},
        {platform::Stereo16Bit11k, "16Bit"},
        {platform::Mono8Bit11k | platform::Stereo16Bit11k, "16Bit"},
    };
    for (const Case& c : cases) {
        fake::TestProgram t;
        // Starts from Bit8 so that the rows expecting "None" pass only if the probe really
        // overwrites the old value, including when the query itself fails.
        t.g().SoundCapability = WaveCapability::Bit8;
        t.wave.formats = c.formats;
        ProbeSoundDevice(t.p());
        EXPECT_STREQ(SoundCapabilityText(t.g().SoundCapability), c.capability) << (c.formats ? std::to_string(*c.formats) : "fails");
    }
}

// ---- Spoken bids ----------------------------------------------------------

TEST(SoundBids, EveryAmountPlaysItsSegments) {
    // Amount 0 is the spoken pass. Amounts 50 to 60, and then steps of five up to 145, have one
    // range each. From 150 to 195 a bid is two ranges: 165 is "one" at 9569-12600 followed by the
    // range of 65, 84659-92771. Neighbouring ranges may overlap a little, as 58 ends at 69687
    // while 59 begins at 69587, so the limits must not be tidied into a seamless chain.
    struct Case {
        int amount;
        Plays plays;
    } cases[] = {
        {0, {"229775-234030"}},   {50, {"0-5840"}},          {51, {"5840-13980"}},
        {52, {"13980-22780"}},    {53, {"22780-31340"}},     {54, {"31340-40457"}},
        {55, {"40457-48355"}},    {56, {"48355-54371"}},     {57, {"54371-63107"}},
        {58, {"63107-69687"}},    {59, {"69587-78147"}},     {60, {"78147-84659"}},
        {65, {"84659-92771"}},    {70, {"92771-98195"}},     {75, {"98195-107091"}},
        {80, {"107091-112643"}},  {85, {"112643-120931"}},   {90, {"120931-127907"}},
        {95, {"127927-136403"}},  {100, {"136403-142963"}},  {105, {"142963-151219"}},
        {110, {"151219-159859"}}, {115, {"159859-171107"}},  {120, {"171107-179139"}},
        {125, {"179139-191027"}}, {130, {"191027-198771"}},  {135, {"198771-210675"}},
        {140, {"210675-218915"}}, {145, {"218915-229779"}},
        // "one" from the tail of the 51 recording, then the amount less 100.
        {150, {"9569-12600", "0-5840"}},        {155, {"9569-12600", "40457-48355"}},
        {160, {"9569-12600", "78147-84659"}},   {165, {"9569-12600", "84659-92771"}},
        {170, {"9569-12600", "92771-98195"}},   {175, {"9569-12600", "98195-107091"}},
        {180, {"9569-12600", "107091-112643"}}, {185, {"9569-12600", "112643-120931"}},
        {190, {"9569-12600", "120931-127907"}}, {195, {"9569-12600", "127927-136403"}},
        // Not spoken.
        {62, {}}, {61, {}}, {49, {}}, {1, {}}, {-5, {}}, {146, {}}, {151, {}}, {200, {}}, {205, {}},
    };
    for (const Case& c : cases) {
        // A fresh program for each amount keeps the recorded calls down to one bid.
        SoundProgram t;
        // SpeakBid plays from the file that is already open, so this has to come first.
        OpenNumbersFile(t.p());
        SpeakBid(t.p(), c.amount);
        EXPECT_EQ(t.plays(), c.plays) << c.amount;
        // Equal positions in the wrong recording would still match the table above, so the file
        // behind each played range is checked as well.
        for (const auto& call : t.wave.calls) {
            if (call.op == "play") {
                EXPECT_EQ(fs::path(call.file).filename(), "cvlnum08.wav") << c.amount;
            }
        }
    }
}

// Each pass switches off one of three independent conditions: the bid setting, the check of the
// sound files, the check of the device. Bid 52 would otherwise play 13980-22780, so an empty list
// shows that the condition alone is enough.
TEST(SoundBids, OffSettingOrFailedStartUpSilencesThem) {
    for (int which = 0; which < 3; ++which) {
        SoundProgram t;
        if (which == 0) t.g().BidPassSound = False;
        if (which == 1) t.g().SoundFilesFailed = True;
        if (which == 2) t.g().SoundDeviceFailed = True;
        OpenNumbersFile(t.p());
        SpeakBid(t.p(), 52);
        EXPECT_TRUE(t.plays().empty()) << which;
    }
}

// ---- Announcements --------------------------------------------------------

TEST(SoundAnnounce, OpensTheVoiceFilePlaysAndCloses) {
    SoundProgram t;
    Announce(t.p(), 3, "WinsTheBid");
    // The device is closed before the open even though nothing was open yet, which frees it from a
    // file left open by earlier speech. Player 3's name comes first and the phrase second, as two
    // separate plays.
    EXPECT_EQ(t.ops(), (Plays{"close", "open cvlvoc08.Wav", "play 17248-27200", "play 55600-65584", "close"}));
    EXPECT_EQ(t.events.pauses, 1);
    EXPECT_EQ(t.events.pauseCount, 50);
    EXPECT_FALSE(t.wave.isOpen());
}

// While a range sounds, events can still arrive, and one of them may close the program. The sound
// call must then not return to its caller, because the game code after it would go on working with
// closed screens. The unwinding ends in RunHandler, after which the test carries on.
TEST(SoundPlay, ClosingTheProgramWhileARangeSoundsUnwindsTheGameCode) {
    struct Case {
        const char* name;
        std::function<void(Program&)> speak;
        Plays played;  // up to the range during which the program was closed
    };
    // The shuffle row calls both functions because the shuffle is started without waiting for its
    // end. Whichever of the two notices the closing, the code after them must not be reached.
    const std::vector<Case> cases = {
        {"announce", [](Program& p) { Announce(p, 3, "WinsTheBid"); }, {"17248-27200"}},
        {"bid of two parts", [](Program& p) { SpeakBid(p, 165); }, {"9569-12600"}},
        {"shuffle", [](Program& p) {
             PlayShuffleSound(p);
             EndShuffleSound(p);
         }, {"0--1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SoundProgram t;
        // Needed by the bid row, since SpeakBid opens nothing itself. The announcement changes to
        // the voice file on its own.
        OpenNumbersFile(t.p());
        // The hook runs while the fake device is playing, which puts the closing in the middle of
        // the first range. For bid 165 the "one" is therefore recorded and the 65 must not follow.
        t.wave.duringPlay = [&] {
            t.wave.duringPlay = nullptr;
            CloseAllScreens(t.p());
        };
        // Becomes true only if speak returns normally, so it tells an unwinding from a plain early
        // return.
        bool went_on = false;
        RunHandler(t.p(), [&] {
            c.speak(t.p());
            went_on = true;
        });
        EXPECT_FALSE(went_on);
        EXPECT_TRUE(t.p().ended);
        EXPECT_EQ(t.plays(), c.played);
    }
}

// The dealing setting governs what is said about a player, and the screen setting governs the
// prompts, which belong to player 0. Rows that turn off the other setting show that the two do not
// mix: "winsBid" has the prompts off and still speaks. A text without a phrase of its own leaves
// just the name, as "Leads" does here, and a player text for player 0 says nothing.
TEST(SoundAnnounce, SettingsAndTextsChooseTheSegments) {
    struct Case {
        const char* name;
        int player;
        const char* text;
        i16 dealing, screen;
        Plays plays;
    } cases[] = {
        {"deals", 1, "Deals", True, True, {"0-8290", "40160-45024"}},
        {"startsBidding", 4, "StartsTheBidding", True, True, {"27200-35888", "45024-55600"}},
        {"winsBid", 2, "WinsTheBid", True, False, {"8290-17248", "55600-65584"}},
        {"otherTextOnlyName", 2, "Leads", True, True, {"8290-17248"}},
        {"dealingOff", 3, "WinsTheBid", False, True, {}},
        {"meldPrompt", 0, "ClickMeldScreen", False, True, {"65584-87078"}},
        {"playPrompt", 0, "ClickPlayScreen", True, True, {"87078-108996"}},
        {"nextPrompt", 0, "ClickNextHand", True, True, {"108996-130748"}},
        {"promptsOff", 0, "ClickPlayScreen", True, False, {}},
        {"playerTextForNobody", 0, "Deals", True, True, {}},
        {"promptForAPlayer", 1, "ClickMeldScreen", True, True, {"0-8290"}},
    };
    for (const Case& c : cases) {
        SoundProgram t;
        t.g().BiddingDealingSound = c.dealing;
        t.g().ScreenAnnouncements = c.screen;
        Announce(t.p(), c.player, c.text);
        EXPECT_EQ(t.plays(), c.plays) << c.name;
        // The voice file is opened and closed whether or not anything is said.
        ASSERT_GE(t.ops().size(), 3u) << c.name;
        // The first command is the close of whatever was open, so the open is at index 1. With
        // nothing to say the list is exactly close, open, close, which is why three commands are
        // the least that can be asserted before indexing.
        EXPECT_EQ(t.ops()[1], "open cvlvoc08.Wav") << c.name;
        EXPECT_EQ(t.ops().back(), "close") << c.name;
    }
}

// Announce works out the sound folder anew instead of trusting the stored SoundPath, so a stale
// value is both replaced and not used for the open.
TEST(SoundAnnounce, ResetsTheSoundFolder) {
    SoundProgram t;
    t.g().SoundPath = "elsewhere/";
    Announce(t.p(), 0, "ClickMeldScreen");
    EXPECT_EQ(t.g().SoundPath, t.soundFolder());
    // Call 0 is the close that comes before the open, hence index 1.
    EXPECT_EQ(t.wave.calls.at(1).file, t.soundFolder() + "cvlvoc08.Wav");
}

// ---- Trick sounds ---------------------------------------------------------

TEST(SoundTrick, LeaderAndSlapUseTheOpenVoiceFile) {
    // With a player from 1 to 4 the leader setting decides and the slap setting has no say:
    // "leaderOffSlapOn" is silent. With player 0 it is the other way round, and the text is
    // ignored, as "slap3" shows. The draw picks one of four slaps by quarters: 0.25 is already the
    // second, 0.6 gives 4 * 0.6 = 2.4 and so the third, and 0.999 still stays within the fourth.
    struct Case {
        const char* name;
        int player;
        const char* text;
        i16 leader, slap;
        double draw;
        Plays plays;
    } cases[] = {
        {.name = "leads", .player = 2, .text = "Leads", .leader = True, .slap = True, .draw = 0,
         .plays = {"8290-17248", "35888-40160"}},
        {.name = "leaderOffSlapOn", .player = 2, .text = "Leads", .leader = False, .slap = True, .draw = 0, .plays = {}},
        {.name = "nameWithoutLeads", .player = 4, .text = "", .leader = True, .slap = True, .draw = 0,
         .plays = {"27200-35888"}},
        {.name = "slap1", .player = 0, .text = "", .leader = True, .slap = True, .draw = 0.0,
         .plays = {"130748-131595"}},
        {.name = "slap2", .player = 0, .text = "", .leader = False, .slap = True, .draw = 0.25,
         .plays = {"131595-132508"}},
        {.name = "slap3", .player = 0, .text = "Leads", .leader = True, .slap = True, .draw = 0.6,
         .plays = {"132508-133494"}},
        {.name = "slap4", .player = 0, .text = "", .leader = True, .slap = True, .draw = 0.999,
         .plays = {"133494-134268"}},
        {.name = "slapOff", .player = 0, .text = "", .leader = True, .slap = False, .draw = 0.5, .plays = {}},
    };
    for (const Case& c : cases) {
        SoundProgram t;
        t.g().TrickWinnerAndLeader = c.leader;
        t.g().CardSlapSound = c.slap;
        // The one random number the slap choice will draw. Rows that name a player carry 0, as
        // their result does not depend on it.
        t.random.values = {c.draw};
        OpenVoiceFile(t.p());
        PlayTrickSound(t.p(), c.player, c.text);
        EXPECT_EQ(t.plays(), c.plays) << c.name;
        // Neither opened nor closed here: the file stays open for the next trick.
        EXPECT_EQ(t.ops().front(), "open cvlvoc08.Wav") << c.name;
        // One open plus one command per range leaves no room for a close, so a close added to
        // PlayTrickSound would be caught here.
        EXPECT_EQ(t.ops().size(), 1 + c.plays.size()) << c.name;
        // Holds for the silent rows too: the pause after a trick does not depend on the sound
        // settings, so turning sounds off does not speed up the game.
        EXPECT_EQ(t.events.pauseCount, 50) << c.name;
    }
}

// ---- Shuffle --------------------------------------------------------------

TEST(SoundShuffle, SoundsWholeWhileTheGameGoesOnAndEndClosesTheDevice) {
    // The shuffle uses "start", which returns while the sound goes on, where speech uses "play".
    // That is why sounding is still true after the first call, and why EndShuffleSound has to wait
    // for the finish before it closes the device; closing first would cut the sound off.
    SoundProgram t;
    PlayShuffleSound(t.p());
    EXPECT_EQ(t.ops(), (Plays{"open cvlshu08.wav", "start 0--1"}));
    EXPECT_TRUE(t.wave.sounding);
    EndShuffleSound(t.p());
    EXPECT_EQ(t.ops(), (Plays{"open cvlshu08.wav", "start 0--1", "finish", "close"}));
    EXPECT_FALSE(t.wave.sounding);

    // With the setting off, EndShuffleSound must cope with a shuffle that was not started: it
    // sends neither finish nor close.
    SoundProgram off;
    off.g().ShufflingSound = False;
    PlayShuffleSound(off.p());
    EndShuffleSound(off.p());
    EXPECT_TRUE(off.wave.calls.empty());
}

// ---- A click cuts the speech short ----------------------------------------

TEST(SoundSkip, AClickDuringARangeDropsTheRestOfWhatWasBeingSaid) {
    // Each row has at least two ranges to say, so a dropped remainder shows as a missing second
    // entry. Unlike closing the program, a skip lets the sound function return normally and the
    // game code goes on.
    struct Case {
        const char* name;
        std::function<void(Program&)> speak;
        Plays played;
    };
    const std::vector<Case> cases = {
        {"announce", [](Program& p) { Announce(p, 3, "WinsTheBid"); }, {"17248-27200"}},
        {"bid of two parts", [](Program& p) { SpeakBid(p, 165); }, {"9569-12600"}},
        {"leader", [](Program& p) {
             OpenVoiceFile(p);
             PlayTrickSound(p, 2, "Leads");
         }, {"8290-17248"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SoundProgram t;
        OpenNumbersFile(t.p());
        // The hook stays in place for the whole call, so it would skip a second range as well, but
        // that range would still be recorded and would fail the comparison.
        t.wave.duringPlay = [&] { t.wave.skip(); };
        bool wentOn = false;
        RunHandler(t.p(), [&] {
            c.speak(t.p());
            wentOn = true;
        });
        EXPECT_TRUE(wentOn);
        EXPECT_EQ(t.plays(), c.played);
        // The next thing said is said whole.
        t.wave.duringPlay = nullptr;
        // Clearing the calls leaves just the next announcement in the list. Its two full ranges
        // show that the skip was used up by the speech it interrupted and does not carry over.
        t.wave.calls.clear();
        Announce(t.p(), 1, "Deals");
        EXPECT_EQ(t.plays(), (Plays{"0-8290", "40160-45024"}));
    }
}

// ---- No sound at all ------------------------------------------------------

TEST(SoundSilence, FailedStartUpOrNoDeviceNeverPlays) {
    // Three separate reasons for silence are tried in turn: files missing at start-up, a device
    // that failed its check, and no usable format. The calls follow the order of a hand, from
    // shuffle to trick, so no entry point is left out.
    for (int which = 0; which < 3; ++which) {
        SoundProgram t;
        if (which == 0) t.g().SoundFilesFailed = True;
        if (which == 1) t.g().SoundDeviceFailed = True;
        if (which == 2) t.g().SoundCapability = WaveCapability::None;
        PlayShuffleSound(t.p());
        Announce(t.p(), 1, "Deals");
        OpenNumbersFile(t.p());
        // Covers the pass, a bid of one range and a bid of two.
        for (int amount : {0, 50, 165}) SpeakBid(t.p(), amount);
        Announce(t.p(), 2, "WinsTheBid");
        Announce(t.p(), 0, "ClickMeldScreen");
        OpenVoiceFile(t.p());
        PlayTrickSound(t.p(), 2, "Leads");
        PlayTrickSound(t.p(), 0, "");
        EXPECT_TRUE(t.plays().empty()) << which;
        // Silence must also be quiet on screen: the failure belongs to the start-up checks, and a
        // box at each sound would stop the game again and again.
        EXPECT_TRUE(t.dialogs.boxes.empty()) << which;
    }
}

TEST(SoundSilence, FailingDeviceCommandsAreIgnored) {
    SoundProgram t;
    // When the open fails there is no file to play from, so no range may even be attempted.
    t.wave.failOpen = true;
    Announce(t.p(), 1, "Deals");
    OpenNumbersFile(t.p());
    SpeakBid(t.p(), 50);
    PlayShuffleSound(t.p());
    EXPECT_TRUE(t.plays().empty());
    EXPECT_TRUE(t.dialogs.boxes.empty());

    SoundProgram playing;
    // The fake records a play before it fails, so plays() lists attempts. An error in the first
    // range does not end the announcement, unlike a click.
    playing.wave.failPlay = true;
    Announce(playing.p(), 1, "Deals");  // the second segment is still tried
    EXPECT_EQ(playing.plays(), (Plays{"0-8290", "40160-45024"}));
    EXPECT_TRUE(playing.dialogs.boxes.empty());
}

TEST(SoundFiles, NamesAreMatchedWithoutRegardToCase) {
    SoundProgram t;
    // Both files get a name that differs from the program's spelling in case alone. On a file
    // system that tells case apart, the open works only if the folder is searched for the real
    // name.
    fs::rename(t.soundFolder() + "cvlnum08.wav", t.soundFolder() + "CVLNUM08.WAV");
    fs::rename(t.soundFolder() + "cvlvoc08.Wav", t.soundFolder() + "cvlvoc08.wav");
    OpenNumbersFile(t.p());
    // The name handed to the device must be the one found on disk, not the one asked for.
    EXPECT_EQ(t.wave.openFile, t.soundFolder() + "CVLNUM08.WAV");
    OpenVoiceFile(t.p());
    EXPECT_EQ(t.wave.openFile, t.soundFolder() + "cvlvoc08.wav");

    SoundProgram none;
    // Without a capability even the open is left out, so the device is not touched.
    none.g().SoundCapability = WaveCapability::None;
    OpenNumbersFile(none.p());
    OpenVoiceFile(none.p());
    EXPECT_TRUE(none.wave.calls.empty());
}

// ---- Start-up checks ------------------------------------------------------

TEST(SoundStartUp, FirstMissingFileIsReportedOnceAndTheRestAreNotTried) {
    // The second row removes all three files and still expects a single box, which shows that the
    // check stops at the first file it misses. The first and third rows show that it does reach
    // both the numbers file and the voice file.
    struct Case {
        std::vector<const char*> missing;
    } cases[] = {{{"cvlnum08.wav"}}, {{"cvlnum08.wav", "cvlshu08.wav", "cvlvoc08.Wav"}}, {{"cvlvoc08.Wav"}}};
    for (const Case& c : cases) {
        SoundProgram t;
        for (const char* name : c.missing) fs::remove(t.soundFolder() + name);
        CheckSoundFiles(t.p());
        EXPECT_EQ(t.g().SoundFilesFailed, True);
        // An assertion that ends the test on failure, since boxes[0] is read right after it.
        ASSERT_EQ(t.dialogs.boxes.size(), 1u) << c.missing.size();
        const fake::Box& box = t.dialogs.boxes[0];
        EXPECT_EQ(box.text, "Error   53\rFile not found.");
        EXPECT_EQ(box.title, "Corvella");
        EXPECT_EQ(box.icon, platform::Icon::Information);
        EXPECT_EQ(box.buttons, platform::Buttons::Ok);
    }
}

TEST(SoundStartUp, PresentFilesInAnyCasePassAndClearAnEarlierFailure) {
    SoundProgram t;
    fs::rename(t.soundFolder() + "cvlshu08.wav", t.soundFolder() + "CvlShu08.WAV");
    // Set beforehand so that the check has to write False on success; leaving the flag alone would
    // fail here.
    t.g().SoundFilesFailed = True;
    CheckSoundFiles(t.p());
    EXPECT_EQ(t.g().SoundFilesFailed, False);
    EXPECT_TRUE(t.dialogs.boxes.empty());
    EXPECT_TRUE(t.wave.calls.empty());  // a plain file check, not the device

    SoundProgram dir;
    fs::remove(dir.soundFolder() + "cvlvoc08.Wav");
    // A folder with the file's name exists but cannot be opened as a file. It counts as a failure
    // like a missing file, but with error 75 instead of 53.
    fs::create_directory(dir.soundFolder() + "cvlvoc08.Wav");
    CheckSoundFiles(dir.p());
    EXPECT_EQ(dir.g().SoundFilesFailed, True);
    ASSERT_EQ(dir.dialogs.boxes.size(), 1u);
    EXPECT_EQ(dir.dialogs.boxes[0].text, "Error   75\rPath/File access error.");
}

TEST(SoundStartUp, DeviceCheckOpensTheShuffleFileAndReportsAFailure) {
    SoundProgram t;
    CheckSoundDevice(t.p());
    // The shuffle file serves as the trial. It is closed again at once, so the check leaves no
    // file open for the first real sound.
    EXPECT_EQ(t.ops(), (Plays{"open cvlshu08.wav", "close"}));
    EXPECT_EQ(t.g().SoundDeviceFailed, False);
    EXPECT_TRUE(t.dialogs.boxes.empty());

    SoundProgram failing;
    failing.wave.failOpen = true;
    CheckSoundDevice(failing.p());
    EXPECT_EQ(failing.g().SoundDeviceFailed, True);
    ASSERT_EQ(failing.dialogs.boxes.size(), 1u);
    EXPECT_EQ(failing.dialogs.boxes[0].text, "Error   275\rCannot find the specified file.");
    EXPECT_EQ(failing.dialogs.boxes[0].icon, platform::Icon::Information);
    EXPECT_EQ(failing.dialogs.boxes[0].title, "Corvella");

    SoundProgram none;
    none.g().SoundCapability = WaveCapability::None;
    // The failure is armed so that an attempted open would set the flag and show a box. With no
    // capability the check does nothing, and SoundDeviceFailed stays False.
    none.wave.failOpen = true;
    CheckSoundDevice(none.p());
    EXPECT_TRUE(none.wave.calls.empty());
    EXPECT_EQ(none.g().SoundDeviceFailed, False);
}

TEST(SoundStartUp, MissingNumbersFileGivesOneBoxAndTheGameStillStarts) {
    fake::TestProgram t;
    fs::remove(t.folder + "/Sound/cvlnum08.wav");
    // Goes through the whole start-up, so both checks run as they do in the game. The file check
    // reports its failure, the device check passes, and neither keeps the game screen from
    // opening.
    ASSERT_TRUE(t.startUp());
    ASSERT_EQ(t.dialogs.boxes.size(), 1u);
    // rfind with position 0 can match at the start alone, so this is a test for the prefix.
    EXPECT_EQ(t.dialogs.boxes[0].text.rfind("Error  ", 0), 0u);
    EXPECT_EQ(t.g().SoundFilesFailed, True);
    EXPECT_EQ(t.g().SoundDeviceFailed, False);
    EXPECT_TRUE(t.p().frmGameScreen.visible);
}

TEST(SoundModule, ASoundModuleThatCannotPlayIsSaidOnceAndTheGameGoesOnSilent) {
    fake::TestProgram t;
    const std::string why = "The sound module /x/libcorvella_sound.so will not load: invalid ELF header.";
    t.wave.gone = why;
    ASSERT_TRUE(t.startUp());
    EXPECT_TRUE(t.dialogs.boxes.empty());  // the start-up checks need no module
    fake::HandDriver d(t, 5);
    d.click(t.p().frmGameScreen.cmdStartRegularGame.onClick);
    ASSERT_TRUE(d.playHand());
    ASSERT_TRUE(d.nextHand());
    ASSERT_TRUE(d.playHand());
    std::vector<std::string> said;
    for (const fake::Box& b : t.dialogs.boxes)
        if (b.text.find("sound") != std::string::npos) said.push_back(b.text);
    EXPECT_EQ(said, std::vector<std::string>{why + "\r\n\r\nThe game goes on without sound."});
    // The first sound was the last one tried.
    EXPECT_EQ(t.wave.played().size(), 1u);
    EXPECT_EQ(t.g().SoundDeviceFailed, True);
    // The boxes as for a missing device, and Exit keeps what the file held.
    t.p().frmOptions.showActivated();
    EXPECT_FALSE(t.p().frmOptions.chkShufflingSoundOption.enabled);
    EXPECT_EQ(t.p().frmOptions.chkShufflingSoundOption.value, False);
    EXPECT_EQ(t.g().ShufflingSound, False);
    const std::vector<std::string> lines = OptionsFileLines(t.p());
    for (size_t i = 1; i <= 6; ++i) EXPECT_EQ(lines[i], "-1") << "sound setting " << i;
}
