// Nothing on the tables touches, in both screen modes: the bid screen with the trump panel
// up (it covers no bid panel), and the play screen with a whole trick on it (the winner's
// ring included) and the piles of the side players beside their cards. Labels count by
// the text they show, not by their boxes.
#include <QLabel>
#include <QScrollBar>
#include <QtTest>

#include "fakes/hand_driver.h"
#include "qt/control_widgets.h"
#include "qt/form_view.h"
#include "qt/shots.h"
#include "qt/shown_program.h"
#include "qt/zoom.h"
#include "ui/bid_screen.h"
#include "ui/game_screens.h"
#include "ui/play_screen.h"

using namespace corvella;
using qttest::saveShot;

namespace {

// Where a control shows itself: a label its text, anything else its widget.
QRect Shown(qtui::FormView* v, const ui::Control& c) {
    QWidget* w = v->widgetOf(&c);
    if (auto* l = qobject_cast<QLabel*>(w)) return qtui::LabelTextRect(*l);
    return w->geometry();
}

// The pairs that lie closer than `gap` pixels, overlapping ones included.
QStringList Touching(qtui::FormView* v, const std::vector<const ui::Control*>& things, int gap) {
    QStringList out;
    for (size_t i = 0; i < things.size(); ++i)
        for (size_t j = i + 1; j < things.size(); ++j) {
            const QRect a = Shown(v, *things[i]).adjusted(-gap, -gap, gap, gap), b = Shown(v, *things[j]);
            if (a.intersects(b)) out << QString::fromStdString(things[i]->name + " / " + things[j]->name);
        }
    return out;
}

}  // namespace

class TestTableLayout : public QObject {
    Q_OBJECT

private slots:
    void theBidScreenWithTheTrumpPanel_data() { qttest::addScreenModes(); }
    void theBidScreenWithTheTrumpPanel() {
        QFETCH(QString, mode);
        qttest::ShownProgram shown(mode);
        QVERIFY(shown.started);
        Program& p = shown.t.p();
        shown.t.g().SoundCapability = WaveCapability::None;
        shown.display.dispatch([&p] { p.frmGameScreen.cmdStartRegularGame.onClick(); });
        ui::FrmBidScreen& b = p.frmBidScreen;
        b.SSPanel2.visible = true;  // as Player 1 names trump
        b.panelP3Bid.caption = "Bids 52";
        shown.display.sync();
        qtui::FormView* v = shown.display.viewOf(&b);
        std::vector<const ui::Control*> table = {&b.SSPanel4,   &b.SSPanel1,   &b.SSPanel6, &b.panelP2Bid,
                                                 &b.panelP3Bid, &b.panelP4Bid, &b.SSPanel2};
        for (int pl = 1; pl <= 4; ++pl) table.push_back(&b.playerLabel(pl));
        for (int pile = 0; pile < 3; ++pile)
            for (int k = 0; k < 4; ++k) table.push_back(&b.imgBkg[pile * 4 + k]);
        table.push_back(&b.imgObject[1]);
        table.push_back(&b.imgObject[20]);
        QStringList touching = Touching(v, table, 3);
        // A pile's own backs lie over each other.
        touching.erase(std::remove_if(touching.begin(), touching.end(),
                                      [](const QString& s) { return s.count("imgBkg") == 2; }),
                       touching.end());
        QVERIFY2(touching.isEmpty(), qPrintable(touching.join(", ")));
        saveShot(shown.display, "bid-trump-" + mode + ".png");
    }

    // Nine rounds of bids: the newest in view, a bar under the rows reaches every earlier
    // one, and the next bid brings the newest back.
    void theBidHistoryReachesEveryRound_data() { qttest::addScreenModes(); }
    void theBidHistoryReachesEveryRound() {
        QFETCH(QString, mode);
        qttest::ShownProgram shown(mode);
        QVERIFY(shown.started);
        Program& p = shown.t.p();
        shown.t.g().SoundCapability = WaveCapability::None;
        shown.display.dispatch([&p] { p.frmGameScreen.cmdStartRegularGame.onClick(); });
        ui::Grid& table = p.frmBidScreen.grdTable;
        for (int round = 1; round <= 8; ++round)
            for (int r = 1; r <= 4; ++r) table.cell(r, round) = std::to_string(50 + 4 * round + r);
        shown.display.sync();
        auto* grid = dynamic_cast<qtui::GridWidget*>(shown.display.viewOf(&p.frmBidScreen)->widgetOf(&table));
        QVERIFY(grid);
        const int newest = qtui::FirstScrollColumn(table, qtui::Unzoomed(grid->width(), shown.display.zoom()));
        QVERIFY(newest > 1);  // the rounds overflow the panel
        QCOMPARE(grid->firstColumn(), newest);
        QScrollBar* bar = grid->columnBar();
        QVERIFY(bar->isVisible());
        QVERIFY(grid->rect().contains(bar->geometry()));
        QCOMPARE(bar->minimum(), 1);
        QCOMPARE(bar->maximum(), newest);
        bar->setValue(1);
        QCOMPARE(grid->firstColumn(), 1);
        saveShot(shown.display, "bid-history-round-1-" + mode + ".png");
        table.cell(1, 9) = "90";
        shown.display.sync();
        QCOMPARE(grid->firstColumn(), qtui::FirstScrollColumn(table, qtui::Unzoomed(grid->width(), shown.display.zoom())));
        QVERIFY(grid->firstColumn() > newest);
        saveShot(shown.display, "bid-history-" + mode + ".png");
    }

    void thePlayScreenWithAWholeTrick_data() { qttest::addScreenModes(); }
    void thePlayScreenWithAWholeTrick() {
        QFETCH(QString, mode);
        qttest::ShownProgram shown(mode);
        QVERIFY(shown.started);
        fake::TestProgram& t = shown.t;
        t.g().SoundCapability = WaveCapability::None;
        fake::HandDriver d(t, 3);
        d.click(t.p().frmGameScreen.cmdStartRegularGame.onClick);
        QVERIFY(d.bid());
        d.meld();
        ui::FrmPlayScreen& s = t.p().frmPlayScreen;
        int checked = 0;
        t.events.duringWait = [&](const ui::Timer& timer) {
            if (&timer != &s.TimerTrickResult) return;
            shown.display.sync();
            qtui::FormView* v = shown.display.viewOf(&s);
            std::vector<const ui::Control*> table = {&s.SSPanel6, &s.SSPanel1};
            for (int pl = 1; pl <= 4; ++pl) table.push_back(&s.playerLabel(pl));
            for (int i = 0; i <= 8; i += 4) table.push_back(&s.imgbkg[i]), table.push_back(&s.imgbkg[i + 3]);
            QStringList touching = Touching(v, table, 3);
            touching.erase(std::remove_if(touching.begin(), touching.end(),
                                          [](const QString& s) { return s.count("imgbkg") == 2; }),
                           touching.end());
            // The cards of the trick, a ringed one's ring and a clear gap around it, apart from
            // the piles (Players 1 and 3's cards stand one over the other as the rules have them).
            for (int pl = 1; pl <= 4; ++pl)
                for (int i = 0; i <= 11; ++i)
                    touching << Touching(v, {&s.trickCard(pl), &s.imgbkg[i]}, qtui::FocusMark::Margin + 3);
            QVERIFY2(touching.isEmpty(), qPrintable(touching.join(", ")));
            ++checked;
        };
        for (int trick = 0; trick < 2; ++trick) d.click(s.imgObject[d.legalSlots().front()].onClick);
        QVERIFY(checked == 2);
    }
};

QTEST_MAIN(TestTableLayout)
#include "test_table_layout.moc"
