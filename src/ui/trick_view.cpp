/*
 * Writes a trick's result as a caption and as marks on the four cards, setting both flags and the
 * text anew at each call, so nothing of the trick before stays.
 */
#include "ui/trick_view.h"

namespace corvella::ui {

void WriteTrickResultText(const TrickResult& t, std::string& out) {
    out.clear();
    if (t.winner < 1 || t.winner > 4) return;
    // Written in place: the caption keeps its memory from trick to trick.
    out += "Player ";
    // One digit is enough, as the check above lets only 1 to 4 through.
    out += char('0' + t.winner);
    out += " takes the trick: ";
    out += std::to_string(t.points);
    out += t.points == 1 ? " point" : " points";
}

std::string TrickResultText(const TrickResult& t) {
    std::string text;
    WriteTrickResultText(t, text);
    return text;
}

void ShowTrickResult(const TrickResult& t, const std::array<Image*, 4>& cards, Label& caption) {
    for (int pl = 1; pl <= 4; ++pl) {
        Image& card = *cards[size_t(pl - 1)];
        card.cornerMark = pl == t.leader;
        card.ringed = pl == t.winner;
    }
    WriteTrickResultText(t, caption.caption);
    caption.visible = !caption.caption.empty();
}

}  // namespace corvella::ui
