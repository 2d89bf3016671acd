// Our choices on the options screen as the player sees them, in both screen modes and on a
// large monitor: Game Speed, Play Forced Cards, Card Size and Card Back, every caption
// whole and clear of the others, each kept in Settings at once and shown on the table.
#include <QAbstractButton>
#include <QCheckBox>
#include <QImage>
#include <QMdiSubWindow>
#include <QRadioButton>
#include <QtTest>

#include "core/settings.h"
#include "fakes/hand_driver.h"
#include "qt/art/card_art.h"
#include "qt/form_view.h"
#include "qt/shots.h"
#include "qt/shown_program.h"
#include "ui/game_screens.h"
#include "ui/play_screen.h"

using namespace corvella;
using qttest::saveShot;

namespace {

struct Shown : qttest::ShownProgram {
    Shown(const QString& mode, QSize monitor) : ShownProgram(mode) {
        if (monitor.isValid()) display.present(false, monitor);
        t.g().SoundCapability = WaveCapability::None;
        display.sync();
    }
    qtui::FormView* view(ui::Form& f) { return display.viewOf(&f); }
    QWidget* widget(ui::Control& c) { return view(c.form)->widgetOf(&c); }
    // On a box or an option button, on its mark, which is where it takes a click.
    void click(ui::Control& c) {
        QWidget* w = widget(c);
        const bool marked = qobject_cast<QAbstractButton*>(w) != nullptr;
        QTest::mouseClick(w, Qt::LeftButton, {}, marked ? QPoint(8, w->height() / 2) : w->rect().center());
        display.sync();
    }
};

// The middle of a card widget as drawn, against the art's picture of the same back.
bool ShowsBack(QWidget* card, int design, double zoom) {
    const QImage drawn = card->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QImage art = qtui::art::cardBack(zoom, design).toImage().convertToFormat(QImage::Format_RGB32);
    const QPoint centre(drawn.width() / 2, drawn.height() / 2);
    return drawn.pixel(centre) == art.pixel(art.width() / 2, art.height() / 2) &&
           drawn.pixel(centre + QPoint(9, 14)) == art.pixel(art.width() / 2 + 9, art.height() / 2 + 14);
}

}  // namespace

