// The chart module: a chart model drawn with Qt Charts. Built as a library of its own and
// loaded at the first chart (qt/chart_widget.cpp), so a run that shows none never loads
// the charting library.
#include <QChart>
#include <QChartView>
#include <QGraphicsLayout>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QLegendMarker>
#include <QLineSeries>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

#include "qt/chart_surface.h"
#include "qt/module_api.h"

namespace corvella::qtui {

namespace {

// Colours come with red in the low byte: 0xFF8000 gives red 0, green 128, blue 255. NoColor gives
// the caller's fallback.
QColor colourOf(uint32_t bgr, QColor otherwise) {
    if (bgr == ui::NoColor) return otherwise;
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

// Whole numbers on the value axis, from 0 or the lowest figure to a little over the highest.
QValueAxis* valueAxis(double low, double high, const QFont& font) {
    auto* axis = new QValueAxis;
    low = std::min(0.0, low);
    // Equal ends would leave the axis with no height: all-zero figures give 0 to 1, which the 5%
    // headroom makes 1.05 before applyNiceNumbers() rounds the ends.
    if (high <= low) high = low + 1;
    axis->setRange(low, high + (high - low) * 0.05);
    axis->applyNiceNumbers();
    axis->setLabelFormat("%d");
    axis->setLabelsFont(font);
    axis->setTruncateLabels(false);
    return axis;
}

// As the model compares them, but a NaN (a break in a line) equals a NaN.
bool sameSeries(const std::vector<ui::ChartSeries>& a, const std::vector<ui::ChartSeries>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        const ui::ChartSeries &x = a[i], &y = b[i];
        if (x.name != y.name || x.color != y.color || x.reference != y.reference || x.values.size() != y.values.size())
            return false;
        // NaN != NaN is true, so without the second test a line with a break would never match its
        // copy and would be rebuilt at each draw.
        for (size_t k = 0; k < x.values.size(); ++k)
            if (x.values[k] != y.values[k] && !(std::isnan(x.values[k]) && std::isnan(y.values[k]))) return false;
    }
    return true;
}

// Keeps one QChartView for its whole life and builds a fresh QChart for each draw that gets past
// the comparison in draw(); an old chart is not updated in place.
class Surface : public ChartSurface {
public:
    explicit Surface(QWidget* parent) : view_(new QChartView(parent)) {
        view_->setRenderHint(QPainter::Antialiasing);
        view_->setFrameShape(QFrame::NoFrame);
        // A picture to look at, as the cards are: the keyboard passes it by.
        view_->setFocusPolicy(Qt::NoFocus);
        view_->viewport()->setFocusPolicy(Qt::NoFocus);
    }
    // The view is also a child of the parent given at construction, so this must run before that
    // parent deletes its children.
    ~Surface() override { delete view_; }
    QWidget* widget() override { return view_; }

    void draw(const ui::Chart& m, const QFont& font) override {
        // drawn_ is tested first because last_.style holds no value until the first draw.
        if (drawn_ && m.style == last_.style && sameSeries(m.series, last_.series) && m.categories == last_.categories &&
            m.title == last_.title && font == font_)
            return;
        drawn_ = true;
        // Copies, so that the next call can compare against them even if the caller has changed
        // its model in place.
        last_.style = m.style;
        last_.series = m.series;
        last_.categories = m.categories;
        last_.title = m.title;
        font_ = font;
        auto* chart = new QChart;
        chart->setAnimationOptions(QChart::NoAnimation);
        chart->setBackgroundRoundness(0);
        chart->setMargins(QMargins(2, 2, 2, 2));
        chart->layout()->setContentsMargins(0, 0, 0, 0);
        QFont titleFont = font;
        titleFont.setBold(true);
        chart->setTitleFont(titleFont);
        chart->setTitle(QString::fromStdString(m.title));
        chart->legend()->setFont(font);
        chart->legend()->setAlignment(Qt::AlignBottom);
        if (m.style == ui::Chart::Style::Bars) bars(*chart, m, font);
        else lines(*chart, m, font);
        // setChart() gives the view ownership of the new chart and leaves the old one to the
        // caller, so it is deleted here, after the swap, and its series and axes go with it. On
        // the first draw it is the empty chart QChartView makes for itself.
        QChart* old = view_->chart();
        view_->setChart(chart);
        delete old;
    }

private:
    void bars(QChart& chart, const ui::Chart& m, const QFont& font) {
        auto* series = new QBarSeries;
        double high = 0;
        for (const ui::ChartSeries& s : m.series) {
            auto* set = new QBarSet(QString::fromStdString(s.name));
            for (double v : s.values) {
                *set << v;
                high = std::max(high, v);
            }
            set->setColor(colourOf(s.color, QColor(90, 90, 90)));
            set->setBorderColor(set->color().darker(130));
            series->append(set);
        }
        chart.addSeries(series);
        auto* x = new QBarCategoryAxis;
        for (const std::string& c : m.categories) x->append(QString::fromStdString(c));
        x->setLabelsFont(font);
        x->setTruncateLabels(false);
        chart.addAxis(x, Qt::AlignBottom);
        series->attachAxis(x);
        QValueAxis* y = valueAxis(0, high, font);
        y->setTickType(QValueAxis::TicksDynamic);
        // At most five whole-number steps, ending on a tick: a highest bar of 23 gives an interval
        // of 5 and a top of 25; with no bar above 0 both are 1. The range set here replaces the
        // one from valueAxis().
        y->setTickInterval(std::max(1.0, std::ceil(high / 5)));
        y->setTickAnchor(0);
        y->setRange(0, std::max(1.0, std::ceil(high / y->tickInterval()) * y->tickInterval()));
        chart.addAxis(y, Qt::AlignLeft);
        series->attachAxis(y);
    }

