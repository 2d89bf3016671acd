// Our own settings file beside the options file: what each text reads as, and what a
// write keeps.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "core/settings.h"
#include "fakes/fake_platform.h"

using namespace corvella;

namespace {

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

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
        {"every key", "zoom=1.25\nguides=off\ntrickpause=0.5\ndim=off\nfair=on\npadchart=off\n", {1.25, false, 500, false, true, false}},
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
        {"fair play ON", "fair=ON\n", with([](Settings& s) { s.fair = true; })},
        {"fair play anything but on", "fair=yes\n", d},
        {"no chart under the score pad", "padchart=OFF\n", with([](Settings& s) { s.padChart = false; })},
        {"speak only what is mine", "speak=Mine\n", with([](Settings& s) { s.speak = Speak::Mine; })},
        {"speak nothing", "speak=off\n", with([](Settings& s) { s.speak = Speak::Off; })},
        {"speak in words not ours", "speak=loudly\n", d},
        {"binary", std::string("\xff\xfe\x00zoom=\x01", 9), d},
        {"far too long to be ours", "dim=off\n" + std::string(5000, 'x'), d},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Settings s = ParseSettings(c.text);
        EXPECT_EQ(s.zoom, c.expected.zoom);
        EXPECT_EQ(s.guides, c.expected.guides);
        EXPECT_EQ(s.trickPause, c.expected.trickPause);
        EXPECT_EQ(s.dim, c.expected.dim);
        EXPECT_EQ(s.fair, c.expected.fair);
        EXPECT_EQ(s.speak, c.expected.speak);
    }
}

TEST(Settings, AWriteKeepsEveryLineThatIsNotOursAndReadsBackTheSame) {
    const Settings s{1.125, false, 2500, false, true};
    const std::string previous = "zoom=1.5\nhints=on\n=odd\nnot a setting\nstatistics = off\r\ndim=on\n";
    const std::string text = SettingsText(s, previous);
    EXPECT_EQ(text, "hints=on\nstatistics = off\nzoom=1.125\nguides=off\ntrickpause=2.5\ndim=off\nfair=on\npadchart=on\nspeak=all\n");
    EXPECT_EQ(ParseSettings(text), s);
    for (Speak speak : {Speak::All, Speak::Mine, Speak::Off}) {
        Settings heard;
        heard.speak = speak;
        EXPECT_EQ(ParseSettings(SettingsText(heard, "")).speak, speak);
    }
    // The first form's bare zoom gives way to the key; fit and whole seconds are written plainly.
    EXPECT_EQ(SettingsText(Settings{0, true, 1000, true}, "1.25\n"), "zoom=fit\nguides=on\ntrickpause=1\ndim=on\nfair=off\npadchart=on\nspeak=all\n");
    for (int pause = 0; pause <= MaxTrickPause; pause += TrickPauseStep)
        EXPECT_EQ(ParseSettings(SettingsText(Settings{0, true, pause, true}, "")).trickPause, pause);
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
    // The computer seats play as the file says; Player 1's is his own.
    EXPECT_EQ(t.p().fairComputer, (PerPlayer<bool>{{false, true, true, true}}));
    t.p().settings.dim = false;
    ASSERT_TRUE(SaveSettings(t.p()));
    EXPECT_EQ(ReadAll(path), "sounds=quiet\nzoom=fit\nguides=on\ntrickpause=3\ndim=off\nfair=on\npadchart=on\nspeak=all\n");
    EXPECT_EQ(ReadSettingsFile(path), t.p().settings);
}
