#include "qt/art/card_art.h"

#include <QCoreApplication>
#include <QFont>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QSemaphore>
#include <QThread>
#include <QThreadPool>
#include <QtMath>

#include <algorithm>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <tuple>

namespace corvella::qtui::art {
namespace {

// ---------------------------------------------------------------- identity

enum class Suit { Clubs, Hearts, Spades, Diamonds };
enum class Rank { Ace, Ten, King, Queen, Jack };

Suit suitOfKind(int kind) { return Suit((kind - 1) / 5); }
Rank rankOfKind(int kind) { return Rank((kind - 1) % 5); }
bool isRed(Suit s) { return s == Suit::Hearts || s == Suit::Diamonds; }

// ---------------------------------------------------------------- colours

const QColor Paper(255, 255, 255);
const QColor Edge(118, 118, 118);
const QColor RedInk(200, 16, 46);
const QColor BlackInk(24, 24, 28);
const QColor Outline(30, 24, 20);
const QColor Gold(232, 182, 40);
const QColor GoldDark(150, 108, 16);
const QColor Flesh(250, 222, 188);
const QColor FleshShade(222, 178, 136);
const QColor Ermine(255, 255, 250);

QColor ink(Suit s) { return isRed(s) ? RedInk : BlackInk; }

// Court garments: every suit has robes of its own, so that the two red suits (and
// the two black ones) tell apart at a glance; the black suits carry no red at
// all, so a black card can never be mistaken for a red one.
struct CourtColours {
    QColor primary;    // robe, cap, frame
    QColor secondary;  // sleeves, stripes, veil
    QColor jewel;
    QColor mouth;
};

CourtColours courtColours(Suit s) {
    switch (s) {
    case Suit::Clubs: return {QColor(30, 62, 146), QColor(232, 182, 40), QColor(40, 140, 90), QColor(170, 110, 100)};
    case Suit::Spades: return {QColor(34, 36, 44), QColor(70, 118, 186), QColor(70, 118, 186), QColor(170, 110, 100)};
    case Suit::Hearts: return {QColor(196, 18, 47), QColor(36, 124, 74), QColor(232, 182, 40), QColor(196, 40, 50)};
    case Suit::Diamonds: return {QColor(104, 44, 138), QColor(206, 36, 56), QColor(232, 182, 40), QColor(196, 40, 50)};
    }
    return {};
}

// ---------------------------------------------------------------- suit shapes
// Each shape is drawn in a 100 x 100 box; drawPip() fits its bounds to the
// requested height, so the boxes need not be exact.

QPainterPath heartShape() {
    QPainterPath p;
    p.moveTo(50, 94);
    p.cubicTo(38, 77, 3, 60, 3, 31);
    p.cubicTo(3, 14, 15, 5, 28, 5);
    p.cubicTo(39, 5, 47, 12, 50, 22);
    p.cubicTo(53, 12, 61, 5, 72, 5);
    p.cubicTo(85, 5, 97, 14, 97, 31);
    p.cubicTo(97, 60, 62, 77, 50, 94);
    p.closeSubpath();
    return p;
}

QPainterPath diamondShape() {
    QPainterPath p;
    p.moveTo(50, 1);
    p.cubicTo(59, 19, 71, 36, 86, 50);
    p.cubicTo(71, 64, 59, 81, 50, 99);
    p.cubicTo(41, 81, 29, 64, 14, 50);
    p.cubicTo(29, 36, 41, 19, 50, 1);
    p.closeSubpath();
    return p;
}

QPainterPath spadeShape() {
    QPainterPath p;
    p.moveTo(50, 2);
    p.cubicTo(43, 20, 5, 37, 5, 62);
    p.cubicTo(5, 76, 16, 85, 28, 85);
    p.cubicTo(37, 85, 44, 80, 47.5, 73);
    p.cubicTo(47, 84, 43, 92, 35, 98);
    p.lineTo(65, 98);
    p.cubicTo(57, 92, 53, 84, 52.5, 73);
    p.cubicTo(56, 80, 63, 85, 72, 85);
    p.cubicTo(84, 85, 95, 76, 95, 62);
    p.cubicTo(95, 37, 57, 20, 50, 2);
    p.closeSubpath();
    return p;
}

QPainterPath clubShape() {
    QPainterPath stem;
    stem.moveTo(46.5, 50);
    stem.cubicTo(46.5, 76, 42, 90, 33, 98);
    stem.lineTo(67, 98);
    stem.cubicTo(58, 90, 53.5, 76, 53.5, 50);
    stem.closeSubpath();
    // joined one by one: overlapping subpaths of a single path would leave holes
    QPainterPath club = stem;
    const struct { qreal x, y, r; } lobes[] = {{50, 25, 21}, {26, 58, 21}, {74, 58, 21}, {50, 50, 12}};
    for (const auto& l : lobes) {
        QPainterPath lobe;
        lobe.addEllipse(QPointF(l.x, l.y), l.r, l.r);
        club = club.united(lobe);
    }
    return club.simplified();
}

const QPainterPath& suitShape(Suit s) {
    static const QPainterPath shapes[4] = {clubShape(), heartShape(), spadeShape(), diamondShape()};
    return shapes[int(s)];
}

// A suit symbol of the given height, centred on `centre`, optionally upside down.
void drawPip(QPainter& p, Suit s, QPointF centre, qreal height, bool inverted, const QColor& colour) {
    const QPainterPath& shape = suitShape(s);
    const QRectF b = shape.boundingRect();
    p.save();
    p.translate(centre);
    if (inverted) p.rotate(180);
    const qreal k = height / b.height();
    p.scale(k, k);
    p.translate(-b.center());
    p.fillPath(shape, colour);
    p.restore();
}

void drawPip(QPainter& p, Suit s, QPointF centre, qreal height, bool inverted = false) {
    drawPip(p, s, centre, height, inverted, ink(s));
}

// ---------------------------------------------------------------- text

QFont artFont(const char* family, bool bold, bool italic) {
    QFont f(QString::fromLatin1(family));
    f.setPixelSize(100);
    f.setBold(bold);
    f.setItalic(italic);
    f.setStyleStrategy(QFont::PreferAntialias);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

// Text as an outline with its top-left at (0, 0), scaled so its capital
// height is `capHeight`; used where text must fit a box exactly.
QPainterPath textPath(const QString& text, const QFont& font, qreal capHeight) {
    QPainterPath cap;
    cap.addText(0, 0, font, QStringLiteral("H"));
    QPainterPath path;
    path.addText(0, 0, font, text);
    const QRectF capBox = cap.boundingRect();
    const qreal k = capHeight / capBox.height();
    QTransform t;
    t.scale(k, k);
    t.translate(-path.boundingRect().left(), -capBox.top());
    return t.map(path);
}

// ---------------------------------------------------------------- card face

const QRectF CardRect(0.5, 0.5, CardWidth - 1.0, CardHeight - 1.0);
constexpr qreal CornerRadius = 4.5;
const QPointF CardCentre(CardWidth / 2.0, CardHeight / 2.0);

void paintBlank(QPainter& p) {
    QPainterPath outline;
    outline.addRoundedRect(CardRect, CornerRadius, CornerRadius);
    p.fillPath(outline, Paper);
    p.setPen(QPen(Edge, 1.0));
    p.setBrush(Qt::NoBrush);
    p.drawPath(outline);
}

// ---------------------------------------------------------------- index letters
// The corner letters are drawn as outlines of our own, a bold face with serifs, so
// that a card looks the same on every machine whatever fonts it has. Each glyph
// stands on a baseline at y = 100 with its capital top at y = 0.

QPainterPath ellipse(QPointF c, qreal rx, qreal ry) {
    QPainterPath e;
    e.addEllipse(c, rx, ry);
    return e;
}

QPainterPath box(qreal x0, qreal y0, qreal x1, qreal y1) {
    QPainterPath b;
    b.addRect(QRectF(QPointF(x0, y0), QPointF(x1, y1)));
    return b;
}

QPainterPath polygon(std::initializer_list<QPointF> points) {
    QPainterPath path;
    path.addPolygon(QPolygonF(QList<QPointF>(points)));
    path.closeSubpath();
    return path;
}

QPainterPath ring(QPointF centre, qreal rx, qreal ry, qreal innerRx, qreal innerRy) {
    return ellipse(centre, rx, ry).subtracted(ellipse(centre, innerRx, innerRy));
}

QPainterPath joined(std::initializer_list<QPainterPath> parts) {
    QPainterPath all;
    for (const QPainterPath& part : parts) all = all.united(part);
    return all.simplified();
}

QPainterPath glyphA() {
    return joined({polygon({{38, 0}, {56, 0}, {86, 100}, {62, 100}}),  // the heavy right stroke
                   polygon({{38, 0}, {47, 0}, {15, 100}, {6, 100}}),   // the hairline left stroke
                   box(18, 60, 68, 68), box(-2, 93, 27, 100), box(52, 93, 96, 100)});
}

QPainterPath glyphOne() {
    return joined({box(20, 4, 42, 95), polygon({{42, 0}, {42, 13}, {4, 27}, {4, 20}}), box(5, 93, 57, 100)});
}

QPainterPath glyphZero() { return ring(QPointF(29, 50), 29, 50, 12, 40); }

QPainterPath glyphK() {
    return joined({box(10, 0, 32, 100), box(0, 0, 43, 7), box(0, 93, 43, 100),
                   polygon({{30, 54}, {72, 0}, {83, 0}, {32, 66}}),    // the hairline arm
                   box(62, 0, 95, 7),
                   polygon({{40, 48}, {56, 35}, {92, 100}, {67, 100}}),  // the heavy leg
                   box(58, 93, 99, 100)});
}

QPainterPath glyphQ() {
    return joined({ring(QPointF(48, 50), 47, 50, 24, 41),
                   polygon({{44, 88}, {62, 84}, {98, 114}, {74, 114}})});
}

QPainterPath glyphJ() {
    QPainterPath bowl = ring(QPointF(33, 76), 29, 24, 10, 13).intersected(box(0, 76, 70, 110));
    return joined({box(40, 0, 62, 78), box(27, 0, 75, 7), bowl, ellipse(QPointF(12, 80), 9, 9)});
}

const QPainterPath& indexGlyph(Rank r) {
    static const QPainterPath glyphs[5] = {glyphA(), glyphOne().united(glyphZero().translated(62, 0)).simplified(),
                                           glyphK(), glyphQ(), glyphJ()};
    return glyphs[int(r)];
}

void paintIndex(QPainter& p, Suit s, Rank r) {
    constexpr qreal column = 7.2;  // centre of the index column
    constexpr qreal capHeight = 9.0, maxWidth = 10.6;

    const QPainterPath& glyph = indexGlyph(r);
    QTransform fit;
    fit.scale(capHeight / 100, capHeight / 100);
    fit.translate(-glyph.boundingRect().left(), 0);
    QPainterPath label = fit.map(glyph);
    const QRectF lb = label.boundingRect();
    const qreal squeeze = lb.width() > maxWidth ? maxWidth / lb.width() : 1.0;
    QTransform t;
    t.translate(column - lb.width() * squeeze / 2, 4.0);
    t.scale(squeeze, 1.0);
    label = t.map(label);

    for (int corner = 0; corner < 2; ++corner) {
        p.save();
        if (corner == 1) {
            p.translate(CardWidth, CardHeight);
            p.rotate(180);
        }
        p.fillPath(label, ink(s));
        drawPip(p, s, QPointF(column, 19.6), 7.6);
        p.restore();
    }
}

void paintAce(QPainter& p, Suit s) {
    if (s != Suit::Spades) {
        drawPip(p, s, CardCentre, 30);
        return;
    }
    // The ace of spades is traditionally the grand one: a larger pip with a
    // fine white line following its edge (left off the slender stem).
    constexpr qreal height = 40, inset = 1.5, line = 0.6;
    const QPainterPath& shape = suitShape(s);
    const QRectF b = shape.boundingRect();
    const qreal k = height / b.height();
    p.save();
    p.translate(CardCentre);
    p.scale(k, k);
    p.translate(-b.center());
    p.fillPath(shape, BlackInk);
    QPainterPath stem;
    stem.addRect(QRectF(38, 70, 24, 30));
    p.setClipPath(shape.subtracted(stem));
    p.strokePath(shape, QPen(Qt::white, 2 * (inset + line) / k));
    p.strokePath(shape, QPen(BlackInk, 2 * inset / k));
    p.restore();
}

void paintTen(QPainter& p, Suit s) {
    constexpr qreal pip = 12.0;
    const qreal cx = CardCentre.x(), cy = CardCentre.y();
    const qreal left = cx - 13.5, right = cx + 13.5;
    const qreal rows[4] = {cy - 33, cy - 11, cy + 11, cy + 33};
    for (qreal y : rows) {
        drawPip(p, s, QPointF(left, y), pip, y > cy);
        drawPip(p, s, QPointF(right, y), pip, y > cy);
    }
    drawPip(p, s, QPointF(cx, cy - 22), pip, false);
    drawPip(p, s, QPointF(cx, cy + 22), pip, true);
}

// ---------------------------------------------------------------- court figures
// A figure is drawn as its upper half in panel coordinates: x -22..22 from
// the panel's centre line, y -42.5 (top) .. 0 (the mirror line); the lower
// half is the same drawing turned through 180 degrees.

void part(QPainter& p, const QPainterPath& path, const QColor& fill, qreal line = 0.55) {
    p.fillPath(path, fill);
    p.strokePath(path, QPen(Outline, line, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
}

QPainterPath mirrored(const QPainterPath& left) {
    QTransform t;
    t.scale(-1, 1);
    return left.united(t.map(left));
}

void face(QPainter& p, const CourtColours& c, qreal cy, bool young) {
    part(p, ellipse(QPointF(0, cy), 5.2, 6.3), Flesh);
    // a touch of shade down one cheek gives the face some shape
    QPainterPath shade;
    shade.moveTo(3.2, cy - 4);
    shade.cubicTo(5.4, cy - 1, 4.8, cy + 3.5, 2, cy + 5.4);
    shade.cubicTo(4, cy + 2, 4.2, cy - 1, 3.2, cy - 4);
    p.fillPath(shade, FleshShade);
    p.setPen(Qt::NoPen);
    p.setBrush(Outline);
    p.drawEllipse(QPointF(-2.1, cy - 1.0), 0.65, 0.6);
    p.drawEllipse(QPointF(2.1, cy - 1.0), 0.65, 0.6);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Outline, 0.45, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(-3.1, cy - 2.6), QPointF(-1.2, cy - 2.8));  // brows
    p.drawLine(QPointF(3.1, cy - 2.6), QPointF(1.2, cy - 2.8));
    p.drawLine(QPointF(0.1, cy - 0.6), QPointF(0.7, cy + 1.6));    // nose
    p.setPen(QPen(c.mouth, young ? 0.7 : 0.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(-1.2, cy + 3.3), QPointF(1.2, cy + 3.3));
}

// Shoulders and chest down to the mirror line.
QPainterPath torso(qreal top, qreal halfWidth) {
    QPainterPath t;
    t.moveTo(-halfWidth, 1);
    t.lineTo(-halfWidth, top + 7);
    t.cubicTo(-halfWidth, top + 2.5, -halfWidth + 6, top, -6, top);
    t.lineTo(6, top);
    t.cubicTo(halfWidth - 6, top, halfWidth, top + 2.5, halfWidth, top + 7);
    t.lineTo(halfWidth, 1);
    t.closeSubpath();
    return t;
}

void hand(QPainter& p, QPointF at) { part(p, ellipse(at, 2.3, 2.0), Flesh, 0.5); }

void spots(QPainter& p, std::initializer_list<QPointF> at, const QColor& colour, qreal rx, qreal ry) {
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    for (const QPointF& c : at) p.drawEllipse(c, rx, ry);
}

void king(QPainter& p, Suit, const CourtColours& c) {
    const QColor hair(238, 234, 224);  // white-haired and white-bearded
    // sword behind the right shoulder
    QPainterPath blade;
    blade.moveTo(15.2, -12);
    blade.lineTo(15.2, -37.5);
    blade.lineTo(16.2, -40);
    blade.lineTo(17.2, -37.5);
    blade.lineTo(17.2, -12);
    blade.closeSubpath();
    part(p, blade, QColor(214, 220, 228), 0.5);

    // hair falling to the shoulders
    QPainterPath locks;
    locks.moveTo(-6.3, -30);
    locks.cubicTo(-8.5, -26, -8.2, -20, -7.2, -16);
    locks.lineTo(7.2, -16);
    locks.cubicTo(8.2, -20, 8.5, -26, 6.3, -30);
    locks.closeSubpath();
    part(p, locks, hair);

    // robe with sleeves, a gold front band and an ermine cape
    const QPainterPath robe = torso(-15.5, 20.5);
    part(p, robe, c.primary);
    p.save();
    p.setClipPath(robe);
    QPainterPath sleeves;
    sleeves.addRect(QRectF(-21, -17, 6.2, 18));
    sleeves.addRect(QRectF(14.8, -17, 6.2, 18));
    part(p, sleeves, c.secondary, 0.5);
    p.restore();
    p.strokePath(robe, QPen(Outline, 0.55));
    QPainterPath band;
    band.addRect(QRectF(-3, -14, 6, 15));
    part(p, band, Gold, 0.5);
    spots(p, {{0, -8.5}, {0, -4.5}, {0, -0.5}}, c.jewel, 1.1, 1.1);
    QPainterPath cape;
    cape.moveTo(-20.5, -7.5);
    cape.cubicTo(-19.5, -14.5, -10, -17.8, 0, -17.8);
    cape.cubicTo(10, -17.8, 19.5, -14.5, 20.5, -7.5);
    cape.lineTo(16.5, -7.2);
    cape.cubicTo(15, -11.2, 8, -13.2, 0, -13.2);
    cape.cubicTo(-8, -13.2, -15, -11.2, -16.5, -7.2);
    cape.closeSubpath();
    part(p, cape, Ermine, 0.5);
    spots(p, {{-17.6, -10.6}, {-13.2, -14.3}, {-7.5, -15.8}, {7.5, -15.8}, {13.2, -14.3}, {17.6, -10.6}},
          Outline, 0.5, 1.0);

    face(p, c, -23.5, false);
    // beard and moustache
    QPainterPath beard;
    beard.moveTo(-5.2, -23);
    beard.cubicTo(-5.4, -17, -2.5, -13.2, 0, -12.8);
    beard.cubicTo(2.5, -13.2, 5.4, -17, 5.2, -23);
    beard.cubicTo(4, -20.4, 2.5, -20.2, 0, -20.6);
    beard.cubicTo(-2.5, -20.2, -4, -20.4, -5.2, -23);
    beard.closeSubpath();
    part(p, beard, hair, 0.5);
    QPainterPath moustache;
    moustache.moveTo(0, -21.4);
    moustache.cubicTo(-1.5, -22.6, -3.5, -21.6, -4.2, -20.2);
    moustache.cubicTo(-2.5, -20.8, -1.2, -20.4, 0, -20.4);
    moustache.cubicTo(1.2, -20.4, 2.5, -20.8, 4.2, -20.2);
    moustache.cubicTo(3.5, -21.6, 1.5, -22.6, 0, -21.4);
    moustache.closeSubpath();
    part(p, moustache, hair, 0.4);

    // crown of five points
    QPainterPath crown;
    crown.moveTo(-7.2, -29.4);
    crown.lineTo(-7.8, -38.5);
    crown.lineTo(-4.6, -34.5);
    crown.lineTo(-2.6, -40);
    crown.lineTo(0, -35);
    crown.lineTo(2.6, -40);
    crown.lineTo(4.6, -34.5);
    crown.lineTo(7.8, -38.5);
    crown.lineTo(7.2, -29.4);
    crown.closeSubpath();
    part(p, crown, Gold);
    QPainterPath rim;
    rim.addRect(QRectF(-7.4, -31.6, 14.8, 2.4));
    part(p, rim, GoldDark, 0.45);
    spots(p, {{-4.6, -30.4}, {0, -30.4}, {4.6, -30.4}}, c.jewel, 0.9, 0.85);
    p.setBrush(Gold);
    p.setPen(QPen(Outline, 0.4));
    for (const QPointF& tip : {QPointF(-7.8, -38.8), QPointF(-2.6, -40.3), QPointF(2.6, -40.3), QPointF(7.8, -38.8)})
        p.drawEllipse(tip, 0.9, 0.9);

    // crossguard and the hand on the hilt
    QPainterPath guard;
    guard.addRect(QRectF(12.6, -13.2, 7.2, 1.8));
    part(p, guard, Gold, 0.45);
    hand(p, QPointF(16.2, -9.6));
}

void queen(QPainter& p, Suit s, const CourtColours& c) {
    const QColor hair(216, 160, 52);
    // veil falling behind the head
    QPainterPath veil;
    veil.moveTo(-4.5, -33.5);
    veil.cubicTo(-10, -33, -11, -24, -11, -13);
    veil.lineTo(11, -13);
    veil.cubicTo(11, -24, 10, -33, 4.5, -33.5);
    veil.closeSubpath();
    part(p, veil, c.secondary.lighter(isRed(s) ? 150 : 165));

    // long hair to the shoulders
    QPainterPath locks;
    locks.moveTo(-5.8, -31);
    locks.cubicTo(-9.5, -27, -9.6, -19, -8.6, -13.5);
    locks.lineTo(-4.8, -14.5);
    locks.cubicTo(-6.3, -20, -6.2, -26, -5.8, -31);
    locks.closeSubpath();
    part(p, mirrored(locks), hair, 0.5);

    // gown: full sleeves, a front panel, square neckline and necklace
    part(p, torso(-14.5, 19.5), c.secondary);
    const QColor sleeveMark = c.secondary == Gold ? c.primary : Gold;
    spots(p, {{-16, -7.5}, {-13.5, -3}, {-16.5, -0.5}, {16, -7.5}, {13.5, -3}, {16.5, -0.5}}, sleeveMark, 0.9, 0.9);
    QPainterPath gown;
    gown.moveTo(-11.5, 1);
    gown.lineTo(-9.2, -12.6);
    gown.cubicTo(-6.5, -14.7, 6.5, -14.7, 9.2, -12.6);
    gown.lineTo(11.5, 1);
    gown.closeSubpath();
    part(p, gown, c.primary);
    QPainterPath neckline;
    neckline.moveTo(-6, -14.6);
    neckline.lineTo(6, -14.6);
    neckline.lineTo(4.5, -8.5);
    neckline.cubicTo(2, -7.5, -2, -7.5, -4.5, -8.5);
    neckline.closeSubpath();
    part(p, neckline, Flesh, 0.5);
    QPainterPath bodice;
    bodice.moveTo(-4.5, -8.5);
    bodice.cubicTo(-2, -7.5, 2, -7.5, 4.5, -8.5);
    bodice.lineTo(2.4, 1);
    bodice.lineTo(-2.4, 1);
    bodice.closeSubpath();
    part(p, bodice, Gold, 0.5);
    p.setPen(QPen(Outline, 0.4));
    for (qreal y = -6; y < 0; y += 2.4) p.drawLine(QPointF(-1.6, y), QPointF(1.6, y + 1.2));
    p.setPen(Qt::NoPen);
    p.setBrush(Gold);
    for (int i = 0; i <= 6; ++i) {
        const qreal a = qDegreesToRadians(200.0 + i * 140.0 / 6.0);
        p.drawEllipse(QPointF(4.4 * std::cos(a), -14.4 - 3.2 * std::sin(a)), 0.6, 0.6);
    }
    spots(p, {{0, -10.8}}, c.jewel, 0.9, 1.1);

    face(p, c, -24, true);
    QPainterPath fringe;
    fringe.moveTo(-5.4, -26.5);
    fringe.cubicTo(-5, -31, 5, -31, 5.4, -26.5);
    fringe.cubicTo(3, -28.6, -3, -28.6, -5.4, -26.5);
    fringe.closeSubpath();
    part(p, fringe, hair, 0.45);

    // coronet: a slender band with a raised centre and pearls
    QPainterPath coronet;
    coronet.moveTo(-5.4, -29.6);
    coronet.lineTo(-5.2, -32.2);
    coronet.lineTo(-2.8, -33.2);
    coronet.lineTo(0, -36.4);
    coronet.lineTo(2.8, -33.2);
    coronet.lineTo(5.2, -32.2);
    coronet.lineTo(5.4, -29.6);
    coronet.cubicTo(2, -30.6, -2, -30.6, -5.4, -29.6);
    coronet.closeSubpath();
    part(p, coronet, Gold, 0.5);
    p.setPen(QPen(Outline, 0.35));
    p.setBrush(Ermine);
    for (const QPointF& pearl : {QPointF(-5.2, -32.8), QPointF(-2.8, -34.0), QPointF(2.8, -34.0), QPointF(5.2, -32.8)})
        p.drawEllipse(pearl, 0.75, 0.75);
    p.setBrush(c.jewel);
    p.drawEllipse(QPointF(0, -37.2), 1.0, 1.0);

    // a flower held at the right
    p.setPen(QPen(QColor(46, 120, 60), 0.8, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(14.5, -8), QPointF(15.8, -25));
    p.setPen(QPen(Outline, 0.35));
    p.setBrush(isRed(s) ? RedInk : Ermine);
    for (int i = 0; i < 5; ++i) {
        const qreal a = qDegreesToRadians(-90.0 + i * 72.0);
        p.drawEllipse(QPointF(15.8 + 1.9 * std::cos(a), -27 + 1.9 * std::sin(a)), 1.4, 1.4);
    }
    p.setBrush(Gold);
    p.drawEllipse(QPointF(15.8, -27), 0.9, 0.9);
    hand(p, QPointF(14.5, -8.5));
}

void jack(QPainter& p, Suit, const CourtColours& c) {
    const QColor hair(120, 72, 34);
    // halberd at the right
    p.setPen(QPen(Outline, 0.45));
    p.setBrush(QColor(150, 100, 50));
    p.drawRect(QRectF(15.5, -36, 1.4, 36));
    QPainterPath axe;
    axe.moveTo(16.9, -34.5);
    axe.cubicTo(21, -34, 21.5, -30, 21, -27);
    axe.lineTo(16.9, -29.5);
    axe.closeSubpath();
    axe.moveTo(15.5, -33);
    axe.lineTo(12.8, -31);
    axe.lineTo(15.5, -30.5);
    axe.closeSubpath();
    axe.moveTo(14.8, -36);
    axe.lineTo(16.2, -41.5);
    axe.lineTo(17.6, -36);
    axe.closeSubpath();
    part(p, axe, QColor(214, 220, 228), 0.45);

    // hair cut in a bob under the cap
    QPainterPath bob;
    bob.moveTo(-7.4, -30);
    bob.cubicTo(-8.4, -25, -8.2, -21.5, -6.8, -19.6);
    bob.lineTo(6.8, -19.6);
    bob.cubicTo(8.2, -21.5, 8.4, -25, 7.4, -30);
    bob.closeSubpath();
    part(p, bob, hair, 0.5);

    // striped tunic, belt and a pleated ruff
    const QPainterPath body = torso(-15, 19.5);
    part(p, body, c.secondary);
    p.save();
    p.setClipPath(body);
    p.setPen(Qt::NoPen);
    p.setBrush(c.primary);
    for (qreal x = -19.5; x < 20; x += 6.5) p.drawRect(QRectF(x, -16, 3.25, 17));
    p.restore();
    p.strokePath(body, QPen(Outline, 0.55));
    QPainterPath belt;
    belt.addRect(QRectF(-19.5, -4, 39, 2.2));
    part(p, belt, QColor(90, 60, 36), 0.4);
    QPainterPath buckle;
    buckle.addRect(QRectF(-1.6, -4.4, 3.2, 3));
    part(p, buckle, Gold, 0.4);
    QPainterPath ruff;
    ruff.setFillRule(Qt::WindingFill);
    for (int i = 0; i < 7; ++i) ruff.addEllipse(QPointF(-6 + 2 * i, -15.4 + std::abs(i - 3) * 0.35), 1.5, 1.8);
    part(p, ruff.simplified(), Ermine, 0.45);

    face(p, c, -23.8, true);

    // cap with a brim and a feather
    QPainterPath feather;
    feather.moveTo(3, -34);
    feather.cubicTo(-4, -43, -14, -42.5, -17.5, -36);
    feather.cubicTo(-12, -39.5, -5, -38.8, 0.5, -33);
    feather.closeSubpath();
    part(p, feather, Gold, 0.45);
    QPainterPath cap;
    cap.moveTo(-8.2, -29.8);
    cap.cubicTo(-9, -35, -5, -38.6, 0.5, -38.4);
    cap.cubicTo(6, -38.2, 9.5, -35, 8.6, -29.8);
    cap.closeSubpath();
    part(p, cap, c.primary);
    QPainterPath brim;
    brim.moveTo(-8.8, -29);
    brim.cubicTo(-3, -31.4, 3, -31.4, 9.2, -29);
    brim.lineTo(9.2, -31);
    brim.cubicTo(3, -33.4, -3, -33.4, -8.8, -31);
    brim.closeSubpath();
    part(p, brim, c.secondary, 0.45);

    hand(p, QPointF(16.2, -9));
}

void paintCourt(QPainter& p, Suit s, Rank r) {
    const CourtColours c = courtColours(s);
    const QRectF panel(13.5, 5.5, 44, 85);
    const QPointF mid = panel.center();

    p.fillRect(panel, QColor(255, 253, 246));
    for (int half = 0; half < 2; ++half) {
        p.save();
        p.translate(mid);
        if (half == 1) p.rotate(180);
        p.setClipRect(QRectF(-panel.width() / 2, -panel.height() / 2, panel.width(), panel.height() / 2));
        switch (r) {
        case Rank::King: king(p, s, c); break;
        case Rank::Queen: queen(p, s, c); break;
        default: jack(p, s, c); break;
        }
        drawPip(p, s, QPointF(-16.2, -35.6), 7.4);
        p.restore();
    }
    // the halves meet without a line: each is clipped at the middle, edge to edge
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(c.primary, 0.9));
    p.drawRect(panel);
}

void paintFace(QPainter& p, int kind) {
    const Suit s = suitOfKind(kind);
    const Rank r = rankOfKind(kind);
    paintBlank(p);
    switch (r) {
    case Rank::Ace: paintAce(p, s); break;
    case Rank::Ten: paintTen(p, s); break;
    default: paintCourt(p, s, r); break;
    }
    paintIndex(p, s, r);
}

// ---------------------------------------------------------------- card back

const QRectF BackField(4.5, 4.5, CardWidth - 9.0, CardHeight - 9.0);

// The paper and the rounded field every back is drawn in, filled with `fill`.
QPainterPath paintBackField(QPainter& p, const QBrush& fill) {
    paintBlank(p);
    QPainterPath path;
    path.addRoundedRect(BackField, 2.5, 2.5);
    p.fillPath(path, fill);
    return path;
}

// A fine frame just inside the field.
void strokeBackFrame(QPainter& p, qreal inset, const QColor& colour) {
    QPainterPath inner;
    inner.addRoundedRect(BackField.adjusted(inset, inset, -inset, -inset), 1.5, 1.5);
    p.strokePath(inner, QPen(colour, 0.7));
}

void paintBack(QPainter& p) {
    const QColor deep(26, 50, 112), line(92, 124, 196), bright(214, 224, 246);
    const QPainterPath fieldPath = paintBackField(p, deep);

    p.save();
    p.setClipPath(fieldPath);
    // a diagonal lattice centred on the card, with a bead at every crossing
    constexpr qreal step = 6.0;
    const qreal cx = CardCentre.x(), cy = CardCentre.y();
    p.setPen(QPen(line, 0.8));
    for (int i = -20; i <= 20; ++i) {
        const qreal o = i * step;
        p.drawLine(QPointF(cx + o - 60, cy - 60), QPointF(cx + o + 60, cy + 60));
        p.drawLine(QPointF(cx + o + 60, cy - 60), QPointF(cx + o - 60, cy + 60));
    }
    p.setPen(Qt::NoPen);
    p.setBrush(bright);
    for (int i = -12; i <= 12; ++i)
        for (int j = -12; j <= 12; ++j) p.drawEllipse(QPointF(cx + i * step / 2 + j * step / 2, cy + (i - j) * step / 2), 0.75, 0.75);

    // central rosette
    QRadialGradient glow(CardCentre, 16);
    glow.setColorAt(0, deep.lighter(115));
    glow.setColorAt(1, deep);
    p.setBrush(glow);
    p.setPen(QPen(bright, 0.8));
    p.drawEllipse(CardCentre, 14, 14);
    p.setPen(QPen(bright, 0.6));
    p.setBrush(Qt::NoBrush);
    for (int i = 0; i < 8; ++i) {
        p.save();
        p.translate(CardCentre);
        p.rotate(i * 45.0);
        p.drawEllipse(QPointF(0, -6.5), 2.6, 6.2);
        p.restore();
    }
    p.setBrush(Gold);
    p.setPen(QPen(bright, 0.5));
    p.drawEllipse(CardCentre, 2.6, 2.6);
    p.setPen(Qt::NoPen);
    p.setBrush(bright);
    for (int i = 0; i < 8; ++i) {
        const qreal a = qDegreesToRadians(22.5 + i * 45.0);
        p.drawEllipse(CardCentre + QPointF(11 * std::cos(a), 11 * std::sin(a)), 0.9, 0.9);
    }
    p.restore();

    strokeBackFrame(p, 1.8, bright);
}

// The second back: a guilloche rose in gold on deep red, in a frame of beads.
void paintRoseBack(QPainter& p) {
    const QColor deep(122, 18, 34), light(238, 204, 120), pale(250, 236, 200);
    QLinearGradient shade(BackField.topLeft(), BackField.bottomRight());
    shade.setColorAt(0, deep.lighter(118));
    shade.setColorAt(1, deep.darker(112));
    const QPainterPath fieldPath = paintBackField(p, shade);

    p.save();
    p.setClipPath(fieldPath);
    p.translate(CardCentre);
    // Two roses of turned ellipses, the outer one wider, as an engraving lathe draws them.
    p.setBrush(Qt::NoBrush);
    for (const auto& [count, rx, ry, width] : {std::tuple{24, 27.0, 11.0, 0.55}, std::tuple{16, 15.0, 6.0, 0.6}}) {
        p.setPen(QPen(light, width));
        for (int i = 0; i < count; ++i) {
            p.save();
            p.rotate(i * 180.0 / count);
            p.drawEllipse(QPointF(0, 0), rx, ry);
            p.restore();
        }
    }
    // Long wave lines top and bottom, echoing the rose.
    p.setPen(QPen(light, 0.5));
    for (int band : {-1, 1})
        for (int k = 0; k < 3; ++k) {
            QPainterPath wave;
            const qreal y0 = band * (36.0 + 2.2 * k);
            wave.moveTo(-32, y0);
            for (qreal x = -32; x <= 32; x += 1) wave.lineTo(x, y0 + 1.6 * std::sin(x / 3.0 + k));
            p.drawPath(wave);
        }
    p.setPen(Qt::NoPen);
    p.setBrush(pale);
    p.drawEllipse(QPointF(0, 0), 2.2, 2.2);
    p.restore();

    // Beads all round, inside a fine frame.
    const QRectF inner = BackField.adjusted(2.4, 2.4, -2.4, -2.4);
    p.setPen(Qt::NoPen);
    p.setBrush(pale);
    for (qreal x = inner.left() + 2; x <= inner.right() - 1.5; x += 4) {
        p.drawEllipse(QPointF(x, inner.top() + 0.5), 0.8, 0.8);
        p.drawEllipse(QPointF(x, inner.bottom() - 0.5), 0.8, 0.8);
    }
    for (qreal y = inner.top() + 4; y <= inner.bottom() - 3.5; y += 4) {
        p.drawEllipse(QPointF(inner.left() + 0.5, y), 0.8, 0.8);
        p.drawEllipse(QPointF(inner.right() - 0.5, y), 0.8, 0.8);
    }
    strokeBackFrame(p, 4.6, light);
}

// The third back: a green tartan of broad bands and fine gold lines, with an oval medallion.
void paintTartanBack(QPainter& p) {
    const QColor deep(18, 78, 50), band(10, 50, 34), stripe(214, 178, 70), thin(236, 240, 226);
    const QPainterPath fieldPath = paintBackField(p, deep);
    const QRectF& field = BackField;

    p.save();
    p.setClipPath(fieldPath);
    // The sett, repeated every 16 pixels across and down: a dark band, a gold line in it,
    // and a pale hairline between the bands.
    constexpr qreal sett = 16;
    QColor shadow = band;
    shadow.setAlpha(150);
    for (qreal o = -sett; o < CardHeight + sett; o += sett) {
        p.fillRect(QRectF(field.left(), o, field.width(), 6), shadow);
        p.fillRect(QRectF(o, field.top(), 6, field.height()), shadow);
    }
    for (qreal o = -sett; o < CardHeight + sett; o += sett) {
        p.setPen(QPen(stripe, 0.8));
        p.drawLine(QPointF(field.left(), o + 3), QPointF(field.right(), o + 3));
        p.drawLine(QPointF(o + 3, field.top()), QPointF(o + 3, field.bottom()));
        p.setPen(QPen(thin, 0.35));
        p.drawLine(QPointF(field.left(), o + 11), QPointF(field.right(), o + 11));
        p.drawLine(QPointF(o + 11, field.top()), QPointF(o + 11, field.bottom()));
    }
    // The medallion: an oval of the field's green, ringed in gold, with a four-leaf knot.
    const QRectF oval(CardCentre.x() - 15, CardCentre.y() - 20, 30, 40);
    p.setBrush(deep);
    p.setPen(QPen(stripe, 1.4));
    p.drawEllipse(oval);
    p.setPen(QPen(thin, 0.5));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(oval.adjusted(2.2, 2.2, -2.2, -2.2));
    p.setPen(QPen(stripe, 0.9));
    for (int i = 0; i < 4; ++i) {
        p.save();
        p.translate(CardCentre);
        p.rotate(i * 90.0);
        p.drawEllipse(QPointF(0, -6), 3.6, 6);
        p.restore();
    }
    p.setPen(Qt::NoPen);
    p.setBrush(stripe);
    p.drawEllipse(CardCentre, 1.8, 1.8);
    p.restore();

    strokeBackFrame(p, 1.8, stripe);
}

void paintBackDesign(QPainter& p, int design) {
    if (design == 2) paintRoseBack(p);
    else if (design == 3) paintTartanBack(p);
    else paintBack(p);
}

// ---------------------------------------------------------------- fans

struct FanCard {
    int kind;
    qreal angle;
};

// Card coordinates of one card of a fan whose pivot is the origin: the card
// is turned by its angle with its bottom centre `lift` above the pivot.
QTransform fanTransform(qreal angle, qreal lift) {
    QTransform t;
    t.rotate(angle);
    t.translate(-CardWidth / 2.0, -lift - CardHeight);
    return t;
}

// A fan of cards fitted into `target`, each with a soft shadow.
void paintFan(QPainter& p, std::initializer_list<FanCard> cards, qreal lift, const QRectF& target) {
    QRectF bounds;
    for (const FanCard& c : cards) bounds |= fanTransform(c.angle, lift).mapRect(CardRect.adjusted(-1, -1, 3, 3));
    const qreal k = std::min(target.width() / bounds.width(), target.height() / bounds.height());
    p.save();
    p.translate(target.center());
    p.scale(k, k);
    p.translate(-bounds.center());
    for (const FanCard& c : cards) {
        p.save();
        p.setTransform(fanTransform(c.angle, lift), true);
        for (int i = 3; i >= 1; --i) {
            const qreal grow = i * 0.5;
            QPainterPath shadow;
            shadow.addRoundedRect(CardRect.translated(1.2, 1.4).adjusted(-grow, -grow, grow, grow),
                                  CornerRadius + grow, CornerRadius + grow);
            p.fillPath(shadow, QColor(0, 0, 0, 22));
        }
        paintFace(p, c.kind);
        p.restore();
    }
    p.restore();
}

void paintTitle(QPainter& p, QSize size) {
    constexpr qreal designW = 510, designH = 233;
    p.fillRect(QRectF(0, 0, size.width(), size.height()), Paper);
    const qreal k = std::min(size.width() / designW, size.height() / designH);
    p.translate((size.width() - designW * k) / 2, (size.height() - designH * k) / 2);
    p.scale(k, k);

    // a pinochle fan: the run of hearts' high cards ending in the Queen of
    // Spades and the Jack of Diamonds
    paintFan(p, {{6, -28}, {7, -14}, {3, 0}, {14, 14}, {20, 28}}, 34, QRectF(8, 10, 232, 213));

    const QColor wine(122, 16, 34);
    const QFont serifBold = artFont("Liberation Serif", true, false);
    const QFont serifItalic = artFont("Liberation Serif", false, true);

    QPainterPath word = textPath(QStringLiteral("Corvella"), serifBold, 50);
    const qreal wordScale = std::min(1.0, 246 / word.boundingRect().width());
    QTransform t;
    t.translate(374 - word.boundingRect().width() * wordScale / 2, 62);
    t.scale(wordScale, wordScale);
    word = t.map(word);
    p.fillPath(word.translated(1.2, 1.4), QColor(0, 0, 0, 40));
    QLinearGradient shade(0, 62, 0, 62 + 50 * wordScale);
    shade.setColorAt(0, wine.lighter(130));
    shade.setColorAt(1, wine);
    p.fillPath(word, shade);

    // a gold rule with the four suits between its arms
    const qreal ruleY = 140;
    p.setPen(QPen(QColor(184, 145, 46), 1.1, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(258, ruleY), QPointF(340, ruleY));
    p.drawLine(QPointF(408, ruleY), QPointF(490, ruleY));
    const Suit suits[4] = {Suit::Clubs, Suit::Hearts, Suit::Spades, Suit::Diamonds};
    for (int i = 0; i < 4; ++i) drawPip(p, suits[i], QPointF(350 + 16 * i, ruleY), 10);

    QPainterPath sub = textPath(QStringLiteral("Double-Deck Partnership Pinochle"), serifItalic, 12);
    const qreal subScale = std::min(1.0, 232 / sub.boundingRect().width());
    QTransform st;
    st.translate(374 - sub.boundingRect().width() * subScale / 2, 160);
    st.scale(subScale, subScale);
    p.fillPath(st.map(sub), QColor(52, 48, 46));
}

void paintAbout(QPainter& p, QSize size) {
    // transparent around the cards, so the emblem sits on any window colour
    constexpr qreal design = 100;
    const qreal k = std::min(size.width(), size.height()) / design;
    p.translate((size.width() - design * k) / 2, (size.height() - design * k) / 2);
    p.scale(k, k);
    paintFan(p, {{14, -11}, {20, 11}}, 34, QRectF(2, 2, 96, 96));
}

// ---------------------------------------------------------------- rendering

// Runs `work` in one of the global thread pool's threads and waits for it. Qt hands the
// painting of a large area to the pool's threads unless it is painted in one of them
// already, and every thread it starts then idles for a while, a piece of memory each;
// painted in one, a picture takes one thread instead of eight.
void inPoolThread(const std::function<void()>& work) {
    QThreadPool* pool = QThreadPool::globalInstance();
    if (pool->contains(QThread::currentThread())) {
        work();
        return;
    }
    QSemaphore done;
    pool->start([&] {
        work();
        done.release();
    });
    done.acquire();
}

template <class Paint>
QImage renderImage(QSize logical, qreal dpr, Paint paint) {
    if (!std::isfinite(dpr) || dpr <= 0) dpr = 1;
    if (logical.isEmpty()) return {};
    QImage image(qCeil(logical.width() * dpr), qCeil(logical.height() * dpr), QImage::Format_ARGB32_Premultiplied);
    if (image.isNull()) return {};
    image.setDevicePixelRatio(dpr);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    paint(p);
    p.end();
    return image;
}

template <class Paint>
QPixmap render(QSize logical, qreal dpr, Paint paint) {
    QImage image;
    inPoolThread([&] { image = renderImage(logical, dpr, paint); });
    return QPixmap::fromImage(std::move(image));
}

// picture, ratio in thousandths, width, height
using CacheKey = std::tuple<int, long, int, int>;

std::map<CacheKey, QPixmap>& cache() {
    static std::map<CacheKey, QPixmap> pictures;
    return pictures;
}

// Pixmaps must not outlive the application object, so the cache is emptied
// when it goes (and armed again should another one be made).
bool cacheArmed = false;

void emptyAhead();

void emptyCache() {
    cache().clear();
    emptyAhead();
    cacheArmed = false;
}

// Pictures being painted ahead, in the pool, for a screen about to show them.
struct Ahead {
    QSemaphore done;
    QImage image;
};
std::map<CacheKey, std::shared_ptr<Ahead>>& ahead() {
    static std::map<CacheKey, std::shared_ptr<Ahead>> pictures;
    return pictures;
}

template <class Paint>
QPixmap cached(int picture, QSize logical, qreal dpr, Paint paint) {
    const CacheKey key{picture, std::lround(dpr * 1000), logical.width(), logical.height()};
    auto& pictures = cache();
    auto it = pictures.find(key);
    if (it == pictures.end()) {
        if (!cacheArmed) {
            qAddPostRoutine(emptyCache);
            cacheArmed = true;
        }
        QPixmap pm;
        if (auto a = ahead().find(key); a != ahead().end()) {
            a->second->done.acquire();
            pm = QPixmap::fromImage(std::move(a->second->image));
            ahead().erase(a);
        } else {
            pm = render(logical, dpr, paint);
        }
        it = pictures.emplace(key, std::move(pm)).first;
    }
    return it->second;
}

// Pictures painted ahead that nobody asked for are waited for before the application goes.
void emptyAhead() {
    for (auto& [key, a] : ahead()) a->done.acquire();
    ahead().clear();
}

// Starts painting a picture in the pool; `cached` (or the title) takes it when it is first
// asked for.
template <class Paint>
void paintAhead(int picture, QSize logical, qreal dpr, Paint paint) {
    const CacheKey key{picture, std::lround(dpr * 1000), logical.width(), logical.height()};
    if (cache().count(key) || ahead().count(key)) return;
    if (!cacheArmed) {
        qAddPostRoutine(emptyCache);
        cacheArmed = true;
    }
    auto a = std::make_shared<Ahead>();
    ahead().emplace(key, a);
    QThreadPool::globalInstance()->start([a, logical, dpr, paint] {
        a->image = renderImage(logical, dpr, paint);
        a->done.release();
    });
}

constexpr int BackPicture = 21, TitlePicture = 22, AboutPicture = 23;
const QSize CardSize(CardWidth, CardHeight);

}  // namespace

QPixmap cardFace(int kind, qreal devicePixelRatio) {
    if (kind < 1 || kind > 20) return {};
    return cached(kind, CardSize, devicePixelRatio, [kind](QPainter& p) { paintFace(p, kind); });
}

QPixmap cardBack(qreal devicePixelRatio, int design) {
    if (design < 1 || design > BackDesigns) design = 1;
    // Each design a picture of its own in the cache, after the title's and the About's.
    const int picture = design == 1 ? BackPicture : AboutPicture + design - 1;
    return cached(picture, CardSize, devicePixelRatio, [design](QPainter& p) { paintBackDesign(p, design); });
}

QPixmap titlePicture(QSize logicalSize, qreal devicePixelRatio) {
    // Not kept: it is shown for three seconds at start-up, and is the largest picture.
    const CacheKey key{TitlePicture, std::lround(devicePixelRatio * 1000), logicalSize.width(), logicalSize.height()};
    if (auto a = ahead().find(key); a != ahead().end()) {
        a->second->done.acquire();
        QPixmap pm = QPixmap::fromImage(std::move(a->second->image));
        ahead().erase(a);
        return pm;
    }
    return render(logicalSize, devicePixelRatio, [logicalSize](QPainter& p) { paintTitle(p, logicalSize); });
}

void paintTitleAhead(QSize logicalSize, qreal devicePixelRatio) {
    paintAhead(TitlePicture, logicalSize, devicePixelRatio, [logicalSize](QPainter& p) { paintTitle(p, logicalSize); });
}

QPixmap aboutPicture(QSize logicalSize, qreal devicePixelRatio) {
    return cached(AboutPicture, logicalSize, devicePixelRatio, [logicalSize](QPainter& p) { paintAbout(p, logicalSize); });
}

}  // namespace corvella::qtui::art
