// Spoken announcements, bid numbers, card and shuffle sounds, on the one wave device.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/game_state.h"

namespace corvella {

class Program;

// A word of the voice file said after a player's number ("Player 3" "Deals") or
// alone (a prompt), or nothing. Made from the voice file's key only if it is one the
// game says (anything else throws), so a mistyped word fails at once instead of
// staying silent.
class Spoken {
public:
    enum class Value : uint8_t {
        Nothing, Leads, Deals, StartsTheBidding, WinsTheBid, ClickMeldScreen, ClickPlayScreen, ClickNextHand
    };
    static const Spoken Nothing, Leads, Deals, StartsTheBidding, WinsTheBid, ClickMeldScreen, ClickPlayScreen,
        ClickNextHand;
    constexpr explicit Spoken(Value v) : v_(v) {}
    Spoken(const char* key);
    Spoken(const std::string& key) : Spoken(key.c_str()) {}
    // The voice file's key: "Leads", "Deals", ...; "" for nothing.
    const char* key() const;
    constexpr bool operator==(const Spoken&) const = default;

private:
    Value v_;
};
inline constexpr Spoken Spoken::Nothing{Value::Nothing}, Spoken::Leads{Value::Leads}, Spoken::Deals{Value::Deals},
    Spoken::StartsTheBidding{Value::StartsTheBidding}, Spoken::WinsTheBid{Value::WinsTheBid},
    Spoken::ClickMeldScreen{Value::ClickMeldScreen}, Spoken::ClickPlayScreen{Value::ClickPlayScreen},
    Spoken::ClickNextHand{Value::ClickNextHand};

void ProbeSoundDevice(Program& p);
void SpeakBid(Program& p, int amount);
// A call at the table, said as SpeakBid says it; at the fast pace only Player 3's bids.
void SpeakCall(Program& p, Player bidder, int amount);
void Announce(Program& p, int player, Spoken text);
void PlayTrickSound(Program& p, int player, Spoken text);
// The shuffle: begun as the deal animation starts, it sounds while the cards are dealt;
// EndShuffleSound waits for what is left of it (a click or a key cuts it short) and
// leaves the device closed.
void PlayShuffleSound(Program& p);
void EndShuffleSound(Program& p);
// Ours: the shuffle stopped where it is (a deal cut short, the fast pace).
void CutShuffleSound(Program& p);
// Closes the wave-audio device (many moments of the game do this).
void CloseSoundDevice(Program& p);
// After the deal: opens the numbers file for the bidding.
void OpenNumbersFile(Program& p);
// At the start of play: opens the voice file for the tricks.
void OpenVoiceFile(Program& p);
// Start-up checks of the three files and the device; report once, record the failure.
void CheckSoundFiles(Program& p);
void CheckSoundDevice(Program& p);

// ---- The recordings, by sample positions
inline constexpr const char* kNumbersFile = "cvlnum08.Wav";
inline constexpr const char* kVoiceFile = "cvlvoc08.Wav";
inline constexpr const char* kShuffleFile = "cvlshu08.Wav";

struct SoundSegment {
    int64_t from = 0;
    int64_t to = 0;
    bool operator==(const SoundSegment&) const = default;
};

// The ranges of the numbers file that say `amount` (0 = pass), in playing order;
// empty for an amount that is not spoken.
std::vector<SoundSegment> BidSegments(int amount);
// A range of the voice file: "Player1".."Player4", "Leads", "Deals", "StartsTheBidding",
// "WinsTheBid", "ClickMeldScreen", "ClickPlayScreen", "ClickNextHand", "Slap1".."Slap4".
std::optional<SoundSegment> VoiceSegment(const std::string& key);
// Every key VoiceSegment knows, in file order.
std::vector<std::string> VoiceSegmentKeys();

}  // namespace corvella
