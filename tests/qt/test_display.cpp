// The display draws the screen models and turns clicks into handler calls.
#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QProxyStyle>
#include <QScopeGuard>
#include <QStyleFactory>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QElapsedTimer>
#include <QTimer>
#include <QTemporaryDir>
#include <QtTest>
#include <malloc.h>
#include <map>
#include <random>

#include "core/screens.h"
#include "fakes/fake_platform.h"
#include "game/hand_cycle.h"
#include "game/navigation.h"
#include "qt/control_widgets.h"
#include "qt/display.h"
#include "qt/form_view.h"
#include "qt/print/qt_printer.h"
#include "qt/qt_platform.h"
#include "qt/zoom.h"
#include "ui/bid_screen.h"
#include "ui/game_screens.h"
#include "ui/score_pad.h"
#include "qt/scripted_user.h"

using namespace corvella;
using qttest::ScriptedUser;

class TestDisplay : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<fake::TestProgram> t;
    std::unique_ptr<qtui::Display> display;
    std::unique_ptr<qtui::QtEventLoop> events;

    // A form's window is a subwindow of the display, and the menu bar and status bar belong to the
    // QMainWindow inside it.
    QMainWindow* inner(ui::Form& f) {
        return qobject_cast<QMainWindow*>(display->viewOf(&f)->window()->widget());
    }
    QStringList menuCaptions(ui::Form& f) {
        QStringList out;
        for (QAction* a : inner(f)->menuBar()->actions()) out << a->text();
        return out;
    }