class TestOptionsScreen : public QObject {
    Q_OBJECT

private slots:
    void ourChoicesAreWholeAndKept_data() {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QSize>("monitor");
        QTest::newRow("1024x768") << "1024x768" << QSize();
        QTest::newRow("800x600") << "800x600" << QSize();
        QTest::newRow("1024x768 on 1920x1080") << "1024x768" << QSize(1920, 1080);
    }
    void ourChoicesAreWholeAndKept() {
        QFETCH(QString, mode);
        QFETCH(QSize, monitor);
        Shown shown(mode, monitor);
        QVERIFY(shown.started);
        Program& p = shown.t.p();
        ui::FrmOptions& o = p.frmOptions;
        shown.display.dispatch([&o] { o.showActivated(); });
        qtui::FormView* v = shown.view(o);
        QVERIFY(QRect(QPoint(0, 0), shown.display.area()->size()).contains(v->window()->geometry()));
        // Every caption whole, every control inside its frame, no two frames over each other.
        for (ui::Control* c : o.controls) {
            auto* button = qobject_cast<QAbstractButton*>(shown.widget(*c));
            if (button && (c->kind == ui::Control::Kind::CheckBox || c->kind == ui::Control::Kind::OptionButton))
                QVERIFY2(button->sizeHint().width() <= button->width(),
                         qPrintable(QString::fromStdString(c->name) + QString(" needs %1, has %2").arg(button->sizeHint().width()).arg(button->width())));
            if (c->parent) QVERIFY2(QRect(QPoint(), shown.widget(*c->parent)->size()).contains(shown.widget(*c)->geometry()),
                                    qPrintable(QString::fromStdString(c->name)));
        }
        for (ui::Control* a : o.controls)
            for (ui::Control* b : o.controls)
                if (a != b && !a->parent && !b->parent)
                    QVERIFY2(!shown.widget(*a)->geometry().intersects(shown.widget(*b)->geometry()),
                             qPrintable(QString::fromStdString(a->name + " " + b->name)));
        QVERIFY(qobject_cast<QRadioButton*>(shown.widget(o.optSpeedNormal))->isChecked());
        QCOMPARE(shown.widget(o.fraGameSpeed)->property("title").toString(), QString("Game Speed"));
        const QString tag = QString(QTest::currentDataTag()).replace(' ', '-');
        saveShot(shown.display, "options-" + tag + ".png");

        // Each choice is the player's at once, and kept.
        shown.click(o.optSpeedFast);
        QCOMPARE(p.settings.speed, GameSpeed::Fast);
        shown.click(o.chkAutoPlay);
        QVERIFY(p.settings.autoplay);
        shown.click(o.imgCardBack[3]);
        QCOMPARE(p.settings.back, 3);
        QVERIFY(qobject_cast<QRadioButton*>(shown.widget(o.optCardBack[3]))->isChecked());
        const Settings kept = ReadSettingsFile(SettingsPath(p));
        QCOMPARE(kept.speed, GameSpeed::Fast);
        QVERIFY(kept.autoplay);
        QCOMPARE(kept.back, 3);

        // The card size is the display's zoom, from 1 to the largest the monitor holds.
        const double largest = shown.display.zoom();
        QCOMPARE(o.largestZoom, largest);
        QCOMPARE(o.panelCardSize.caption, std::to_string(int(std::lround(largest * 100))) + " %");
        for (int i = 0; i < 80; ++i) shown.display.dispatch(o.spinCardSize.onDown);
        QCOMPARE(shown.display.zoom(), 1.0);
        QCOMPARE(o.panelCardSize.caption, std::string("100 %"));
        if (largest > 1) {
            shown.display.dispatch(o.spinCardSize.onUp);
            QCOMPARE(shown.display.zoom(), 1.125);
            QCOMPARE(ReadSettingsFile(SettingsPath(p)).zoom, 1.125);
            for (int i = 0; i < 80; ++i) shown.display.dispatch(o.spinCardSize.onUp);
            QCOMPARE(shown.display.zoom(), largest);
            QCOMPARE(p.settings.zoom, 0.0);  // the largest is "fit"
        }
        // Restore Options puts ours back too.
        shown.display.dispatch(o.cmdRestoreOptions.onClick);
        QCOMPARE(p.settings.speed, GameSpeed::Normal);
        QVERIFY(!p.settings.autoplay);
        QCOMPARE(p.settings.back, 1);
        QCOMPARE(shown.display.zoom(), largest);
    }

    // The back chosen is the one the table draws, at once and on every pile; each design
    // its own picture.
    void theChosenBackIsOnTheTable() {
        Shown shown("1024x768", QSize());
        QVERIFY(shown.started);
        Program& p = shown.t.p();
        fake::HandDriver d(shown.t, 5);
        d.click(p.frmGameScreen.cmdStartRegularGame.onClick);
        QVERIFY(d.bid());
        d.meld();
        shown.display.sync();
        ui::FrmPlayScreen& s = p.frmPlayScreen;
        for (int design = 1; design <= CardBacks; ++design) {
            shown.display.dispatch([&p, design] { p.frmOptions.optCardBack[design].onClick(); });
            for (int pile : {0, 4, 8}) QVERIFY(ShowsBack(shown.widget(s.imgbkg[pile + 3]), design, shown.display.zoom()));
            saveShot(shown.display, "back-" + QString::number(design) + ".png");
        }
        QList<QImage> backs;
        for (int design = 1; design <= CardBacks; ++design) backs << qtui::art::cardBack(1, design).toImage();
        QVERIFY(backs[0] != backs[1] && backs[1] != backs[2] && backs[0] != backs[2]);
        QVERIFY(qtui::art::cardBack(1, 9).toImage() == backs[0]);  // a design we have not is the first
    }
};

QTEST_MAIN(TestOptionsScreen)
#include "test_options_screen.moc"
