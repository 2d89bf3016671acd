// Our own settings file beside the options file: what each text reads as, and what a
// write keeps.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "core/settings.h"
#include "fakes/fake_platform.h"

using namespace corvella;

namespace {

// Binary mode keeps carriage returns as they are, so the text compares byte for byte.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Replaces the whole file; the temporary stream closes at the end of the statement, so the text is
// on disk before the next call reads it.
void Write(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

}  // namespace

TEST(Settings, EachTextReadsAsItsSettingsOrTheDefaults) {
    struct Case {
        const char* name;
        std::string text;
        Settings expected;
    };
    const Settings d;
    auto with = [d](auto change) {
        Settings s = d;
        change(s);
        return s;
    };
    const Case cases[] = {
        {"missing or empty", "", d},
        {"every key", "zoom=1.25\nguides=off\ntrickpause=0.5\ndim=off\ncomputers=expert\npadchart=off\n",
         {1.25, false, 500, false, ComputerKind::Expert, false}},
        {"blanks and carriage returns", " guides = off \r\n zoom = 2 \r\n", with([](Settings& s) { s.guides = false, s.zoom = 2; })},
        {"zoom fit", "zoom=fit\n", d},
        {"zoom one", "zoom=1", with([](Settings& s) { s.zoom = 1; })},
        {"zoom not a step", "zoom=1.3\n", d},
        {"zoom below one", "zoom=0.5", d},
        {"zoom huge", "zoom=1e300", d},
        {"zoom not a number", "zoom=nan", d},
        {"the first form: a bare zoom", "1.125\n", with([](Settings& s) { s.zoom = 1.125; })},
        {"a bare line among others is not a zoom", "1.125\nguides=off\nx\n", with([](Settings& s) { s.guides = false; })},
        {"guides anything but off", "guides=maybe\n", d},
        {"guides OFF", "guides=OFF\n", with([](Settings& s) { s.guides = false; })},
        {"no trick pause", "trickpause=0\n", with([](Settings& s) { s.trickPause = 0; })},
        {"the longest trick pause", "trickpause=5\n", with([](Settings& s) { s.trickPause = 5000; })},
        {"a trick pause off its step", "trickpause=1.2\n", d},
        {"a trick pause too long", "trickpause=5.5\n", d},
        {"a negative trick pause", "trickpause=-0.5\n", d},
        {"a trick pause in words", "trickpause=long\n", d},
        {"an older file's fair play ON", "fair=ON\n", with([](Settings& s) { s.computers = ComputerKind::Fair; })},
        {"fair play anything but on", "fair=yes\n", d},
        {"fair computers", "computers=Fair\n", with([](Settings& s) { s.computers = ComputerKind::Fair; })},
        {"the computers named win over an older fair", "computers=rules\nfair=on\n", d},
        {"computers of no kind", "computers=best\n", d},
        {"no chart under the score pad", "padchart=OFF\n", with([](Settings& s) { s.padChart = false; })},
        {"speak only what is mine", "speak=Mine\n", with([](Settings& s) { s.speak = Speak::Mine; })},
        {"speak nothing", "speak=off\n", with([](Settings& s) { s.speak = Speak::Off; })},
        {"speak in words not ours", "speak=loudly\n", d},
        {"binary", std::string("\xff\xfe\x00zoom=\x01", 9), d},
        {"comments and keys of another version", "# mine\npace=9\ndim=off\n", with([](Settings& s) { s.dim = false; })},
        {"of any size", "dim=off\n" + std::string(5000, 'x') + "\ncomputers=expert\n",
         with([](Settings& s) { s.dim = false, s.computers = ComputerKind::Expert; })},
        {"fast", "speed=Fast\n", with([](Settings& s) { s.speed = GameSpeed::Fast; })},
        {"relaxed", "speed=relaxed\n", with([](Settings& s) { s.speed = GameSpeed::Relaxed; })},
        {"a speed not ours", "speed=9\n", d},
        {"autoplay on", "autoplay=on\n", with([](Settings& s) { s.autoplay = true; })},
        {"autoplay anything but on", "autoplay=1\n", d},
        {"the third back", "back=3\n", with([](Settings& s) { s.back = 3; })},
        {"a back we have not", "back=4\n", d},
        {"a back not a number", "back=blue\n", d},
        {"the pad where it was put", "padplace=120, 86\n", with([](Settings& s) { s.padLeft = 120, s.padTop = 86; })},
        {"the pad where the rules put it", "padplace=rules\n", d},
        {"a pad place off the screen's side", "padplace=-5,10\n", d},
        {"a pad place half given", "padplace=120\n", d},
        {"a pad place not whole", "padplace=1.5,2\n", d},
        {"the last of a key given twice", "dim=off\ndim=on\n", d},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Settings s = ParseSettings(c.text);
        EXPECT_EQ(s.zoom, c.expected.zoom);
        EXPECT_EQ(s.guides, c.expected.guides);
        EXPECT_EQ(s.trickPause, c.expected.trickPause);
        EXPECT_EQ(s.dim, c.expected.dim);
        EXPECT_EQ(s.computers, c.expected.computers);
        EXPECT_EQ(s.speak, c.expected.speak);
        EXPECT_EQ(s.speed, c.expected.speed);
        EXPECT_EQ(s.autoplay, c.expected.autoplay);
        EXPECT_EQ(s.back, c.expected.back);
        EXPECT_EQ(s.padLeft, c.expected.padLeft);
        EXPECT_EQ(s.padTop, c.expected.padTop);
        // What is read is written back the same.
        EXPECT_EQ(ParseSettings(SettingsText(s, Settings{}, "")), s);
    }
}

// The waits at each speed: Normal the rules' own, Relaxed half as long again, Fast 40 %.
TEST(Settings, TheSpeedScalesEveryWait) {
    EXPECT_EQ(PacedMs(500, GameSpeed::Normal), 500);
    EXPECT_EQ(PacedMs(500, GameSpeed::Relaxed), 750);
    EXPECT_EQ(PacedMs(500, GameSpeed::Fast), 200);
    EXPECT_EQ(PacedMs(10, GameSpeed::Fast), 4);
    EXPECT_EQ(PacedMs(1, GameSpeed::Fast), 1);
    EXPECT_EQ(PacedMs(0, GameSpeed::Fast), 0);
}

TEST(Settings, AWriteChangesOnlyTheKeysThatChangedAndKeepsEveryOtherLine) {
    const Settings before;
    const Settings s{1.125, false, 2500, true, ComputerKind::Fair};
    const std::string comments = "# written by hand\r\n" + std::string(5000, '#') + "\n";
    const std::string now = comments + "zoom=1.5\nhints=on\n=odd\nnot a setting\nstatistics = off\r\n guides = on \r\nguides=on\ndim=on\n";
    const std::string text = SettingsText(s, before, now);
    // zoom and guides in their first lines (the second guides dropped: it would win), the
    // others new at the end; dim unchanged keeps its line.
    EXPECT_EQ(text, comments + "zoom=1.125\nhints=on\n=odd\nnot a setting\nstatistics = off\r\nguides=off\r\ndim=on\n"
                               "trickpause=2.5\ncomputers=fair\n");
    EXPECT_EQ(ParseSettings(text), s);
    // Nothing changed, nothing written; fit and whole seconds are written plainly.
    EXPECT_EQ(SettingsText(s, s, now), now);
    EXPECT_EQ(SettingsText(Settings{0, true, 1000, true}, before, ""), "trickpause=1\n");
    // The first form's bare zoom gives way to the key.
    EXPECT_EQ(SettingsText(Settings{2}, Settings{1.25}, "1.25\n"), "zoom=2\n");
    EXPECT_EQ(SettingsText(Settings{2}, Settings{1.25}, "1.25"), "zoom=2\n");
    EXPECT_EQ(SettingsText(Settings{1.25, false}, Settings{1.25}, "1.25\n"), "zoom=1.25\nguides=off\n");
    for (int pause = 0; pause <= MaxTrickPause; pause += TrickPauseStep)
        EXPECT_EQ(ParseSettings(SettingsText(Settings{0, true, pause, true}, before, "")).trickPause, pause);
    for (Speak speak : {Speak::All, Speak::Mine, Speak::Off}) {
        Settings heard;
        heard.speak = speak;
        EXPECT_EQ(ParseSettings(SettingsText(heard, Settings{.speak = speak == Speak::Off ? Speak::All : Speak::Off}, "")).speak, speak);
    }
}

TEST(Settings, TheProgramReadsItsFileAndWritesItBackKeepingTheRest) {
    fake::TestProgram t;
    const std::string path = SettingsPath(t.p());
    EXPECT_EQ(path, t.folder + "/Settings");
    LoadSettings(t.p());
    EXPECT_EQ(t.p().settings, Settings{});  // no file: the defaults
    Write(path, "trickpause=3\nsounds=quiet\nfair=on\n");
    LoadSettings(t.p());
    EXPECT_EQ(t.p().settings.trickPause, 3000);
    // The computer seats play as the file says (an older file's fair); Player 1's is his own.
    const ComputerKind R = ComputerKind::Rules, F = ComputerKind::Fair;
    EXPECT_EQ(t.p().computerKind, (PerPlayer<ComputerKind>{{R, F, F, F}}));
    t.p().settings.dim = false;
    ASSERT_TRUE(SaveSettings(t.p()));
    EXPECT_EQ(ReadAll(path), "trickpause=3\nsounds=quiet\nfair=on\ndim=off\n");
    EXPECT_EQ(ReadSettingsFile(path), t.p().settings);
    // Chosen again, the computers have a key of their own, which wins over the old one.
    t.p().settings.computers = ComputerKind::Expert;
    ASSERT_TRUE(SaveSettings(t.p()));
    EXPECT_EQ(ReadAll(path), "trickpause=3\nsounds=quiet\nfair=on\ndim=off\ncomputers=expert\n");
    t.p().settings.computers = R;
    ASSERT_TRUE(SaveSettings(t.p()));
    EXPECT_EQ(ReadSettingsFile(path).computers, R);
}

TEST(Settings, TwoProgramsOnOneFolderKeepWhatEachChanged) {
    fake::TestProgram a, b;
    b.p().g.DataPath = a.p().g.DataPath;
    const std::string path = SettingsPath(a.p());
    Write(path, "# mine\nzoom=1.5\n");
    LoadSettings(a.p());
    LoadSettings(b.p());
    b.p().settings.computers = ComputerKind::Fair;
    ASSERT_TRUE(SaveSettings(b.p()));
    // A's zoom key goes over B's computers, which A never changed.
    a.p().settings.zoom = 2;
    ASSERT_TRUE(SaveSettings(a.p()));
    EXPECT_EQ(ReadAll(path), "# mine\nzoom=2\ncomputers=fair\n");
    // And B's next change leaves A's zoom, a hand edit meanwhile too.
    Write(path, ReadAll(path) + "guides=off\n");
    b.p().settings.dim = false;
    ASSERT_TRUE(SaveSettings(b.p()));
    EXPECT_EQ(ReadAll(path), "# mine\nzoom=2\ncomputers=fair\nguides=off\ndim=off\n");
    // A setting put back as the file had it is written too: the other copy's value is not ours.
    a.p().settings.zoom = 1.5;
    ASSERT_TRUE(SaveSettings(a.p()));
    EXPECT_EQ(ReadSettingsFile(path), (Settings{1.5, false, DefaultTrickPause, false, ComputerKind::Fair}));
    // A change the file already held is done: B's later choice stays over A's next write.
    a.p().settings.computers = ComputerKind::Fair;
    ASSERT_TRUE(SaveSettings(a.p()));
    b.p().settings.computers = ComputerKind::Expert;
    ASSERT_TRUE(SaveSettings(b.p()));
    a.p().settings.dim = false;
    ASSERT_TRUE(SaveSettings(a.p()));
    EXPECT_EQ(ReadSettingsFile(path).computers, ComputerKind::Expert);
}
