// The hints and the fair computers' box as the player sees them, in both screen modes: the
// box clear of the options screen's other controls, the hinted card raised under the
// keyboard with its words in the status bar, the bid hint under the hand with its bar and
// Cancel, Escape included.
#include <QAccessible>
#include <QCheckBox>
#include <QRadioButton>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QtTest>

#include "bidding/bidding.h"
#include "fakes/hand_driver.h"
#include "game/hand_cycle.h"
#include "game/hint_screens.h"
#include "qt/control_widgets.h"
#include "qt/form_view.h"
#include "qt/shots.h"
#include "qt/shown_program.h"
#include "qt/zoom.h"
#include "ui/bid_screen.h"
#include "ui/game_screens.h"
#include "ui/play_screen.h"

using namespace corvella;
using namespace std::chrono_literals;
using qttest::saveShot;

namespace {

// What a screen reader is told a control is beyond its name (a card's place, a hint's words).
QString DescriptionOf(QWidget* w) { return QAccessible::queryAccessibleInterface(w)->text(QAccessible::Description); }

struct Shown : qttest::ShownProgram {
    explicit Shown(const QString& mode) : ShownProgram(mode) {
        display.activateWindow();
        active = started && QTest::qWaitForWindowActive(&display);
        t.g().TrickWinnerAndLeader = False;
        t.g().SoundCapability = WaveCapability::None;
        display.sync();
    }
    bool active = false;
    Program& p() { return t.p(); }
    qtui::FormView* view(ui::Form& f) { return display.viewOf(&f); }
    QWidget* widget(ui::Control& c) { return view(c.form)->widgetOf(&c); }
    void press(int key) { QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &display, Qt::Key(key)); }
    QString statusMessage(ui::Form& f) { return view(f)->window()->findChild<QStatusBar*>()->currentMessage(); }
    // The status bar's panels in sight, left to right.
    std::vector<QLabel*> statusLabels(ui::Form& f) {
        std::vector<QLabel*> shown;
        for (QLabel* l : view(f)->window()->findChild<QStatusBar*>()->findChildren<QLabel*>())
            if (l->isVisible()) shown.push_back(l);
        return shown;
    }
    QStringList statusPanels(ui::Form& f) {
        QStringList texts;
        for (QLabel* l : statusLabels(f)) texts << l->text();
        return texts;
    }
    // Every panel in sight wholly inside the window, the game's four with all their words;
    // the hint's (the first, when there is one) whole or cut short at their end.
    QStringList statusBarFaults(ui::Form& f, const QString& hint) {
        QStringList faults;
        const QWidget* window = view(f)->window();
        const std::vector<QLabel*> labels = statusLabels(f);
        for (QLabel* l : labels) {
            if (!window->rect().contains(QRect(l->mapTo(window, QPoint(0, 0)), l->size())))
                faults << "beyond the window: " + l->text();
            if (l == labels.front() && !hint.isEmpty()) {
                const QString shown = l->text();
                if (shown != hint && !(shown.endsWith(QChar(0x2026)) && hint.startsWith(shown.chopped(1))))
                    faults << "the hint reads " + shown;
                if (l->toolTip() != hint) faults << "the hint's tooltip is " + l->toolTip();
            }
            if (l->fontMetrics().horizontalAdvance(l->text()) > l->contentsRect().width()) faults << "cut: " + l->text();
        }
        return faults;
    }
};

// Widgets of one parent that overlap, by the names of their controls.
QStringList Overlaps(qtui::FormView* v, ui::Form& f, const ui::Control* parent) {
    QStringList out;
    std::vector<ui::Control*> shown;
    for (ui::Control* c : f.controls)
        if (QWidget* w = v->widgetOf(c); c->parent == parent && w && w->isVisible() && c->kind != ui::Control::Kind::Image)
            shown.push_back(c);
    for (size_t i = 0; i < shown.size(); ++i)
        for (size_t j = i + 1; j < shown.size(); ++j)
            if (v->widgetOf(shown[i])->geometry().intersects(v->widgetOf(shown[j])->geometry()))
                out << QString::fromStdString(shown[i]->name + " over " + shown[j]->name);
    return out;
}

}  // namespace

