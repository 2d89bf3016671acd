// The help viewer: a separate window that shows the rules from Corvelle.Hlp.
// The file format is described in assets/README-help.md.
#pragma once

#include <QList>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <string>

#include "platform/platform.h"

class QPushButton;
class QTextBrowser;
class QUrl;
class QWidget;

namespace corvella::qtui {

// ---- The help file

struct HelpPage {
    QString id;
    QString title;
    QStringList lines;  // the body as written, without the page line
    QStringList links;  // targets of the page's [[id|text]] links, in order
};

// Splits the text into pages. Never fails: text before the first page line
// becomes a page of its own, so a damaged file still shows what it holds.
QList<HelpPage> parseHelpFile(const QString& text);

// The HTML for pages[index]; links to pages that do not exist show as plain text.
QString renderHelpPage(const QList<HelpPage>& pages, int index);

// `path` if it exists, else a file in the same folder whose name matches it
// ignoring letter case; empty when there is none.
QString findFileNoCase(const QString& path);

// ---- The viewer window

class QtHelpViewer : public QObject, public corvella::platform::HelpViewer {
public:
    explicit QtHelpViewer(QObject* parent = nullptr);
    ~QtHelpViewer() override;

    bool showContents(const std::string& helpFile) override;
    bool showTopic(const std::string& helpFile, const std::string& page) override;
    void quit() override;
    // Shows the window as a sub-window of `area` (the program's display) from now on;
    // `closed` runs once the window is put away, to give the keyboard to the one behind.
    void setHost(QMdiArea* area, std::function<void()> closed = {});

    // What the window's buttons and links do.
    bool showPage(const QString& id);
    void back();
    void forward();
    void contents();

    QString currentPageId() const;
    QWidget* window() const { return window_.get(); }
    QTextBrowser* browser() const { return browser_; }

private:
    void buildWindow();
    void display();
    void followLink(const QUrl& url);

    std::unique_ptr<QWidget> window_;
    QPointer<QMdiArea> host_;
    QPointer<QMdiSubWindow> sub_;
    std::function<void()> closed_;
    class Announcer* announcer_ = nullptr;
    QTextBrowser* browser_ = nullptr;
    QPushButton* contentsButton_ = nullptr;
    QPushButton* backButton_ = nullptr;
    QPushButton* forwardButton_ = nullptr;

    QList<HelpPage> pages_;
    QList<int> history_;  // page indexes visited, for Back and Forward
    int position_ = -1;
};

}  // namespace corvella::qtui
