// The game's pace: Relaxed, Normal and Fast play the same hands, only the waits and the
// words said differ; and a click ends the deal at once.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/settings.h"
#include "core/hand_log.h"
#include "fakes/fake_platform.h"
#include "fakes/hand_driver.h"
#include "game/hand_cycle.h"
#include "sound/sound.h"
#include "ui/bid_screen.h"
#include "ui/game_screens.h"
#include "ui/play_screen.h"
#include "ui/score_pad.h"

using namespace corvella;

namespace {

struct Hand {
    std::vector<std::string> waits;   // "timer:length"
    std::vector<std::string> played;  // the wave ranges, "file:from-to"
    std::vector<std::string> row;     // the score pad's row of the hand
    std::vector<int> partnerBids;     // Player 3's bids, in order
    int shuffleFinished = 0, shuffleCut = 0;
};

// One seeded hand at `speed`, every sound on, from Start New Game to its score.
Hand PlayAt(GameSpeed speed, uint64_t seed) {
    fake::TestProgram t;
    t.random.seed = 4000 + seed;
    EXPECT_TRUE(t.startUp());
    t.p().settings.speed = speed;
    Hand h;
    t.events.duringWait = [&](const ui::Timer& timer) {
        h.waits.push_back(timer.name + ":" + std::to_string(t.events.waitIntervals.back()));
    };
    t.p().onAction = [&](const HandAction& a) {
        if (a.kind == ActionKind::Bid && a.seat == Player3.number()) h.partnerBids.push_back(a.value);
    };
    fake::HandDriver d(t, seed);
    d.click(t.p().frmGameScreen.cmdStartRegularGame.onClick);
    EXPECT_TRUE(d.playHand());
    h.played = t.wave.played();
    for (const auto& c : t.wave.calls) {
        if (c.file.find("cvlshu08") == std::string::npos) continue;
        h.shuffleFinished += c.op == "finish";
        h.shuffleCut += c.op == "close";
    }
    const ui::Grid& pad = t.p().frmScorePad.grdScorePad;
    for (int c = 0; c < pad.cols(); ++c) h.row.push_back(pad.cell(1, c));
    return h;
}

std::string Range(const char* file, SoundSegment s) {
    return std::string(file) + ":" + std::to_string(s.from) + "-" + std::to_string(s.to);
}

int Count(const std::vector<std::string>& v, const std::string& x) { return int(std::count(v.begin(), v.end(), x)); }

}  // namespace

// Every wait of ours and of the rules lasts 1.5 times its interval when relaxed and 0.4 times
// when fast; the hand is the same hand, and its result is shown and scored all the same.
TEST(GameSpeed, EveryWaitFollowsTheSpeedAndTheHandStaysTheSame) {
    for (uint64_t seed : {3u, 8u}) {
        SCOPED_TRACE(seed);
        const Hand normal = PlayAt(GameSpeed::Normal, seed);
        ASSERT_GT(normal.waits.size(), 60u);
        for (GameSpeed speed : {GameSpeed::Relaxed, GameSpeed::Fast}) {
            SCOPED_TRACE(SpeedWord(speed));
            const Hand h = PlayAt(speed, seed);
            EXPECT_EQ(h.row, normal.row);
            ASSERT_EQ(h.waits.size(), normal.waits.size());
            for (size_t i = 0; i < h.waits.size(); ++i) {
                const size_t colon = normal.waits[i].find(':');
                const int designed = std::stoi(normal.waits[i].substr(colon + 1));
                EXPECT_EQ(h.waits[i], normal.waits[i].substr(0, colon + 1) + std::to_string(PacedMs(designed, speed)));
            }
        }
    }
}