class TestHints : public QObject {
    Q_OBJECT
private slots:
    void theComputerChoiceStandsClearOnTheOptionsScreen_data() { qttest::addScreenModes(); }
    void theComputerChoiceStandsClearOnTheOptionsScreen() {
        QFETCH(QString, mode);
        Shown shown(mode);
        QVERIFY(shown.active);
        ui::FrmOptions& o = shown.p().frmOptions;
        shown.display.dispatch([&o] { o.showActivated(); });
        qtui::FormView* v = shown.view(o);
        QStringList faults = Overlaps(v, o, nullptr);
        for (ui::Control* c : o.controls)
            if (c->kind == ui::Control::Kind::Frame) faults << Overlaps(v, o, c);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join("\n")));
        const QStringList captions = {"Rules (see every card, as the rules play)", "Fair", "Expert"};
        std::vector<QRadioButton*> buttons;
        for (ui::OptionButton* b : o.computerButtons()) {
            auto* button = qobject_cast<QRadioButton*>(shown.widget(*b));
            QVERIFY(button && button->isVisible());
            QCOMPARE(button->text(), captions[int(buttons.size())]);
            // The whole caption in sight, inside its frame.
            QVERIFY(button->sizeHint().width() <= button->width());
            QVERIFY(shown.widget(o.fraComputerPlayers)->rect().contains(button->geometry()));
            buttons.push_back(button);
        }
        QVERIFY(buttons[0]->isChecked() && !buttons[1]->isChecked() && !buttons[2]->isChecked());
        // The window on the screen.
        QVERIFY(QRect(QPoint(0, 0), shown.display.logicalSize()).contains(v->window()->geometry()));
        QTest::mouseClick(buttons[2], Qt::LeftButton);
        QCOMPARE(shown.p().settings.computers, ComputerKind::Expert);
        for (Player q : ComputerPlayers) QCOMPARE(shown.p().computerKind[q], ComputerKind::Expert);
        saveShot(shown.display, "options-computers-" + mode + ".png");
    }

    void theCardHintRaisesTheCardAndSaysWhy_data() { qttest::addScreenModes(); }
    void theCardHintRaisesTheCardAndSaysWhy() {
        QFETCH(QString, mode);
        Shown shown(mode);
        QVERIFY(shown.active);
        Program& p = shown.p();
        ui::FrmPlayScreen& s = p.frmPlayScreen;
        fake::HandDriver d(shown.t, 6);
        d.click(p.frmGameScreen.cmdStartRegularGame.onClick);
        QVERIFY(d.bid());
        d.meld();
        shown.display.sync();
        for (int trick = 0; trick < 3; ++trick) {
            const std::vector<int> legal = d.legalSlots();
            d.click(s.imgObject[legal.back()].onClick);
        }
        shown.display.sync();
        QVERIFY(s.mnuHint().enabled);

        // The key H, the mouse's menu just the same: the card raised and ringed as the
        // keyboard's own, the words in the status bar and for a screen reader.
        for (const bool byKey : {true, false}) {
            if (byKey) {
                shown.press(Qt::Key_H);
            } else {
                QTest::mouseClick(shown.widget(s.lblPlayer3), Qt::LeftButton);  // the mouse's look
                QVERIFY(!shown.display.keyboardMode());
                shown.display.dispatch(s.mnuHint().onClick);
            }
            QVERIFY(s.hint.slot >= 1);
            QWidget* card = shown.widget(s.imgObject[s.hint.slot]);
            QCOMPARE(QApplication::focusWidget(), card);
            QVERIFY(shown.display.keyboardMode());
            QVERIFY(card->y() < qtui::Zoomed(s.imgObject[s.hint.slot].rect.top, shown.display.zoom()));
            QVERIFY(shown.display.focusMark()->isVisible());
            // In front of the card to its right, so its ring frames the card itself.
            const QObjectList& order = card->parentWidget()->children();
            if (s.hint.slot < p.g.TricksLeft)
                QVERIFY(order.indexOf(card) > order.indexOf(shown.widget(s.imgObject[s.hint.slot + 1])));
            // The words in a panel of their own, the game's four panels still in sight.
            QCOMPARE(shown.statusMessage(s), QString());
            const QStringList panels = shown.statusPanels(s);
            QCOMPARE(panels.size(), 5);
            const QStringList faults = shown.statusBarFaults(s, QString::fromStdString(s.hint.words));
            QVERIFY2(faults.isEmpty(), qPrintable(faults.join("\n")));
            QCOMPARE(shown.statusLabels(s).front()->accessibleName(), QString::fromStdString(s.hint.words));
            QCOMPARE(panels.back(), QString::fromStdString(s.statusBar.panels[4]));
            QVERIFY(DescriptionOf(card).endsWith(QString::fromStdString(". Hint: " + s.hint.words)));
        }
        saveShot(shown.display, "hint-card-" + mode + ".png");

        // Enter plays it.
        const int kind = s.hint.kind;
        shown.press(Qt::Key_Return);
        QCOMPARE(s.imgLastTrick[0].picture.cardKind, kind);
        shown.display.sync();
        QCOMPARE(shown.statusPanels(s).size(), 4);  // the words went with the card
        QVERIFY(!DescriptionOf(shown.widget(s.imgObject[1])).contains("Hint"));
    }

    void theBidHintShowsItsWordsBarAndCancel_data() { qttest::addScreenModes(); }
    void theBidHintShowsItsWordsBarAndCancel() {
        QFETCH(QString, mode);
        Shown shown(mode);
        QVERIFY(shown.active);
        Program& p = shown.p();
        ui::FrmBidScreen& b = p.frmBidScreen;
        for (int game = 0; game < 20 && PlayerToBid(p) != 1; ++game) shown.display.dispatch([&p] { StartNewGame(p); });
        QVERIFY(b.cmdBid.enabled && b.mnuHint().enabled);

        // Under the hand, clear of the cards and the bid controls, on the screen.
        shown.press(Qt::Key_H);
        QVERIFY(b.panelBidHint.visible);
        qtui::FormView* v = shown.view(b);
        QWidget* panel = shown.widget(b.panelBidHint);
        QVERIFY(panel->isVisible());
        for (ui::Control* c : b.controls)
            if (QWidget* w = v->widgetOf(c); c->parent == nullptr && c != &b.panelBidHint && w->isVisible())
                QVERIFY2(!w->geometry().intersects(panel->geometry()), c->name.c_str());
        QVERIFY(v->client()->rect().contains(panel->geometry()));
        QVERIFY(QRect(QPoint(0, 0), panel->size()).contains(shown.widget(b.lblBidHint)->geometry()));
        auto* use = qobject_cast<QPushButton*>(shown.widget(b.cmdBidHintUse));
        if (b.cmdBidHintUse.visible) {
            QCOMPARE(QApplication::focusWidget(), use);
            QCOMPARE(use->accessibleDescription(), QString::fromStdString(b.lblBidHint.caption));
            saveShot(shown.display, "hint-bid-" + mode + ".png");
            const QString amount = use->text().section(' ', -1);
            shown.press(Qt::Key_Return);
            QCOMPARE(QString::fromStdString(b.SSPanel3.caption), amount);
            QCOMPARE(QApplication::focusWidget(), shown.widget(b.SpinButton1));
        } else {
            saveShot(shown.display, "hint-bid-pass-" + mode + ".png");
        }

        // A long one: the bar and Cancel, and Escape stops it. (The game's waits are the
        // fake's here: at each one the views are drawn and the key is pressed.)
        bool sawBar = false;
        shown.t.events.duringPause = [&] {
            shown.display.sync();
            sawBar = shown.widget(b.prgBidHint)->isVisible() && shown.widget(b.cmdBidHintCancel)->isVisible() &&
                     !shown.widget(b.cmdBid)->isEnabled();
            QCOMPARE(shown.widget(b.prgBidHint)->accessibleName(), QString("Bid Hint"));
            QCOMPARE(shown.widget(b.cmdBidHintCancel)->accessibleName(), QString("Cancel"));
            saveShot(shown.display, "hint-bid-progress-" + mode + ".png");
            QTest::keyClick(&shown.display, Qt::Key_Escape);
        };
        shown.display.dispatch([&p] { ShowBidHint(p, {100000, 0ms}); });
        QVERIFY(sawBar);
        // Before its bar shows, Escape stops it just the same.
        shown.t.events.duringPause = [&] {
            sawBar = shown.widget(b.prgBidHint)->isVisible();
            QTest::keyClick(&shown.display, Qt::Key_Escape);
        };
        shown.display.dispatch([&p] { ShowBidHint(p, {100000, 1h}); });
        shown.t.events.duringPause = nullptr;
        QVERIFY(!sawBar);
        QVERIFY(!panel->isVisible());
        QCOMPARE(shown.statusMessage(b), QString("Bid hint cancelled"));
        QVERIFY(b.cmdBid.enabled && b.mnuHint().enabled && !p.ended);
    }
};

QTEST_MAIN(TestHints)
#include "test_hints.moc"
