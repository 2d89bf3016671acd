// The computer players' card: the rules' choice for the seat whose turn it is, with the
// rule that made it. The play (play/play_flow.h) records it and puts it on the table.
#pragma once

#include <optional>

#include "computer/follow.h"
#include "computer/leads.h"
#include "core/computer_memory.h"
#include "core/seats.h"
#include "tricks/play_position.h"

namespace corvella {

class Program;

// Which of the strategy's rules chose a card.
struct RuleUsed {
    std::optional<LeadRule> lead;  // none for a follow
    int code = 0;    // the follow situation 1..27
    int seat = 0;    // the follower's seat 2..4
    int branch = 0;  // the cell's branch: the predicted winner's seat for a Predict cell
    CardAction action = CardAction::NoAction;
    bool mended = false;
    bool operator==(const RuleUsed&) const = default;
};

struct CardDecision {
    CardKind kind = CardKind::OfNumber(1);  // the card: the first copy of it is played
    RuleUsed rule;
    std::optional<i16> leadBack;  // the lead-back signal a lead sends
    AceCursors cursors;           // the player's Ace cursors after his turn
    bool illegal = false;         // the strategy's card broke the follow rule: the first legal card instead
    bool operator==(const CardDecision&) const = default;
};

// The card `player` (2..4, or Player 1 played as a computer) plays now on position `s`,
// his Ace cursors `cursors`: his lead strategy when he leads, the following table
// otherwise. Reads nothing else.
CardDecision DecideCard(const PlayPosition& s, AceCursors cursors, Player player);
// The rules' own computer, which sees every hand: DecideCard on the program's table.
CardDecision RulesCard(const GameState& g, const ComputerMemory& m, Player player);

AceCursors CursorsOf(const ComputerMemory& m, Player player);
// What a decision leaves in the computer's memory: the player's cursors, the rule's hit and
// a strategy fault.
void RecordDecision(ComputerMemory& m, Player player, const CardDecision& d);
// The decision on the table as the rules' play reads it (CurrentPlayer, PlayedCard, the
// lead's signal); returns the slot of the card, for PlaceCard.
i16 ApplyDecision(GameState& g, Player player, const CardDecision& d);

// RulesCard recorded and applied: the slot.
i16 ChooseComputerCard(Program& p, Player player);

}  // namespace corvella
