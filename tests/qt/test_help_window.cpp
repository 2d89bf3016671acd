// The help file format, the shipped help file and the help window.
#include <QDir>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QFile>
#include <QPushButton>
#include <QSet>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QUrl>
#include <QtTest>

#include "fakes/fifo.h"
#include "qt/help_window.h"

#ifndef CORVELLA_SOURCE_DIR
#error "CORVELLA_SOURCE_DIR must name the repository root"
#endif

using corvella::qtui::HelpPage;
using corvella::qtui::QtHelpViewer;
using corvella::qtui::parseHelpFile;
using corvella::qtui::renderHelpPage;

namespace {

// Front-end tests run without a display.
const bool offscreen = [] {
    // Runs during static initialisation, before the main that QTEST_MAIN supplies creates the
    // application, because Qt picks its platform plugin at that point. A value already set in the
    // environment is kept, so the tests can still be watched on a real display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    return true;
}();

QString shippedHelpFile() {
    return QDir(QString::fromUtf8(CORVELLA_SOURCE_DIR)).filePath(QStringLiteral("assets/Corvelle.Hlp"));
}

// Succeeds only if the file opens and takes every byte. WriteOnly truncates, so a second call on
// the same path replaces the old content, and the file is closed on return, before a viewer reads
// it.
bool writeFile(const QString& path, const QByteArray& data) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(data) == data.size();
}

// Each oddity here has a check below: CRLF line ends, a list item continued on an indented line, a
// link to a page that does not exist, a '|' inside a link within a table row, and a last page
// without a title.
const char* const Sample =
    "# a comment line\r\n"
    "@page contents Contents\r\n"
    "See [[deck|the deck]] and [[meld]].\r\n"
    "\r\n"
    "@page deck The Deck\r\n"
    "Cards rank A > 10.\r\n"
    "- one\r\n"
    "  still one\r\n"
    "- two with [[nowhere|a lost link]]\r\n"
    "\r\n"
    "| Meld | Points |\r\n"
    "|---|---|\r\n"
    "| [[meld|Runs]] | 15 |\r\n"
    "@page meld\r\n"
    "**Bold** and `*.CVL` stay intact.\r\n";

// Searches by object name below the viewer's window, so call it only once a page has been shown.
// An unknown name gives null, which the callers do not test for.
QPushButton* button(QtHelpViewer& viewer, const char* name) {
    return viewer.window()->findChild<QPushButton*>(QString::fromLatin1(name));
}

}  // namespace

class TestHelpWindow : public QObject {
    Q_OBJECT

private slots:
    void parsesPagesAndLinks() {
        const QList<HelpPage> pages = parseHelpFile(QString::fromUtf8(Sample));
        // The comment line ahead of the first @page makes no page of its own, unlike the stray
        // text in damagedTextStillGivesPages.
        QCOMPARE(pages.size(), 3);
        QCOMPARE(pages[0].id, QStringLiteral("contents"));
        QCOMPARE(pages[1].title, QStringLiteral("The Deck"));
        QCOMPARE(pages[2].title, QStringLiteral("meld"));  // no title: the id stands in
        QCOMPARE(pages[0].links, (QStringList{"deck", "meld"}));
        // Links hold target ids in order of appearance, including those in table cells. The parser
        // keeps "nowhere" although no such page exists; shippedFileIsComplete relies on that to
        // find broken links.
        QCOMPARE(pages[1].links, (QStringList{"nowhere", "meld"}));
        QVERIFY(!pages[0].lines.join(QString()).contains(QLatin1Char('\r')));
    }

    void rendersBlocksAndLinks() {
        const QList<HelpPage> pages = parseHelpFile(QString::fromUtf8(Sample));
        const QString contents = renderHelpPage(pages, 0);
        QVERIFY(contents.contains(QStringLiteral("<a href=\"page:deck\">the deck</a>")));
        QVERIFY(contents.contains(QStringLiteral("<a href=\"page:meld\">meld</a>")));  // the title as text

        const QString deck = renderHelpPage(pages, 1);
        QVERIFY(deck.contains(QStringLiteral("A &gt; 10.")));
        QVERIFY(deck.contains(QStringLiteral("<li>one still one</li>")));
        QVERIFY(deck.contains(QStringLiteral("a lost link")));
        // A link without a target page keeps its words but gets no anchor.
        QVERIFY(!deck.contains(QStringLiteral("page:nowhere")));
        QVERIFY(deck.contains(QStringLiteral("<th")));
        QVERIFY(deck.contains(QStringLiteral("<a href=\"page:meld\">Runs</a></td>")));  // '|' in a link is not a cell
        // The |---|---| row only divides header from body and must not appear as cells.
        QVERIFY(!deck.contains(QStringLiteral("---")));

        const QString meld = renderHelpPage(pages, 2);
        QVERIFY(meld.contains(QStringLiteral("<b>Bold</b>")));
        QVERIFY(meld.contains(QStringLiteral("<code>*.CVL</code>")));
    }

