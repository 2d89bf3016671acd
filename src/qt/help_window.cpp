#include "qt/help_window.h"

#include "core/files.h"
#include "qt/announcer.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QShortcut>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>
#include <QWidget>

namespace corvella::qtui {

namespace {

// A help file is a few tens of kilobytes; anything far larger is not one of ours,
// and reading the first part is enough to show what it holds.
constexpr qint64 MaxHelpFileBytes = 4 * 1024 * 1024;

// pageLink() writes this scheme and followLink() accepts no other, so both must go on using this
// one constant.
const QString LinkScheme = QStringLiteral("page");

// Given to the browser's document as its default style sheet. The footer class is the one
// renderHelpPage() puts on the navigation line; table and note colours are not here but inline in
// tableHtml() and BlockWriter::flush().
const char* const PageStyle = R"(
body { font-family: 'Liberation Sans', Arial, sans-serif; font-size: 10pt; color: #202020; }
h1 { font-family: 'Liberation Serif', 'Times New Roman', serif; font-size: 19pt; font-weight: bold;
     color: #1e5631; margin-top: 0px; margin-bottom: 8px; }
h2 { font-size: 11.5pt; font-weight: bold; color: #1e5631; margin-top: 14px; margin-bottom: 4px; }
p { margin-top: 0px; margin-bottom: 8px; }
ul, ol { margin-top: 0px; margin-bottom: 8px; }
li { margin-bottom: 3px; }
a { color: #1f5f99; text-decoration: none; }
code { font-family: 'Liberation Mono', 'Courier New', monospace; font-size: 9.5pt; color: #5a3d00; }
th { color: #1e5631; font-weight: bold; }
.footer { font-size: 9pt; color: #666666; }
)";

// Page text goes through here before it joins the markup, so a '<' in the help file shows as a
// character and cannot open a tag.
QString escaped(QChar c) {
    switch (c.unicode()) {
    case '&': return QStringLiteral("&amp;");
    case '<': return QStringLiteral("&lt;");
    case '>': return QStringLiteral("&gt;");
    case '"': return QStringLiteral("&quot;");
    case 0x2665:  // hearts and diamonds are red, as on the cards
    case 0x2666: return QStringLiteral("<span style=\"color:#c0001a;\">%1</span>").arg(c);
    default: return QString(c);
    }
}

// Works character by character, so text must pass through once only: a second pass would turn
// "&lt;" into "&amp;lt;".
QString escaped(const QString& s) {
    QString out;
    out.reserve(s.size());
    for (QChar c : s) out += escaped(c);
    return out;
}

// The lowest edge of a menu bar shown by any sub-window of the area, in the area's coordinates.
int menuBarBottom(QMdiArea* area) {
    // Stays 0 when no menu bar is visible, which places the help window at the top of the area.
    int bottom = 0;
    for (QMdiSubWindow* w : area->subWindowList()) {
        if (!w->isVisible()) continue;
        for (QMenuBar* bar : w->findChildren<QMenuBar*>())
            if (bar->isVisible())
                bottom = std::max(bottom, bar->mapTo(area->viewport(), QPoint(0, bar->height())).y());
    }
    return bottom;
}

// Ids are compared exactly, letter case included. When two pages share an id the first one wins,
// and -1 means there is no such page.
int pageIndex(const QList<HelpPage>& pages, const QString& id) {
    for (int i = 0; i < pages.size(); ++i)
        if (pages[i].id == id) return i;
    return -1;
}

// The id is percent-encoded to keep it from ending the attribute or being read as another part of
// the URL; followLink() decodes it again. The three values go into one arg() call on purpose: an
// id "q&a" becomes "q%26a", and a chained arg() would take that "%26" for a place marker.
QString pageLink(const HelpPage& page, const QString& text) {
    return QStringLiteral("<a href=\"%1:%2\">%3</a>")
        .arg(LinkScheme, QString::fromLatin1(QUrl::toPercentEncoding(page.id)), escaped(text));
}

// Splits "[[id|text]]" into its target and text; a link without text shows the
// target page's title.
void splitLink(const QString& inner, QString& target, QString& text) {
    // For "rules|the rules" the target is "rules" and the text "the rules". For plain "rules" the
    // text stays empty and the caller supplies one.
    const int bar = inner.indexOf(QLatin1Char('|'));
    target = (bar < 0 ? inner : inner.left(bar)).trimmed();
    text = bar < 0 ? QString() : inner.mid(bar + 1).trimmed();
}

// Inline markup: `code`, [[id|text]], **bold**, *italic*, and \ before a
// character that should be taken literally.
QString inlineHtml(const QString& s, const QList<HelpPage>& pages) {
    // One pass from left to right. The order of the tests matters: a backslash comes first so it
    // can disarm any mark after it, and "**" is tested before "*" or bold would be read as two
    // italics.
    QString out;
    bool bold = false, italic = false;
    for (int i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        if (c == QLatin1Char('\\') && i + 1 < s.size()) {
            // The increment steps onto the escaped character, which is then written without being
            // looked at as markup. A backslash at the very end of the text has nothing to escape
            // and is shown itself.
            out += escaped(s[++i]);
        } else if (c == QLatin1Char('`') && s.indexOf(QLatin1Char('`'), i + 1) > i) {
            // The branch is taken only if a closing backquote follows, since indexOf() gives -1
            // otherwise; a lone backquote is shown as it is. What lies between is escaped but not
            // parsed, so `**` inside code stays two stars.
            const int end = s.indexOf(QLatin1Char('`'), i + 1);
            out += QStringLiteral("<code>") + escaped(s.mid(i + 1, end - i - 1)) + QStringLiteral("</code>");
            i = end;
        } else if (s.mid(i, 2) == QLatin1String("[[") && s.indexOf(QLatin1String("]]"), i + 2) > i) {
            const int end = s.indexOf(QLatin1String("]]"), i + 2);
            QString target, text;
            splitLink(s.mid(i + 2, end - i - 2), target, text);
            // A link to a page the manual lacks becomes plain text, showing its own text or else
            // the target id, so the reader never gets a dead link.
            const int index = pageIndex(pages, target);
            if (index >= 0)
                out += pageLink(pages[index], text.isEmpty() ? pages[index].title : text);
            else
                out += escaped(text.isEmpty() ? target : text);
            // end is the first of the two closing brackets; this moves to the second, and the
            // loop's own increment goes past it.
            i = end + 1;
        } else if (s.mid(i, 2) == QLatin1String("**")) {
            out += bold ? QStringLiteral("</b>") : QStringLiteral("<b>");
            bold = !bold;
            ++i;
        } else if (c == QLatin1Char('*')) {
            out += italic ? QStringLiteral("</i>") : QStringLiteral("<i>");
            italic = !italic;
        } else {
            out += escaped(c);
        }
    }
    // Marks left open at the end of the text are closed here, so bold or italic cannot run on into
    // the next block or table cell.
    if (italic) out += QStringLiteral("</i>");
    if (bold) out += QStringLiteral("</b>");
    return out;
}

// Table cells are split at '|' except inside a link, whose own '|' separates
// target and text.
QStringList tableCells(QString row) {
    row = row.trimmed();
    // The outer bars are optional: "| a | b |" and "a | b" give the same two cells. A last bar
    // written as "\|" is content and stays.
    if (row.startsWith(QLatin1Char('|'))) row.remove(0, 1);
    if (row.endsWith(QLatin1Char('|')) && !row.endsWith(QLatin1String("\\|"))) row.chop(1);
    QStringList cells;
    QString cell;
    bool inLink = false;
    for (int i = 0; i < row.size(); ++i) {
        if (row.mid(i, 2) == QLatin1String("[[")) inLink = true;
        if (row.mid(i, 2) == QLatin1String("]]")) inLink = false;
        if (row[i] == QLatin1Char('\\') && i + 1 < row.size()) {
            // The backslash is kept together with its character, because the cell later goes
            // through inlineHtml(), which removes it. So "a \| b | c" gives the cells "a \| b" and
            // "c".
            cell += row[i];
            cell += row[++i];
        } else if (row[i] == QLatin1Char('|') && !inLink) {
            cells << cell.trimmed();
            cell.clear();
        } else {
            cell += row[i];
        }
    }
    // The last cell has no bar after it, so it is added here. The result therefore holds at least
    // one cell, even for an empty row.
    cells << cell.trimmed();
    return cells;
}

// Recognises the line that separates a table's head from its body, such as "|---|:-:|". Empty
// cells are let through, so a row with nothing in it counts as a rule row too and is left out of
// the table.
bool isRuleRow(const QStringList& cells) {
    static const QRegularExpression rule(QStringLiteral("^:?-+:?$"));
    for (const QString& c : cells)
        if (!c.isEmpty() && !rule.match(c).hasMatch()) return false;
    return true;
}

// A figure, possibly in bold. Columns of figures are centred.
bool isNumber(QString s) {
    // The stars of bold are removed first, so "**1,200**" counts as a figure. A sign may stand in
    // front, either the hyphen or the true minus sign, but there must be a digit next.
    static const QRegularExpression number(QStringLiteral("^[-+\u2212]?\\d[\\d.,]*$"));
    return number.match(s.remove(QLatin1Char('*'))).hasMatch();
}

// The first row is the head and the rest the body. Rows may differ in length: the widest sets the
// number of columns, and shorter ones are filled up with empty cells.
QString tableHtml(const QList<QStringList>& rows, const QList<HelpPage>& pages) {
    QString html = QStringLiteral(
        "<table width=\"100%\" cellspacing=\"0\" cellpadding=\"4\" border=\"1\" "
        "style=\"border-collapse: collapse; border-style: solid; border-color: #b8ccba; "
        "margin-top: 2px; margin-bottom: 10px;\">");
    int columns = 0;
    for (const QStringList& r : rows) columns = qMax(columns, int(r.size()));
    // Each column starts as numeric and loses that at its first body cell that is neither empty
    // nor a figure. With only a head row there are no figures to judge by, so the columns start as
    // not numeric and stay left-aligned.
    QList<bool> numeric(columns, rows.size() > 1);
    for (int r = 1; r < rows.size(); ++r)
        for (int c = 0; c < columns; ++c) {
            // value() gives an empty string where a short row has no such cell, and empty cells do
            // not count against a column. The head is not examined, so a title above 10 and 20 is
            // centred with them.
            const QString cell = rows[r].value(c);
            if (!cell.isEmpty() && !isNumber(cell)) numeric[c] = false;
        }
    for (int r = 0; r < rows.size(); ++r) {
        const bool head = r == 0;
        const QString colour = head ? QStringLiteral("#dcebdd")
                                    : (r % 2 ? QStringLiteral("#ffffff") : QStringLiteral("#f3f7f3"));
        html += QStringLiteral("<tr>");
        for (int c = 0; c < columns; ++c) {
            const QString cell = c < rows[r].size() ? rows[r][c] : QString();
            const QString align = numeric[c] ? QStringLiteral("center") : QStringLiteral("left");
            const QString tag = head ? QStringLiteral("th") : QStringLiteral("td");
            // All four values are filled in by one arg() call, because the cell's HTML may hold a
            // '%' from an encoded link, which a later arg() could take for a place marker.
            html += QStringLiteral("<%1 bgcolor=\"%2\" align=\"%3\">%4</%1>")
                        .arg(tag, colour, align, inlineHtml(cell, pages));
        }
        html += QStringLiteral("</tr>");
    }
    return html + QStringLiteral("</table>");
}

// Turns one page body into HTML blocks: paragraphs, headings, lists, tables, notes.
class BlockWriter {
public:
    // Keeps a reference to the list, not a copy, so the list must outlive the writer.
    explicit BlockWriter(const QList<HelpPage>& pages) : pages_(pages) {}

    // Takes the page one line at a time and gathers lines of the same kind; a blank line, a
    // heading or a line of another kind writes the gathered block out. Call finish() after the
    // last line, or the block still open is lost.
    void line(const QString& raw) {
        static const QRegularExpression numbered(QStringLiteral("^(\\d+)\\.\\s+(.*)$"));
        const QString text = raw.trimmed();
        if (text.isEmpty()) return flush();
        if (text.startsWith(QLatin1String("== "))) {
            flush();
            html_ += QStringLiteral("<h2>") + inlineHtml(text.mid(3).trimmed(), pages_) + QStringLiteral("</h2>");
            return;
        }
        // Reading the first character is allowed here, as a blank or empty line has already
        // returned.
        const bool indented = raw.at(0).isSpace();
        // Tested before the item marks, so an indented line joins the item above even if it begins
        // with "- ": "- one" followed by "  two" makes the single item "one two". last() has an
        // item to work on, since item() adds one whenever it starts a list.
        if ((kind_ == Bullets || kind_ == Numbers) && indented) {
            items_.last() += QLatin1Char(' ') + text;
            return;
        }
        if (text.startsWith(QLatin1String("- "))) return item(Bullets, text.mid(2));
        // The number written in the file is dropped; the HTML list counts for itself, from 1.
        if (const auto m = numbered.match(text); m.hasMatch()) return item(Numbers, m.captured(2));
        if (text.startsWith(QLatin1Char('|'))) {
            start(Table);
            const QStringList cells = tableCells(text);
            // The rule row still opens or continues the table but is not stored, so the first
            // stored row is the one tableHtml() treats as the head.
            if (!isRuleRow(cells)) rows_ << cells;
            return;
        }
        if (text.startsWith(QLatin1Char('>'))) {
            start(Note);
            paragraph_ << text.mid(1).trimmed();
            return;
        }
        // An unmarked line carries on an open note as well as a paragraph, so just the first line
        // of a note needs its '>'. After a list or table it starts a new paragraph.
        if (kind_ != Paragraph && kind_ != Note) start(Paragraph);
        paragraph_ << text;
    }

    QString finish() {
        flush();
        return html_;
    }

private:
    enum Kind { Nothing, Paragraph, Bullets, Numbers, Table, Note };

    // The same kind again leaves the block open, which is how list items and table rows collect.
    // The kind is set after flush(), because flush() resets it to Nothing.
    void start(Kind k) {
        if (kind_ != k) flush();
        kind_ = k;
    }

    void item(Kind k, const QString& text) {
        start(k);
        items_ << text.trimmed();
    }

    // Writes out the open block and clears the gathered lines, so calling it with nothing open
    // adds nothing.
    void flush() {
        switch (kind_) {
        case Nothing: break;
        case Paragraph:
            html_ += QStringLiteral("<p>") + inlineHtml(paragraph_.join(QLatin1Char(' ')), pages_) +
                     QStringLiteral("</p>");
            break;
        case Note:
            html_ += QStringLiteral(
                         "<table width=\"100%\" cellspacing=\"0\" cellpadding=\"7\" border=\"0\" "
                         "style=\"margin-top: 2px; margin-bottom: 10px;\"><tr><td bgcolor=\"#fbf3d9\">") +
                     inlineHtml(paragraph_.join(QLatin1Char(' ')), pages_) + QStringLiteral("</td></tr></table>");
            break;
        case Bullets:
        case Numbers: {
            const QString tag = kind_ == Bullets ? QStringLiteral("ul") : QStringLiteral("ol");
            html_ += QLatin1Char('<') + tag + QLatin1Char('>');
            for (const QString& i : items_)
                html_ += QStringLiteral("<li>") + inlineHtml(i, pages_) + QStringLiteral("</li>");
            html_ += QStringLiteral("</") + tag + QLatin1Char('>');
            break;
        }
        case Table:
            // A table made up of rule rows alone has no stored rows and is left out.
            if (!rows_.isEmpty()) html_ += tableHtml(rows_, pages_);
            break;
        }
        kind_ = Nothing;
        paragraph_.clear();
        items_.clear();
        rows_.clear();
    }

    const QList<HelpPage>& pages_;
    QString html_;
    Kind kind_ = Nothing;
    // Shared by paragraphs and notes, as items_ is by both kinds of list. One block is open at a
    // time, and flush() empties them all.
    QStringList paragraph_;
    QStringList items_;
    QList<QStringList> rows_;
};

}  // namespace

// ---- The help file

QList<HelpPage> parseHelpFile(const QString& input) {
    static const QRegularExpression link(QStringLiteral("\\[\\[([^\\]]*)\\]\\]"));
    QString text = input;
    // A byte order mark left in place would keep an "@page" or '#' on the first line from being at
    // the line's start, where it has to be to count.
    if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);

    QList<HelpPage> pages;
    for (QString line : text.split(QLatin1Char('\n'))) {
        if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
        // Comment lines are dropped before anything else is looked at. The '#' must be the very
        // first character; after a space it is ordinary text.
        if (line.startsWith(QLatin1Char('#'))) continue;
        // The mark must stand alone or be followed by white space, so a line starting "@pages" is
        // body text. "@page rules How to Play" gives the id "rules" and the title "How to Play".
        if (line.startsWith(QLatin1String("@page")) && (line.size() == 5 || line.at(5).isSpace())) {
            const QString rest = line.mid(5).trimmed();
            const int gap = rest.indexOf(QRegularExpression(QStringLiteral("\\s")));
            HelpPage page;
            page.id = gap < 0 ? rest : rest.left(gap);
            page.title = gap < 0 ? QString() : rest.mid(gap).trimmed();
            // A bare "@page" is named after its place in the file, so the third page becomes
            // "page-3". A page without a title shows its id instead.
            if (page.id.isEmpty()) page.id = QStringLiteral("page-%1").arg(pages.size() + 1);
            if (page.title.isEmpty()) page.title = page.id;
            pages << page;
            continue;
        }
        if (pages.isEmpty()) {
            // Blank lines ahead of the first page are skipped. Any other text there opens a page
            // of its own, so it is shown and last() below has a page to return.
            if (line.trimmed().isEmpty()) continue;
            pages << HelpPage{QStringLiteral("help"), QStringLiteral("Help"), {}, {}};
        }
        HelpPage& page = pages.last();
        page.lines << line;
        for (auto it = link.globalMatch(line); it.hasNext();) {
            QString target, shown;
            splitLink(it.next().captured(1), target, shown);
            if (!target.isEmpty()) page.links << target;
        }
    }
    for (HelpPage& page : pages)
        while (!page.lines.isEmpty() && page.lines.last().trimmed().isEmpty()) page.lines.removeLast();
    return pages;
}

// An index outside the list gives an empty string. The whole list is needed, not just the page,
// for resolving links and for the neighbours named in the footer.
QString renderHelpPage(const QList<HelpPage>& pages, int index) {
    if (index < 0 || index >= pages.size()) return {};
    const HelpPage& page = pages[index];
    BlockWriter writer(pages);
    for (const QString& line : page.lines) writer.line(line);

    QString html = QStringLiteral("<html><body><h1>") + escaped(page.title) + QStringLiteral("</h1>") +
                   writer.finish();
    if (index > 0) {
        // Every page leads on through the manual in the order of the file.
        QStringList nav;
        // The second page has the first one before it, and that is linked in any case, so the
        // backward link starts with the third. Of three pages, the middle one shows the first and
        // the third; the last shows the second and the first.
        if (index > 1) nav << QStringLiteral("&#8592; ") + pageLink(pages[index - 1], pages[index - 1].title);
        nav << pageLink(pages[0], pages[0].title);
        if (index + 1 < pages.size())
            nav << pageLink(pages[index + 1], pages[index + 1].title) + QStringLiteral(" &#8594;");
        html += QStringLiteral("<hr/><p class=\"footer\">") + nav.join(QStringLiteral("&nbsp;&nbsp;|&nbsp;&nbsp;")) +
                QStringLiteral("</p>");
    }
    return html + QStringLiteral("</body></html>");
}

// The exact path is tried first, then the file names in its directory without regard to case, in
// name order, so the first of several matches is taken. The directory part must be right as given.
// Outside Windows, a path with backslashes is tried once more with slashes; that call has none
// left, so it goes no deeper.
QString findFileNoCase(const QString& path) {
    if (path.isEmpty()) return {};
    const QFileInfo info(path);
    if (info.isFile()) return info.filePath();
    const QDir dir = info.dir();
    const QString name = info.fileName();
    if (!name.isEmpty()) {
        for (const QString& entry : dir.entryList(QDir::Files | QDir::Hidden, QDir::Name))
            if (entry.compare(name, Qt::CaseInsensitive) == 0) return dir.filePath(entry);
    }
#ifndef Q_OS_WIN
    // A path joined the old way, with backslashes.
    if (path.contains(QLatin1Char('\\'))) return findFileNoCase(QString(path).replace(QLatin1Char('\\'), QLatin1Char('/')));
#endif
    return {};
}

// ---- The viewer window

QtHelpViewer::QtHelpViewer(QObject* parent) : QObject(parent) {}

QtHelpViewer::~QtHelpViewer() {
    // The sub-window owns the window as its child; let it go before deleting both.
    if (sub_) {
        window_.release();
        delete sub_.data();
    }
}

void QtHelpViewer::setHost(QMdiArea* area, std::function<void()> closed) {
    host_ = area;
    closed_ = std::move(closed);
}

bool QtHelpViewer::showContents(const std::string& helpFile) {
    const QString path = findFileNoCase(QString::fromStdString(helpFile));
    if (path.isEmpty()) return false;
    // A FIFO or a device in its place is never read: it could wait for ever.
    const FileRead file = ReadFileWhole(path.toStdString(), size_t(MaxHelpFileBytes));
    if (file.outcome != FileRead::Outcome::Read && file.outcome != FileRead::Outcome::TooLarge) return false;

    pages_ = parseHelpFile(QString::fromUtf8(file.text.data(), qsizetype(file.text.size())));
    if (pages_.isEmpty())
        pages_ << HelpPage{QStringLiteral("contents"), QStringLiteral("Contents"),
                           {QStringLiteral("This help file holds no pages.")}, {}};
    if (!window_) buildWindow();
    history_ = {0};
    position_ = 0;
    display();
    if (host_ && !sub_) {
        // Inside the program's display, like every other window of the program.
        sub_ = host_->addSubWindow(window_.get());
        sub_->setAttribute(Qt::WA_DeleteOnClose, false);
        sub_->setWindowTitle(window_->windowTitle());
        // At the right, below the menu bar of the screen in front, so its menus stay in reach.
        const int top = std::min(menuBarBottom(host_), host_->height() / 2);
        sub_->resize(sub_->sizeHint().expandedTo(QSize(640, 560)).boundedTo(host_->size() - QSize(0, top)));
        sub_->move(std::max(0, host_->width() - sub_->width()), top);
    }
    window_->show();
    if (sub_) {
        sub_->show();
        host_->setActiveSubWindow(sub_);
    }
    window_->raise();
    window_->activateWindow();
    return true;
}

// The contents page is opened first and stays in the history, so Back leads from the topic to it.
// The result tells whether the manual opened, not whether the topic was found.
bool QtHelpViewer::showTopic(const std::string& helpFile, const std::string& page) {
    if (!showContents(helpFile)) return false;
    showPage(QString::fromStdString(page));  // a page the file lacks leaves the contents
    return true;
}

void QtHelpViewer::quit() {
    if (sub_) sub_->hide();
    if (window_) window_->hide();
    if (closed_) closed_();
}

// Returns false when there is no such page or no window yet. Asking for the page already on show
// succeeds without adding a history entry.
bool QtHelpViewer::showPage(const QString& id) {
    const int index = pageIndex(pages_, id);
    if (index < 0 || !window_) return false;
    if (position_ >= 0 && history_[position_] == index) return true;
    // Going somewhere new drops the pages ahead, as in a web browser: with history 0, 3, 5 and the
    // reader at 3, opening page 2 leaves 0, 3, 2.
    history_.erase(history_.begin() + position_ + 1, history_.end());
    history_ << index;
    position_ = int(history_.size()) - 1;
    display();
    return true;
}

// Only the position moves; the entries stay, which is what lets forward() return to them.
void QtHelpViewer::back() {
    if (position_ <= 0) return;
    --position_;
    display();
}

void QtHelpViewer::forward() {
    if (position_ + 1 >= history_.size()) return;
    ++position_;
    display();
}

// Goes through showPage(), so it is a step in the history like any other and Back returns to the
// page left.
void QtHelpViewer::contents() {
    if (!pages_.isEmpty()) showPage(pages_.first().id);
}

// Empty before anything has been shown, as the range check fails or value() yields a page without
// an id.
QString QtHelpViewer::currentPageId() const {
    if (position_ < 0 || position_ >= history_.size()) return {};
    return pages_.value(history_[position_]).id;
}

void QtHelpViewer::buildWindow() {
    window_ = std::make_unique<QWidget>();
    window_->setObjectName(QStringLiteral("helpWindow"));
    window_->setWindowTitle(QStringLiteral("Corvella - Help"));
    window_->resize(640, 560);

    auto* bar = new QFrame;
    bar->setObjectName(QStringLiteral("helpBar"));
    bar->setStyleSheet(QStringLiteral(
        "#helpBar { background: #1e5631; }"
        "#helpBar QPushButton { color: #ffffff; background: #2d7045; border: 1px solid #4d8f62;"
        "  border-radius: 3px; padding: 4px 12px; font-weight: bold; }"
        "#helpBar QPushButton:hover { background: #3a8354; }"
        "#helpBar QPushButton:pressed { background: #174426; }"
        "#helpBar QPushButton:disabled { color: #8fb59a; background: #25603a; border-color: #35714a; }"
        "#helpBar QLabel { color: #f3e7b5; font-family: 'Liberation Serif', 'Times New Roman', serif;"
        "  font-size: 13pt; font-style: italic; }"));
    auto* barLayout = new QHBoxLayout(bar);
    barLayout->setContentsMargins(8, 6, 12, 6);
    barLayout->setSpacing(6);
    contentsButton_ = new QPushButton(QStringLiteral("&Contents"));
    backButton_ = new QPushButton(QStringLiteral("&Back"));
    forwardButton_ = new QPushButton(QStringLiteral("&Forward"));
    contentsButton_->setObjectName(QStringLiteral("contentsButton"));
    backButton_->setObjectName(QStringLiteral("backButton"));
    forwardButton_->setObjectName(QStringLiteral("forwardButton"));
    // Reached by Tab, not by a click: the page keeps the focus after a click.
    for (QPushButton* b : {contentsButton_, backButton_, forwardButton_}) {
        b->setFocusPolicy(Qt::TabFocus);
        barLayout->addWidget(b);
    }
    barLayout->addStretch();
    barLayout->addWidget(new QLabel(QStringLiteral("Corvella Rules & Game Play")));

    browser_ = new QTextBrowser;
    browser_->setObjectName(QStringLiteral("helpBrowser"));
    browser_->setOpenLinks(false);
    browser_->setFrameShape(QFrame::NoFrame);
    browser_->document()->setDocumentMargin(16);
    browser_->document()->setDefaultStyleSheet(QString::fromUtf8(PageStyle));

    auto* layout = new QVBoxLayout(window_.get());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    layout->addWidget(browser_, 1);

    QObject::connect(contentsButton_, &QPushButton::clicked, this, [this] { contents(); });
    QObject::connect(backButton_, &QPushButton::clicked, this, [this] { back(); });
    QObject::connect(forwardButton_, &QPushButton::clicked, this, [this] { forward(); });
    QObject::connect(browser_, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) { followLink(url); });
    QObject::connect(new QShortcut(QKeySequence::Back, window_.get()), &QShortcut::activated, this,
                     [this] { back(); });
    QObject::connect(new QShortcut(QKeySequence::Forward, window_.get()), &QShortcut::activated, this,
                     [this] { forward(); });
    QObject::connect(new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Home), window_.get()), &QShortcut::activated,
                     this, [this] { contents(); });
    // Escape puts the help away, as the other windows of the display that can be closed.
    QObject::connect(new QShortcut(QKeySequence(Qt::Key_Escape), window_.get(), nullptr, nullptr,
                                   Qt::WidgetWithChildrenShortcut),
                     &QShortcut::activated, this, [this] { quit(); });
    announcer_ = new Announcer(window_.get());
}

void QtHelpViewer::display() {
    const int index = history_[position_];
    browser_->setHtml(renderHelpPage(pages_, index));
    if (announcer_) announcer_->say(pages_[index].title);  // a new page, heard
    contentsButton_->setEnabled(index != 0);
    backButton_->setEnabled(position_ > 0);
    forwardButton_->setEnabled(position_ + 1 < history_.size());
}

// Links with any other scheme are ignored, so a click cannot leave the manual. Full decoding
// undoes the encoding of pageLink(): "page:q%26a" asks for the page "q&a".
void QtHelpViewer::followLink(const QUrl& url) {
    if (url.scheme() == LinkScheme) showPage(url.path(QUrl::FullyDecoded));
}

}  // namespace corvella::qtui
