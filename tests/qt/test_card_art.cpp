/*
 * Checks the card pictures by size, cache key and pixel: scaling with the pixel ratio, reuse of
 * drawn pixmaps, faces that can be told apart, and red ink on the right suits. The pixel checks
 * pass a pixmap through imageOf and then read it in device pixels, so their coordinates are
 * multiplied by the ratio where more than one ratio is tried. The slots share no state beyond the
 * art code's own cache. One slot is no check but writes a sheet to look at, and is skipped unless
 * an environment variable names the file.
 */
#include "qt/art/card_art.h"

#include <QImage>
#include <QPainter>
#include <QtTest>

using namespace corvella::qtui::art;

namespace {

// Indexed by kind, with slot 0 empty because kinds start at 1. Five ranks follow one another in
// each suit, so a kind is 5 * suit + rank: 14 is 5 * 2 + 4, "QS".
const char* const KindNames[21] = {"",   "AC", "TC", "KC", "QC", "JC", "AH", "TH", "KH", "QH", "JH",
                                   "AS", "TS", "KS", "QS", "JS", "AD", "TD", "KD", "QD", "JD"};

// White paper fails on green and blue, and so does the pale pink where ink blends into paper. The
// alpha test drops the faint pixels at the rounded corners.
bool isRedPixel(QRgb c) { return qAlpha(c) > 200 && qRed(c) >= 150 && qGreen(c) <= 90 && qBlue(c) <= 100; }

int redPixels(const QImage& image) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) n += isRedPixel(image.pixel(x, y));
    return n;
}

// One fixed format, because QImage's == also compares formats and a pixmap's own format depends on
// the platform.
QImage imageOf(const QPixmap& pixmap) { return pixmap.toImage().convertToFormat(QImage::Format_ARGB32); }

}  // namespace

class TestCardArt : public QObject {
    Q_OBJECT

private slots:
    void sizesFollowThePixelRatio_data() {
        QTest::addColumn<qreal>("dpr");
        QTest::addColumn<int>("scale");
        QTest::newRow("dpr 1") << qreal(1) << 1;
        QTest::newRow("dpr 2") << qreal(2) << 2;
        QTest::newRow("dpr 0 falls back to 1") << qreal(0) << 1;
    }

    void sizesFollowThePixelRatio() {
        QFETCH(qreal, dpr);
        QFETCH(int, scale);
        // In device pixels, as QPixmap::size() is; deviceIndependentSize() divides by the ratio
        // and so must stay the same at each ratio.
        const QSize card(CardWidth * scale, CardHeight * scale);
        for (int kind = 1; kind <= 20; ++kind) {
            const QPixmap face = cardFace(kind, dpr);
            QVERIFY2(face.size() == card, KindNames[kind]);
            QCOMPARE(face.deviceIndependentSize(), QSizeF(CardWidth, CardHeight));
            // rounded corners: the very corner is clear, the middle of the top edge is paper
            const QImage image = imageOf(face);
            QVERIFY2(qAlpha(image.pixel(0, 0)) == 0, KindNames[kind]);
            QVERIFY2(image.pixel(card.width() / 2, 3 * scale) == qRgb(255, 255, 255), KindNames[kind]);
        }
        QCOMPARE(cardBack(dpr).size(), card);
        QCOMPARE(titlePicture(QSize(510, 233), dpr).size(), QSize(510, 233) * scale);
        QCOMPARE(aboutPicture(QSize(100, 100), dpr).size(), QSize(100, 100) * scale);
        QCOMPARE(imageOf(titlePicture(QSize(510, 233), dpr)).pixel(0, 0), qRgb(255, 255, 255));
    }

    void picturesAreCachedPerRatio() {
        // Equal keys mean that the second call handed back the stored picture, since a newly drawn
        // pixmap gets a key of its own. The ratio has to be part of the lookup, or a sharp screen
        // would be given the small picture.
        QCOMPARE(cardFace(14, 1).cacheKey(), cardFace(14, 1).cacheKey());
        QVERIFY(cardFace(14, 1).cacheKey() != cardFace(14, 2).cacheKey());
        QCOMPARE(cardBack(2).cacheKey(), cardBack(2).cacheKey());
    }

    void everyFaceIsDistinct() {
        QList<QImage> faces;
        for (int kind = 1; kind <= 20; ++kind) faces << imageOf(cardFace(kind, 1));
        faces << imageOf(cardBack(1));
        // Compares 21 pictures in 210 pairs. Index a holds kind a + 1; the back, at index 20,
        // wraps to name 0 and shows as an empty name in a failure.
        for (int a = 0; a < faces.size(); ++a)
            for (int b = a + 1; b < faces.size(); ++b)
                QVERIFY2(faces[a] != faces[b],
                         qPrintable(QStringLiteral("%1 = %2").arg(KindNames[(a + 1) % 21], KindNames[(b + 1) % 21])));
    }