    void damagedTextStillGivesPages_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("pages");
        QTest::newRow("empty") << QString() << 0;
        QTest::newRow("no page line") << QStringLiteral("just some words\n") << 1;
        // Text ahead of the first @page is kept as a page of its own: one for "stray" and one for
        // "a" make 2.
        QTest::newRow("text before the first page") << QStringLiteral("stray\n@page a A\nbody") << 2;
        QTest::newRow("page line without id") << QStringLiteral("@page\nbody") << 1;
        QTest::newRow("unclosed markup") << QStringLiteral("@page a A\n**bold [[b|x `y\n| a | b") << 1;
    }
    void damagedTextStillGivesPages() {
        QFETCH(QString, text);
        QFETCH(int, pages);
        const QList<HelpPage> parsed = parseHelpFile(text);
        QCOMPARE(parsed.size(), pages);
        for (int i = 0; i < parsed.size(); ++i) {
            // Holds even for text without any id in it, so every page can be addressed.
            QVERIFY(!parsed[i].id.isEmpty());
            QVERIFY(renderHelpPage(parsed, i).contains(QStringLiteral("<h1>")));
        }
    }

    // The shipped manual: contents first, every page reachable from it, no broken link.
    void shippedFileIsComplete() {
        QFile f(shippedHelpFile());
        QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(shippedHelpFile()));
        const QList<HelpPage> pages = parseHelpFile(QString::fromUtf8(f.readAll()));
        QVERIFY(pages.size() > 10);
        QCOMPARE(pages[0].id, QStringLiteral("contents"));

        // All ids are gathered before any link is checked, since a page may link to one further
        // down the file.
        QSet<QString> ids;
        for (const HelpPage& p : pages) {
            QVERIFY2(!ids.contains(p.id), qPrintable("duplicate page " + p.id));
            ids.insert(p.id);
            QVERIFY2(!p.lines.isEmpty(), qPrintable("empty page " + p.id));
        }
        for (const HelpPage& p : pages)
            for (const QString& target : p.links)
                QVERIFY2(ids.contains(target), qPrintable(p.id + " links to missing " + target));
        // Stricter than reachable: the contents page itself must link to every other page. It is
        // left out of the loop below because it need not list itself.
        const QSet<QString> listed(pages[0].links.begin(), pages[0].links.end());
        for (const HelpPage& p : pages.mid(1))
            QVERIFY2(listed.contains(p.id), qPrintable("contents does not list " + p.id));
    }

    void opensAtContentsAndNavigates() {
        QtHelpViewer viewer;
        QVERIFY(viewer.showContents(shippedHelpFile().toStdString()));
        QWidget* w = viewer.window();
        QVERIFY(w->isVisible());
        QCOMPARE(w->windowTitle(), QStringLiteral("Corvella - Help"));
        QCOMPARE(viewer.currentPageId(), QStringLiteral("contents"));
        QVERIFY(viewer.browser()->toPlainText().startsWith(QStringLiteral("Contents")));
        QVERIFY(!button(viewer, "backButton")->isEnabled());

        // Emitting the browser's signal stands in for a mouse click, so the test needs no link
        // position on screen.
        emit viewer.browser()->anchorClicked(QUrl(QStringLiteral("page:meld")));
        QCOMPARE(viewer.currentPageId(), QStringLiteral("meld"));
        QVERIFY(viewer.browser()->toPlainText().contains(QStringLiteral("Pinochle")));
        emit viewer.browser()->anchorClicked(QUrl(QStringLiteral("page:no-such-page")));
        QCOMPARE(viewer.currentPageId(), QStringLiteral("meld"));

        // Going back lands on contents, not meld, which also shows that the unknown link above
        // added no step to the trail.
        button(viewer, "backButton")->click();
        QCOMPARE(viewer.currentPageId(), QStringLiteral("contents"));
        QVERIFY(button(viewer, "forwardButton")->isEnabled());
        button(viewer, "forwardButton")->click();
        QCOMPARE(viewer.currentPageId(), QStringLiteral("meld"));
        button(viewer, "contentsButton")->click();
        QCOMPARE(viewer.currentPageId(), QStringLiteral("contents"));
        QVERIFY(!button(viewer, "forwardButton")->isEnabled());  // a new page ends the forward trail

        viewer.quit();
        // The pointer taken before quit is used again here and below, so quit must hide the window
        // rather than delete it.
        QVERIFY(!w->isVisible());
        QVERIFY(viewer.showContents(shippedHelpFile().toStdString()));  // opens again after quit
        QVERIFY(w->isVisible());
    }

    // The game screens' "Playing with the Keyboard": that page, with the contents one
    // step back; a page the file lacks leaves the contents.
    void opensAtAPageWithTheContentsBehindIt() {
        QtHelpViewer viewer;
        QVERIFY(viewer.showTopic(shippedHelpFile().toStdString(), "keyboard"));
        QCOMPARE(viewer.currentPageId(), QStringLiteral("keyboard"));
        QVERIFY(viewer.browser()->toPlainText().startsWith(QStringLiteral("Playing with the Keyboard")));
        button(viewer, "backButton")->click();
        QCOMPARE(viewer.currentPageId(), QStringLiteral("contents"));
        QVERIFY(viewer.showTopic(shippedHelpFile().toStdString(), "no-such-page"));
        QCOMPARE(viewer.currentPageId(), QStringLiteral("contents"));
        // A file that cannot be opened gives false, whereas a missing page in a readable file
        // still gives true.
        QVERIFY(!viewer.showTopic("/nowhere/Corvelle.Hlp", "keyboard"));
    }

    void opensBelowTheMenuBarOfTheScreenInFront() {
        QMdiArea area;
        area.resize(1024, 740);
        // Without this option, activating the help window while the game screen is maximized would
        // maximize it too, covering the menu bar.
        area.setOption(QMdiArea::DontMaximizeSubWindowOnActivation);  // as the display does
        auto* screen = new QMainWindow;
        screen->menuBar()->addMenu(QStringLiteral("E&xit"));
        screen->menuBar()->addMenu(QStringLiteral("&Help"));
        screen->setCentralWidget(new QWidget);
        QMdiSubWindow* game = area.addSubWindow(screen);
        area.show();
        game->showMaximized();
        QVERIFY(QTest::qWaitForWindowExposed(&area));
        QtHelpViewer viewer;
        viewer.setHost(&area);
        QVERIFY(viewer.showContents(shippedHelpFile().toStdString()));
        QMdiSubWindow* help = nullptr;
        for (QMdiSubWindow* w : area.subWindowList())
            if (w != game) help = w;
        QVERIFY(help && help->isVisible());
        const QMenuBar* bar = screen->menuBar();
        // A bar of no height would let the next check pass without proving anything.
        QVERIFY(bar->height() > 0);
        // The point just under the bar is mapped to the viewport because a subwindow's geometry is
        // given in those coordinates.
        QVERIFY(help->geometry().top() >= bar->mapTo(area.viewport(), QPoint(0, bar->height())).y());
        QVERIFY(help->geometry().bottom() < area.height());
    }

    void findsTheFileIgnoringCase() {
        QTemporaryDir dir;
        QVERIFY(writeFile(dir.filePath(QStringLiteral("corvelle.hlp")), "@page contents Contents\nHello"));
        QtHelpViewer viewer;
        QVERIFY(viewer.showContents(dir.filePath(QStringLiteral("Corvelle.Hlp")).toStdString()));
        QVERIFY(viewer.browser()->toPlainText().contains(QStringLiteral("Hello")));
    }

    void missingOrUnreadableFileReturnsFalse() {
        QTemporaryDir dir;
        QtHelpViewer viewer;
        QVERIFY(!viewer.showContents(dir.filePath(QStringLiteral("Corvelle.Hlp")).toStdString()));
        QVERIFY(!viewer.showContents(dir.path().toStdString()));  // a folder is not a help file
        QVERIFY(!viewer.showContents(std::string()));
        // Either no window was ever made or it stays hidden; both are accepted.
        QVERIFY(!viewer.window() || !viewer.window()->isVisible());
        viewer.quit();  // closing a viewer that never opened is harmless
    }

    void aFifoInPlaceOfTheFileIsNotWaitedFor() {
        QTemporaryDir dir;
        const std::string path = dir.filePath(QStringLiteral("Corvelle.Hlp")).toStdString();
        QVERIFY(corvella::fake::MakeFifo(path));
        QtHelpViewer viewer;
        bool shown = true;
        QVERIFY2(corvella::fake::WithinDeadline(path, [&] { shown = viewer.showContents(path); }),
                 "the help viewer waits on a FIFO");
        QVERIFY(!shown);
    }

    void damagedFileShowsWhatItCan() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Corvelle.Hlp"));
        // The length is passed explicitly because the data contains zero bytes, and the first
        // would otherwise end it.
        QVERIFY(writeFile(path, QByteArray("\xff\xfe\x00garbage\x00\x81 [[", 14)));
        QtHelpViewer viewer;
        QVERIFY(viewer.showContents(path.toStdString()));
        QVERIFY(viewer.browser()->toPlainText().contains(QStringLiteral("garbage")));
        // An empty file parses to no pages, yet it still opens the window, unlike a missing one.
        QVERIFY(writeFile(path, QByteArray()));
        QVERIFY(viewer.showContents(path.toStdString()));
        QVERIFY(viewer.window()->isVisible());
    }
};

QTEST_MAIN(TestHelpWindow)
#include "test_help_window.moc"
