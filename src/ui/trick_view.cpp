#include "ui/trick_view.h"

namespace corvella::ui {

std::string TrickResultText(const TrickResult& t) {
    if (t.winner < 1 || t.winner > 4) return "";
    return "Player " + std::to_string(t.winner) + " takes the trick: " + std::to_string(t.points) +
           (t.points == 1 ? " point" : " points");
}

void ShowTrickResult(const TrickResult& t, const std::array<Image*, 4>& cards, Label& caption) {
    for (int pl = 1; pl <= 4; ++pl) {
        Image& card = *cards[size_t(pl - 1)];
        card.cornerMark = pl == t.leader;
        card.ringed = pl == t.winner;
    }
    caption.caption = TrickResultText(t);
    caption.visible = !caption.caption.empty();
}

}  // namespace corvella::ui
