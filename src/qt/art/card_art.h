// The program's pictures: card faces, the card back, the title and the About
// emblem, all drawn with QPainter so that they stay crisp at any pixel ratio.
#pragma once
#include <QPixmap>
#include <QSize>

namespace corvella::qtui::art {

constexpr int CardWidth = 71, CardHeight = 96;

// kind 1..20 = (CardId+3)/4: 1..5 Clubs Ace, Ten, King, Queen, Jack; 6..10 Hearts; 11..15 Spades; 16..20 Diamonds.
QPixmap cardFace(int kind, qreal devicePixelRatio);   // logical 71x96; any other kind -> a null QPixmap
// The card backs: 1 blue lattice and rosette, 2 gold rose on red, 3 green tartan; any other
// design is the first.
constexpr int BackDesigns = 3;
QPixmap cardBack(qreal devicePixelRatio, int design = 1);  // logical 71x96
QPixmap titlePicture(QSize logicalSize, qreal devicePixelRatio);  // shown in a white start-up window of about 510x233
// Starts painting the title for this size in the background, so that the start-up window
// shows it the moment it is asked for.
void paintTitleAhead(QSize logicalSize, qreal devicePixelRatio);
QPixmap aboutPicture(QSize logicalSize, qreal devicePixelRatio);  // shown in the About window, about 100x100

}  // namespace corvella::qtui::art