    void lines(QChart& chart, const ui::Chart& m, const QFont& font) {
        size_t steps = 0;
        double low = 0, high = 0;
        for (const ui::ChartSeries& s : m.series) {
            steps = std::max(steps, s.values.size());
            for (double v : s.values)
                if (!std::isnan(v)) low = std::min(low, v), high = std::max(high, v);
        }
        QAbstractAxis* x = xAxis(m, steps, font);
        QValueAxis* y = valueAxis(low, high, font);
        chart.addAxis(x, Qt::AlignBottom);
        chart.addAxis(y, Qt::AlignLeft);
        // Up to 30 steps the figures get dots; from 31 on only the line is drawn.
        const bool points = steps <= 30;
        for (const ui::ChartSeries& s : m.series) {
            // A NaN breaks the line: each stretch is a series of its own, the first in the legend.
            bool first = true;
            QLineSeries* line = nullptr;
            // Runs one past the end, so that the last stretch is closed by the same branch as a
            // break. 4, 6, NaN, 5 makes two series, one at x 1 to 2 and one at x 4; the second's
            // legend marker is hidden.
            for (size_t i = 0; i <= s.values.size(); ++i) {
                const bool gap = i == s.values.size() || std::isnan(s.values[i]);
                if (gap) {
                    if (line) {
                        // attachAxis() and the legend markers need the series in the chart
                        // already, so addSeries() comes first.
                        chart.addSeries(line);
                        line->attachAxis(x);
                        line->attachAxis(y);
                        if (!first)
                            for (QLegendMarker* marker : chart.legend()->markers(line)) marker->setVisible(false);
                        first = false;
                        line = nullptr;
                    }
                    continue;
                }
                if (!line) {
                    line = new QLineSeries;
                    line->setName(QString::fromStdString(s.name));
                    QPen pen(colourOf(s.color, QColor(90, 90, 90)), s.reference ? 1.5 : 2.2);
                    if (s.reference) pen.setStyle(Qt::DashLine);
                    line->setPen(pen);
                    line->setPointsVisible(points && !s.reference);
                }
                line->append(double(i + 1), s.values[i]);
            }
        }
    }

    QAbstractAxis* xAxis(const ui::Chart& m, size_t steps, const QFont& font) {
        // The figure at index i stands at x = i + 1, so half a step is left free at both ends: 8
        // steps give 0.5 to 8.5, and none gives 0.5 to 1.5.
        const double from = 0.5, to = double(std::max<size_t>(steps, 1)) + 0.5;
        if (m.categories.empty()) {
            auto* axis = new QValueAxis;
            axis->setRange(from, to);
            axis->setLabelFormat("%d");
            axis->setLabelsFont(font);
            return axis;
        }
        // Named steps, thinned so that their names do not run into each other.
        size_t named = 0;
        for (const std::string& c : m.categories) named += !c.empty();
        // Rounds up so that at most 12 names remain: 12 are all kept, 13 keep every second (7), 30
        // every third (10).
        const size_t every = std::max<size_t>(1, (named + 11) / 12);
        auto* axis = new QCategoryAxis;
        axis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
        size_t seen = 0;
        for (size_t i = 0; i < m.categories.size(); ++i) {
            // An empty name ends the test before seen is raised, so the thinning counts names, not
            // steps.
            if (m.categories[i].empty() || seen++ % every != 0) continue;
            axis->append(QString::fromStdString(m.categories[i]), double(i + 1));
        }
        axis->setRange(from, to);
        axis->setLabelsFont(font);
        axis->setTruncateLabels(false);
        axis->setGridLineVisible(false);
        if (!m.xTitle.empty()) {
            axis->setTitleText(QString::fromStdString(m.xTitle));
            axis->setTitleFont(font);
        }
        return axis;
    }

    QChartView* view_;
    bool drawn_ = false;
    struct {
        ui::Chart::Style style;
        std::vector<ui::ChartSeries> series;
        std::vector<std::string> categories;
        std::string title;
    } last_;
    QFont font_;
};

}  // namespace

}  // namespace corvella::qtui

CORVELLA_MODULE_INTERFACE()

extern "C" Q_DECL_EXPORT corvella::qtui::ChartSurface* corvella_make_chart_surface(QWidget* parent) {
    return new corvella::qtui::Surface(parent);
}