// Fast says only what Player 1 needs: who won the bid and his partner's bids; no dealer, no
// passes, no opponents' bids, no prompts and no leaders. The cards still slap, and the
// shuffle stops with the deal. Normal and Relaxed say all of it.
TEST(GameSpeed, FastSaysOnlyWhatPlayer1Needs) {
    const char* voice = "cvlvoc08.Wav";
    const std::vector<std::string> unsaid = {
        Range(voice, *VoiceSegment("Deals")),           Range(voice, *VoiceSegment("StartsTheBidding")),
        Range(voice, *VoiceSegment("Leads")),           Range(voice, *VoiceSegment("ClickMeldScreen")),
        Range(voice, *VoiceSegment("ClickPlayScreen")), Range("cvlnum08.wav", BidSegments(0).front())};
    for (uint64_t seed : {3u, 8u, 11u}) {
        SCOPED_TRACE(seed);
        const Hand normal = PlayAt(GameSpeed::Normal, seed), relaxed = PlayAt(GameSpeed::Relaxed, seed);
        const Hand fast = PlayAt(GameSpeed::Fast, seed);
        EXPECT_EQ(relaxed.played, normal.played);
        for (const std::string& r : unsaid) {
            EXPECT_GT(Count(normal.played, r), 0) << r;
            EXPECT_EQ(Count(fast.played, r), 0) << r;
        }
        EXPECT_EQ(Count(fast.played, Range(voice, *VoiceSegment("WinsTheBid"))), 1);
        // The numbers said are exactly the partner's bids.
        std::vector<std::string> numbers, partner;
        for (const std::string& r : fast.played)
            if (r.rfind("cvlnum08", 0) == 0) numbers.push_back(r);
        for (int bid : fast.partnerBids)
            for (SoundSegment s : BidSegments(bid)) partner.push_back(Range("cvlnum08.wav", s));
        EXPECT_EQ(numbers, partner);
        int slaps[2] = {0, 0};
        for (int k = 1; k <= 4; ++k) {
            const std::string slap = Range(voice, *VoiceSegment("Slap" + std::to_string(k)));
            slaps[0] += Count(normal.played, slap);
            slaps[1] += Count(fast.played, slap);
        }
        EXPECT_EQ(slaps[1], slaps[0]);
        EXPECT_EQ(slaps[1], 80);
        EXPECT_EQ(normal.shuffleFinished, 1);
        EXPECT_EQ(fast.shuffleFinished, 0);
        EXPECT_GE(fast.shuffleCut, 1);
    }
}

// A click or a key during the deal ends it at once: the waits left are not waited, the table
// is as a whole deal leaves it, and the shuffle stops with it. The deal's 41 waits (twenty
// backs, the pause, twenty gone) are the only ones that a click ends before the bidding.
TEST(GameSpeed, AClickEndsTheDealAtOnce) {
    for (int at : {0, 7, 19, 20, 33, 40, 99}) {  // the wait the click comes in; 99 none
        SCOPED_TRACE(at);
        fake::TestProgram t;
        ASSERT_TRUE(t.startUp());
        ui::FrmBidScreen& b = t.p().frmBidScreen;
        int dealWaits = 0;
        t.events.duringWait = [&](const ui::Timer& timer) {
            if (!timer.endsOnInput) return;
            if (dealWaits++ == at) t.events.cut();
        };
        t.wave.calls.clear();
        t.p().frmGameScreen.cmdStartRegularGame.onClick();
        EXPECT_EQ(dealWaits, std::min(at + 1, 41)) << "no wait of the deal after the click";
        for (int i = 0; i <= 11; ++i) EXPECT_TRUE(b.imgBkg[i].visible) << i;
        for (int i = 12; i <= 79; ++i) EXPECT_FALSE(b.imgBkg[i].visible) << i;
        for (int i = 1; i <= 20; ++i) EXPECT_TRUE(b.imgObject[i].visible) << i;
        EXPECT_FALSE(b.Timer1.endsOnInput);
        EXPECT_FALSE(t.p().frmPlayScreen.Timer2.endsOnInput);
        int finished = 0;
        for (const auto& c : t.wave.calls) finished += c.op == "finish";
        EXPECT_EQ(finished, at == 99 ? 1 : 0) << "the shuffle is waited for only after a whole deal";
    }
}
