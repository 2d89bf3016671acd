// The view of a chart control: loads the chart module the first time it has figures to
// draw, and says in words what it cannot draw (no figures yet, or no module).
#pragma once

#include <QString>
#include <QWidget>

#include "ui/controls.h"

namespace corvella::qtui {

class ChartSurface;

class ChartWidget : public QWidget {
public:
    explicit ChartWidget(QWidget* parent);
    ~ChartWidget() override;
    void show(const ui::Chart& model, double zoom);
    // Whether the charting library has been loaded in this run (for the tests of start-up).
    static bool moduleLoaded();
    // Where the module was looked for and why it failed; "" once loaded.
    static QString moduleError();
    // The figures as a screen reader says them.
    static QString describe(const ui::Chart& model);

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;

private:
    ChartSurface* surface_ = nullptr;
    QString text_;  // shown in place of a chart
    QFont font_;
};

}  // namespace corvella::qtui