    // Courts of the same rank and colour must tell apart at a glance: their robes (the
    // chest of the upper figure) differ over most of their area.
    void courtsOfOneColourWearDifferentRobes_data() {
        QTest::addColumn<int>("a");
        QTest::addColumn<int>("b");
        // Ranks 3 to 5 are king, queen and jack. Rank 3 pairs KH (8) with KD (18), then KC (3)
        // with KS (13).
        for (int rank = 3; rank <= 5; ++rank) {
            QTest::addRow("%s %s", KindNames[5 + rank], KindNames[15 + rank]) << 5 + rank << 15 + rank;
            QTest::addRow("%s %s", KindNames[rank], KindNames[10 + rank]) << rank << 10 + rank;
        }
    }
    void courtsOfOneColourWearDifferentRobes() {
        QFETCH(int, a);
        QFETCH(int, b);
        const QImage one = imageOf(cardFace(a, 1)), two = imageOf(cardFace(b, 1));
        const QRect robe(18, 34, 36, 12);
        int differ = 0;
        for (int y = robe.top(); y <= robe.bottom(); ++y)
            for (int x = robe.left(); x <= robe.right(); ++x) {
                const QRgb p = one.pixel(x, y), q = two.pixel(x, y);
                // The three channel differences are summed before the comparison, so a pixel adds
                // 1 when they total more than 90; slight shading differences don't count.
                differ += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q)) > 90;
            }
        // The division rounds down: of the 432 pixels, 173 make 40 percent and pass, 172 make 39
        // and fail.
        const int share = 100 * differ / (robe.width() * robe.height());
        QVERIFY2(share >= 40, qPrintable(QStringLiteral("%1 and %2 differ in %3% of the robe").arg(KindNames[a], KindNames[b]).arg(share)));
    }

    // With CORVELLA_CONTACT_SHEET=sheet.png, writes every face and the back at ratio 1 there,
    // and at ratio 2 beside it (sheet@2x.png), to be looked at.
    void contactSheet() {
        const QString path = qEnvironmentVariable("CORVELLA_CONTACT_SHEET");
        if (path.isEmpty()) QSKIP("set CORVELLA_CONTACT_SHEET to write the contact sheet");
        for (int ratio : {1, 2}) {
            const int gap = 6, w = CardWidth * ratio, h = CardHeight * ratio;
            QImage sheet((w + gap) * 7 + gap, (h + gap) * 3 + gap, QImage::Format_ARGB32);
            sheet.fill(QColor(0, 95, 0));
            QPainter p(&sheet);
            for (int kind = 1; kind <= 21; ++kind) {
                QImage card = imageOf(kind <= 20 ? cardFace(kind, ratio) : cardBack(ratio));
                // The image keeps the pixmap's ratio, and at ratio 2 the painter would draw it at
                // half size in its cell.
                card.setDevicePixelRatio(1);
                // Seven to a row: kind 8 starts the second row, and the back, as 21, takes the
                // last cell of the third.
                p.drawImage(QPoint(gap + (kind - 1) % 7 * (w + gap), gap + (kind - 1) / 7 * (h + gap)), card);
            }
            // The painter must let go of the sheet before it is saved.
            p.end();
            QString file = path;
            if (ratio == 2) file.insert(file.lastIndexOf('.'), QStringLiteral("@2x"));
            QVERIFY(sheet.save(file));
        }
    }

    void invalidKindsGiveNullPixmaps() {
        for (int kind : {0, -1, 21, 80, 1000}) QVERIFY2(cardFace(kind, 1).isNull(), qPrintable(QString::number(kind)));
    }

    void onlyRedSuitsHaveRedInk() {
        for (qreal dpr : {1.0, 2.0}) {
            for (int kind = 1; kind <= 20; ++kind) {
                // Hearts are 6 to 10 and diamonds 16 to 20, where the loop ends.
                const bool red = (kind >= 6 && kind <= 10) || kind >= 16;
                const int n = redPixels(imageOf(cardFace(kind, dpr)));
                // A black card fails on a single red pixel, courts included; a red one needs more
                // than 20, so a few stray pixels don't pass for a suit.
                QVERIFY2(red ? n > 20 : n == 0, qPrintable(QStringLiteral("%1 at dpr %2: %3 red pixels")
                                                                .arg(KindNames[kind])
                                                                .arg(dpr)
                                                                .arg(n)));
            }
        }
    }
};

QTEST_MAIN(TestCardArt)
#include "test_card_art.moc"