private slots:
    // Qt Test runs this before each slot and each data row. The display is attached before
    // startUp() so that it is there for the screens the start opens, and the last sync shows what
    // the start left in the models.
    void init() {
        t = std::make_unique<fake::TestProgram>();
        display = std::make_unique<qtui::Display>(QSize(1024, 768));
        events = std::make_unique<qtui::QtEventLoop>([this] { display->sync(); });
        display->attach(t->p(), *events);
        display->show();
        QVERIFY(t->startUp());
        display->sync();
    }
    // The display goes first, because it was attached to the loop and the program, which must
    // outlive it.
    void cleanup() {
        display.reset();
        events.reset();
        t.reset();
    }

    // Full screen is expected when the screen itself has room for a size but a panel takes part of
    // it: 1024x738 free on a 1024x768 screen. On a screen smaller than 800x600 the display takes
    // the screen's own size, without full screen.
    void chooseDisplaySize_data() {
        QTest::addColumn<QSize>("available");
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<QSize>("display");
        QTest::addColumn<bool>("fullScreen");
        QTest::newRow("large monitor") << QSize(1920, 1040) << QSize(1920, 1080) << QSize(1024, 768) << false;
        QTest::newRow("exact 1024") << QSize(1024, 768) << QSize(1024, 768) << QSize(1024, 768) << false;
        QTest::newRow("1024 less a panel") << QSize(1024, 738) << QSize(1024, 768) << QSize(1024, 768) << true;
        QTest::newRow("exact 800") << QSize(800, 600) << QSize(800, 600) << QSize(800, 600) << false;
        QTest::newRow("800 less a panel") << QSize(800, 570) << QSize(800, 600) << QSize(800, 600) << true;
        QTest::newRow("too small") << QSize(640, 450) << QSize(640, 480) << QSize(640, 480) << false;
    }
    void chooseDisplaySize() {
        QFETCH(QSize, available);
        QFETCH(QSize, screen);
        QFETCH(QSize, display);
        QFETCH(bool, fullScreen);
        QCOMPARE(qtui::ChooseDisplaySize(available, screen), (qtui::DisplayChoice{display, fullScreen}));
    }

    // The frame is added to the size before it is compared with the free area: 768 + 30 is 798,
    // which is over 770 but under 1000. Without the frame the first case would be given a window,
    // as 768 alone fits in 770.
    void theWindowFrameCountsInTheSizeCheck() {
        const QSize frame(2, 30);
        // 1280x800 less a panel: a 1024x768 window with its title bar would reach under the panel.
        QCOMPARE(qtui::ChooseDisplaySize(QSize(1280, 770), QSize(1280, 800), frame),
                 (qtui::DisplayChoice{QSize(1024, 768), true}));
        QCOMPARE(qtui::ChooseDisplaySize(QSize(1280, 1000), QSize(1280, 1024), frame),
                 (qtui::DisplayChoice{QSize(1024, 768), false}));
        QCOMPARE(qtui::ChooseDisplaySize(QSize(1024, 740), QSize(1024, 768), frame),
                 (qtui::DisplayChoice{QSize(1024, 768), true}));
    }

    // The zoom goes in steps of 0.125, rounded down, and the tighter side decides. For 1920x1050
    // the height allows 1050 / 768 = 1.37, so 1.25; with 1080 the step 1.375 needs 1056 and fits.
    // A room that is too small still gives 1.
    void zoomFitsTheRoom_data() {
        QTest::addColumn<QSize>("logical");
        QTest::addColumn<QSize>("room");
        QTest::addColumn<double>("zoom");
        QTest::newRow("1920x1080 less a title bar") << QSize(1024, 768) << QSize(1920, 1050) << 1.25;
        QTest::newRow("1920x1080 without one") << QSize(1024, 768) << QSize(1920, 1080) << 1.375;
        QTest::newRow("1366x768 covered") << QSize(1024, 768) << QSize(1366, 768) << 1.0;
        QTest::newRow("2560x1440 less a title bar") << QSize(1024, 768) << QSize(2560, 1410) << 1.75;
        QTest::newRow("exactly 1024x768") << QSize(1024, 768) << QSize(1024, 768) << 1.0;
        QTest::newRow("800x600 on 1024x738") << QSize(800, 600) << QSize(1024, 738) << 1.125;
        QTest::newRow("room too small") << QSize(1024, 768) << QSize(640, 480) << 1.0;
    }
    void zoomFitsTheRoom() {
        QFETCH(QSize, logical);
        QFETCH(QSize, room);
        QFETCH(double, zoom);
        QCOMPARE(qtui::FitZoom(logical, room), zoom);
    }

    void zoomScalesEveryControlAndFont() {
        StartNewGame(t->p());
        display->sync();
        ui::Panel& panel = t->p().frmBidScreen.panelP4Bid;
        ui::Image& card = t->p().frmBidScreen.imgObject[1];
        auto* view = display->viewOf(&t->p().frmBidScreen);
        const QSize logicalClient = display->maximisedClientSize();
        const QRect at1 = view->widgetOf(&panel)->geometry();
        const qreal points1 = view->widgetOf(&panel)->font().pointSizeF();

        display->present(false, QSize(1920, 1050));
        display->sync();
        QCOMPARE(display->zoom(), 1.25);
        QCOMPARE(display->area()->size(), QSize(1280, 960));
        const QRect at = view->widgetOf(&panel)->geometry();
        QCOMPARE(at, QRect(qRound(at1.x() * 1.25), qRound(at1.y() * 1.25), qRound((at1.x() + at1.width()) * 1.25) - qRound(at1.x() * 1.25),
                           qRound((at1.y() + at1.height()) * 1.25) - qRound(at1.y() * 1.25)));
        QCOMPARE(view->widgetOf(&panel)->font().pointSizeF(), points1 * 1.25);
        QCOMPARE(view->widgetOf(&card)->size(), QSize(89, 120));
        // the layouts' client size stays in the model's pixels
        QVERIFY(qAbs(display->maximisedClientSize().height() - logicalClient.height()) <= 12);
        QCOMPARE(display->maximisedClientSize().width(), 1024);
        // a box over it is lettered at the zoom too
        qtui::QtPrinter printer;
        qtui::QtDialogs dialogs([this] { return display.get(); }, printer);
        qreal boxPoints = 0;
        {
            ScriptedUser user("the box over the zoomed display", [&](QWidget* box) {
                boxPoints = box->font().pointSizeF();
                box->close();
                return true;
            });
            dialogs.messageBox("Select a Game.", "Corvella", platform::Icon::Information, platform::Buttons::Ok);
        }
        QCOMPARE(boxPoints, QApplication::font().pointSizeF() * 1.25);

        // the keys: smaller, never below 1, never above what fits; each choice is kept
        display->zoomOut();
        QCOMPARE(display->zoom(), 1.125);
        const std::string settingsFile = t->folder + "/Settings";
        auto kept = [&] { return ReadSettingsFile(settingsFile).zoom; };
        QCOMPARE(t->p().settings.zoom, 1.125);
        QCOMPARE(kept(), 1.125);
        for (int i = 0; i < 5; ++i) display->zoomOut();
        QCOMPARE(display->zoom(), 1.0);
        QCOMPARE(display->area()->size(), QSize(1024, 768));
        QCOMPARE(view->widgetOf(&panel)->geometry(), at1);
        display->zoomIn();
        display->zoomIn();
        display->zoomIn();
        QCOMPARE(display->zoom(), 1.25);
        QCOMPARE(kept(), 0.0);  // the largest is fit
        display->chooseZoom(1.125);
        display->chooseZoom(0);
        QCOMPARE(display->zoom(), 1.25);

        // a kept choice is used next time, within what fits
        t->p().settings.zoom = 1.125;
        display->present(false, QSize(1920, 1050));
        QCOMPARE(display->zoom(), 1.125);
        t->p().settings.zoom = 2;
        display->present(false, QSize(1920, 1050));
        QCOMPARE(display->zoom(), 1.25);
    }

    void boxTextEndsLinesAtEveryCarriageReturn() {
        QCOMPARE(qtui::QtDialogs::boxText("Error   53\rFile not found."), QString("Error   53\nFile not found."));
        // A carriage return with its line feed makes one line end, and the lone line feed after it
        // makes another, so the blank line between b and c remains.
        QCOMPARE(qtui::QtDialogs::boxText("a\r\nb\r\n\nc"), QString("a\nb\n\nc"));
    }

    void timerWaitRunsItsTimerAndEndsWhenTheProgramCloses() {
        qtui::QtEventLoop loop([] {});
        ui::Timer timer{"Timer2", 20};
        timer.enabled = true;
        QElapsedTimer clock;
        clock.start();
        loop.waitTimer(timer);
        QVERIFY(!timer.enabled);
        QVERIFY(clock.elapsed() >= 15);

        // Closing the program ends a long wait at once, and every later one.
        ui::Timer slow{"Timer2", 60000};
        slow.enabled = true;
        QTimer::singleShot(10, [&] { loop.quitAll(); });
        {
            qttest::Deadline deadline("the minute's wait to end as the program closes", nullptr);
            loop.waitTimer(slow);
            QVERIFY(!deadline.passed());
        }
        QVERIFY(loop.stopping());
        slow.enabled = true;
        loop.waitTimer(slow);
        QVERIFY(!slow.enabled);
    }

    void bidTableScrollsToItsNewestRound() {
        StartNewGame(t->p());
        ui::Grid& table = t->p().frmBidScreen.grdTable;
        // Fills the four player rows and nine rounds with blanks, which must count as no bid;
        // otherwise the table would open scrolled to round 9.
        table.fill(1, 1, 4, 9, " ");
        const int width = table.rect.width;
        QCOMPARE(qtui::FirstScrollColumn(table, width), 1);  // nothing bid: round 1 first
        table.cell(2, 5) = "65";
        QCOMPARE(qtui::FirstScrollColumn(table, width), 1);  // round 5 still fits
        table.cell(3, 9) = "120";
        const int first = qtui::FirstScrollColumn(table, width);
        QVERIFY(first > 1);
        // Column 0 stays in sight while the rounds scroll, so its width counts against the room
        // along with the columns from the first one shown to round 9.
        int shown = table.colWidth[0];
        for (int c = first; c <= 9; ++c) shown += table.colWidth[size_t(c)];
        QVERIFY(shown <= width);  // round 9 is in sight
    }

    void gameScreenIsShownWithItsMenus() {
        auto* view = display->viewOf(&t->p().frmGameScreen);
        QVERIFY(view->window()->isVisible());
        QCOMPARE(view->window()->windowTitle(), QString("Corvella - Game Selection"));
        const QStringList captions = menuCaptions(t->p().frmGameScreen);
        QCOMPARE(captions.first(), QString("&Close"));
        QCOMPARE(captions.last(), QString("&Help"));
        QVERIFY(captions.contains("&Tournament Results"));
        QVERIFY(!inner(t->p().frmGameScreen)->menuBar()->actions().first()->isEnabled());
        // A form has its view and window before it is shown, so a hidden one can be asked for too.
        QVERIFY(!display->viewOf(&t->p().frmBidScreen)->window()->isVisible());
        // centred in the display
        const QRect g = view->window()->geometry();
        // The tolerance covers the halves lost in rounding. Only the horizontal centre is checked.
        QVERIFY(qAbs(g.center().x() - display->area()->width() / 2) <= 2);
    }

    void clicksReachTheModelAndTheViewFollows() {
        t->p().frmAboutCorvella.showActivated();
        display->sync();
        auto* about = display->viewOf(&t->p().frmAboutCorvella)->window();
        QVERIFY(about->isVisible());
        QPushButton* ok = nullptr;
        // The button is found by its caption, the one thing about it that the test can rely on.
        for (QPushButton* b : about->findChildren<QPushButton*>())
            if (b->text() == "OK") ok = b;
        QVERIFY(ok);
        // No sync follows here on purpose: the click itself must run the handler and then bring
        // the view up to date, or the window would still be visible.
        QTest::mouseClick(ok, Qt::LeftButton);
        QVERIFY(!t->p().frmAboutCorvella.visible);
        QVERIFY(!about->isVisible());
    }

    void checkBoxClickStoresTheSetting() {
        t->p().frmOptions.showActivated();
        display->sync();
        QCheckBox* aggressive = nullptr;
        for (QCheckBox* b : display->viewOf(&t->p().frmOptions)->window()->findChildren<QCheckBox*>())
            if (b->text() == "Aggressive Play") aggressive = b;
        QVERIFY(aggressive);
        QVERIFY(aggressive->isChecked());
        // Clicks at the left, on the box itself, because a click on the empty space beyond the
        // caption may not count as one on the check box.
        QTest::mouseClick(aggressive, Qt::LeftButton, {}, QPoint(8, aggressive->height() / 2));
        // Both places are checked: the control's value shows that the view wrote to the model, and
        // the game's setting shows that the handler ran after it.
        QCOMPARE(t->g().AggressivePlay, i16(0));
        QCOMPARE(t->p().frmOptions.chkAggressivePlay.value, i16(0));
    }

    void disabledMenuItemsFollowTheModel() {
        // Changes the model directly, so the sync is the one thing that can carry the new state to
        // the menu.
        t->p().frmGameScreen.findMenu("mnuClose")->enabled = true;
        display->sync();
        QVERIFY(inner(t->p().frmGameScreen)->menuBar()->actions().first()->isEnabled());
    }

    void closingAGameScreenEndsTheProgram() {
        display->viewOf(&t->p().frmGameScreen)->window()->close();
        QVERIFY(t->p().ended);
        QVERIFY(t->help.quits >= 1);
    }

    // With a hand not yet saved the close box asks first; Cancel keeps the program open.
    void closingTheDisplayCanBeCancelledToSaveFirst() {
        // The question depends on a game being under way with hands not saved, so both are set
        // before the close. Answering No afterwards gives up the hands and lets the close go
        // through.
        t->g().RegularGame = True;
        t->p().unsavedHands = true;
        t->dialogs.answers = {platform::AnswerCancel};
        display->close();
        QVERIFY(!t->p().ended);
        QVERIFY(display->isVisible());
        t->dialogs.answers = {platform::AnswerNo};
        display->close();
        QVERIFY(t->p().ended);
    }

    // A close of the display that reaches it while a real box is up (a window manager may
    // send one past the box) ends the program: the box goes with it, answered No, and the
    // game code that asked unwinds.
    void closingTheDisplayWhileABoxIsUpEndsCleanly() {
        qtui::QtPrinter printer;
        qtui::QtDialogs dialogs([this] { return display.get(); }, printer);
        bool after = false;
        int16_t answer = 0;
        {
            // The user closes the display once, with the box up; the deadline fails the
            // test if the box outlives the program.
            ScriptedUser user("the box to go with the program", [&](QWidget*) {
                if (!t->p().ended) display->close();
                return false;
            });
            RunHandler(t->p(), [&] {
                answer = dialogs.messageBox("Are you sure you want to quit?", "Corvella", platform::Icon::Question,
                                            platform::Buttons::YesNo);
                t->p().checkEnded();
                after = true;
            });
        }
        QVERIFY(t->p().ended);
        QVERIFY(!after);
        QCOMPARE(answer, int16_t(platform::AnswerNo));
        QVERIFY(!QApplication::activeModalWidget());
    }

    void closingTheScorePadOnlyHidesIt() {
        t->p().frmScorePad.showActivated();
        display->sync();
        // Unlike the game screen, whose close box ends the program, this window just clears its
        // model's visible flag.
        display->viewOf(&t->p().frmScorePad)->window()->close();
        QVERIFY(!t->p().ended);
        QVERIFY(!t->p().frmScorePad.visible);
    }

    void boxesOpenOverAnUpToDateTable() {
        // The game writes a panel and then asks its question without a wait between.
        StartNewGame(t->p());
        display->sync();
        ui::Panel& panel = t->p().frmBidScreen.panelP4Bid;
        panel.caption = "";
        panel.visible = false;
        display->sync();
        qtui::QtPrinter printer;
        qtui::QtDialogs dialogs([this] { return display.get(); }, printer);
        dialogs.setSync([this] { display->sync(); });
        QWidget* shown = display->viewOf(&t->p().frmBidScreen)->widgetOf(&panel);
        QVERIFY(shown && !shown->isVisible());

        panel.visible = true;
        display->sync();
        const QImage blank = shown->grab().toImage();
        const QList<std::function<void()>> boxes = {
            [&] { dialogs.messageBox("The Bid has defaulted to Player  1", "Corvella", platform::Icon::Information,
                                     platform::Buttons::Ok); },
            [&] { dialogs.inputBox("Name", "Corvella", ""); },
        };
        for (const auto& open : boxes) {
            panel.caption = "";
            panel.visible = false;
            display->sync();
            panel.caption = "Pass";
            panel.visible = true;
            bool seen = false;
            QImage drawn;
            ScriptedUser user("the box over the bid table", [&](QWidget* box) {
                seen = shown->isVisible();
                drawn = shown->grab().toImage();
                box->close();
                return true;
            });
            open();
            QVERIFY(seen);
            QVERIFY2(drawn != blank, "the panel's text is drawn while the box is up");
        }
    }

    // A window manager letters a title in larger bold type with the window's buttons
    // beside it: the box leaves room for the whole title.
    void inputBoxLeavesRoomForItsTitle() {
        qtui::QtPrinter printer;
        qtui::QtDialogs dialogs([this] { return display.get(); }, printer);
        int width = 0, title = 0;
        ScriptedUser user("the name box", [&](QWidget* box) {
            QFont bold = box->font();
            bold.setBold(true);
            width = box->width();
            title = QFontMetrics(bold).horizontalAdvance(box->windowTitle());
            box->close();
            return true;
        });
        dialogs.inputBox("Enter a Player's Name:", "New Tournament Player", "");
        QVERIFY(title > 0);
        QVERIFY2(width >= title * 5 / 4 + 120, qPrintable(QString("%1 wide for a title of %2").arg(width).arg(title)));
    }

    // A tournament shows a box every hand, and a player tries refused cards by the dozen:
    // boxes and input boxes drawn by the hundred must leave nothing behind (their buttons'
    // pictures once piled up in the pixmap cache, about 1 KB a box; what remains is the
    // caches of the first few hundred).
    void boxesByTheHundredLeaveTheHeapAsItWas() {
        // Buttons with pictures, as desktop themes have them (the offscreen platform has none).
        struct ButtonsWithIcons : QProxyStyle {
            using QProxyStyle::QProxyStyle;
            int styleHint(StyleHint hint, const QStyleOption* o, const QWidget* w, QStyleHintReturn* r) const override {
                return hint == SH_DialogButtonBox_ButtonsHaveIcons ? 1 : QProxyStyle::styleHint(hint, o, w, r);
            }
        };
        const QString style = QApplication::style()->name();
        QApplication::setStyle(new ButtonsWithIcons(QStyleFactory::create(style)));
        const auto restore = qScopeGuard([&] { QApplication::setStyle(QStyleFactory::create(style)); });
        qtui::QtPrinter printer;
        qtui::QtDialogs dialogs([this] { return display.get(); }, printer);
        // Each box answered at the first turn of its event loop.
        ScriptedUser user("every box to close", [](QWidget* w) {
            if (auto* box = qobject_cast<QDialog*>(w)) {
                box->grab();
                box->done(0);
            }
            return false;
        }, 0);
        const auto boxes = [&](int n) {
            for (int i = 0; i < n; ++i) {
                if (i % 3 == 0)
                    dialogs.messageBox("Are you sure?", "Corvella", platform::Icon::Question, platform::Buttons::YesNo);
                else if (i % 3 == 1)
                    dialogs.messageBox("Player 1 must play a Trump.", "Corvella", platform::Icon::Exclamation,
                                       platform::Buttons::Ok);
                else
                    dialogs.inputBox("Name", "Corvella", "Robot");
            }
        };
        boxes(150);  // the style's and fonts' caches fill once
        const size_t before = mallinfo2().uordblks;
        boxes(420);
        const long grown = long(mallinfo2().uordblks) - long(before);
        QVERIFY2(grown < 128 * 1024, qPrintable(QString("the heap grew by %1 bytes").arg(grown)));
    }

    void bidScreenShowsItsControlsWhereTheModelPutsThem() {
        StartNewGame(t->p());
        display->sync();
        auto* view = display->viewOf(&t->p().frmBidScreen);
        QVERIFY(view->window()->isMaximized());
        auto* status = inner(t->p().frmBidScreen)->statusBar();
        QVERIFY(status->isVisible());
        QStringList texts;
        for (QLabel* l : status->findChildren<QLabel*>()) texts << l->text();
        QVERIFY(texts.contains("Type of Game:  Regular"));
        QVERIFY(texts.contains("Game is 500 Points"));
        // A passing word covers the panels for a while; the same words again show again.
        ShowStatusNote(t->p(), "Game saved in /home/ann/Sunday.CVL");
        display->sync();
        QCOMPARE(status->currentMessage(), QString("Game saved in /home/ann/Sunday.CVL"));
        // Takes the note away as its running out would. The second note has the same text, so a
        // view that compared only the words would see no change and show nothing.
        status->clearMessage();
        ShowStatusNote(t->p(), "Game saved in /home/ann/Sunday.CVL");
        display->sync();
        QCOMPARE(status->currentMessage(), QString("Game saved in /home/ann/Sunday.CVL"));
        const QWidget* client = view->client();
        // Not the full 1024, which leaves room for a frame around the client area.
        QVERIFY(client->width() >= 1000);
        QCOMPARE(client->palette().color(QPalette::Window), QColor(0, 95, 0));
    }

    // A passing word is for the screens in sight: one said before a screen was first shown
    // does not come with it; one said as a screen comes into sight covers its panels,
    // never is written over them.
    void aPassingWordCoversThePanelsOfTheScreenInSightOnly() {
        ShowStatusNote(t->p(), "Tournament saved in /home/ann/Ann.2");
        StartNewGame(t->p());
        display->sync();
        QStatusBar* status = inner(t->p().frmBidScreen)->statusBar();
        auto panelsShown = [&] {
            int shown = 0;
            for (QLabel* l : status->findChildren<QLabel*>()) shown += l->isVisible() && !l->text().isEmpty();
            return shown;
        };
        QCOMPARE(status->currentMessage(), QString());
        QCOMPARE(panelsShown(), 4);
        RunHandler(t->p(), [&] { t->p().frmBidScreen.hide(); });
        display->sync();
        RunHandler(t->p(), [&] {
            ShowStatusNote(t->p(), "Game saved in /home/ann/Sunday.CVL");
            t->p().frmBidScreen.showActivated();
        });
        display->sync();
        QVERIFY(status->isVisible());
        QCOMPARE(status->currentMessage(), QString("Game saved in /home/ann/Sunday.CVL"));
        QCOMPARE(panelsShown(), 0);
        status->clearMessage();
        QCOMPARE(panelsShown(), 4);
    }

    // A sync raises only the widgets that moved out of their order, and the stack still
    // follows the model's: cards brought to the front one by one and a row laid anew.
    void widgetsStackInTheModelsOrder() {
        StartNewGame(t->p());
        display->sync();
        ui::FrmBidScreen& b = t->p().frmBidScreen;
        qtui::FormView* view = display->viewOf(&b);
        auto stackedInOrder = [&] {
            // Qt paints sibling widgets in the order of their parent's children, and raise() moves
            // a widget to the end, so the index in that list is its place in the stack.
            std::map<const ui::Control*, qsizetype> at;
            for (const ui::Control* c : b.controls)
                if (QWidget* w = view->widgetOf(c)) at[c] = w->parentWidget()->children().indexOf(w);
            // Compares controls that share a parent; positions under different parents have no
            // relation, and controls with equal z may lie either way.
            for (const auto& [low, lowAt] : at)
                for (const auto& [high, highAt] : at)
                    if (low->parent == high->parent && low->z < high->z && lowAt > highAt) return false;
            return true;
        };
        QVERIFY(stackedInOrder());
        // A fixed seed, so that a failing round comes up again in the next run.
        std::mt19937 gen(7);
        for (int round = 0; round < 60; ++round) {
            const int first = int(gen() % 80);
            if (round % 3 == 0) {
                const int n = 1 + int(gen() % 12);
                // Reserves n z values in a row. With n = 3 the cards get z + 2, z + 1 and z, so
                // the first lies on top, the reverse of their order in the array; the index wraps
                // from 79 to 0.
                const int z = b.nextZs(n);
                for (int k = 0; k < n; ++k) b.imgBkg[(first + k) % 80].z = z + n - 1 - k;  // right to left
            } else {
                b.imgBkg[first].bringToFront();
            }
            // Synced after each change, so the view has to correct the order it already has
            // instead of building the stack once at the end.
            display->sync();
            QVERIFY2(stackedInOrder(), qPrintable(QString("round %1").arg(round)));
        }
    }
};

// Makes the QApplication that widgets need and runs the slots. The include after it brings in the
// meta-object code for a Q_OBJECT class defined in a .cpp file.
QTEST_MAIN(TestDisplay)
#include "test_display.moc"
