// What the keyboard, the turn marker and the accessible names need to know of the game,
// asked by the front end, which keeps no game knowledge of its own.
#pragma once

#include <string>
#include <vector>

#include "ui/controls.h"

namespace corvella {

class Program;

// The seat label of the player who is to bid, name trump or play on this screen, or
// nullptr while nobody is.
const ui::Control* TurnMarkBeside(const Program& p, const ui::Form& f);
// The menu item that is the next step on this screen (Meld Screen, Play Screen, Next
// Hand) while it can be chosen, or nullptr.
const ui::MenuItem* NextStepMenu(const Program& p, const ui::Form& f);

// The human's cards on this screen, left to right: every slot, those that may be played
// now (none while it is not his turn), and those drawn dimmed at his turn because he may
// not play them (none when our settings' dim switch is off).
struct CardRow {
    std::vector<const ui::Control*> cards;
    std::vector<const ui::Control*> playable;
    std::vector<const ui::Control*> dimmed;
};
CardRow KeyboardCardRow(const Program& p, const ui::Form& f);

// What a screen reader says for a control whose caption does not tell it: a card's name,
// a pile, a bid panel with its player, the bid amount; "" when the caption serves.
std::string AccessibleNameOf(const Program& p, const ui::Control& c);
// What a screen reader says after the name, "" for most: why a hint chose the card it
// raised (while that turn lasts), and the bid hint's words beside its button.
std::string AccessibleDescriptionOf(const Program& p, const ui::Control& c);
// "Queen of Spades" for card kind 1..20; "" for anything else.
std::string CardKindName(int kind);

}  // namespace corvella
