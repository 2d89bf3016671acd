// What the chart module (src/qt/charts, a library of its own loaded at the first chart)
// offers the front end: a widget that draws a chart model. The charting library is not
// loaded with the program: most of its runs never show a chart.
#pragma once

#include <QFont>
#include <QWidget>

#include "ui/controls.h"

namespace corvella::qtui {

class ChartSurface {
public:
    virtual ~ChartSurface() = default;
    virtual QWidget* widget() = 0;
    // Draws the model's figures in `font` (the display's zoom is in its size).
    virtual void draw(const ui::Chart& model, const QFont& font) = 0;
};

// The module's one entry point: a surface made as a child of `parent`.
using MakeChartSurface = ChartSurface* (*)(QWidget* parent);
inline constexpr const char* kChartModuleEntry = "corvella_make_chart_surface";
inline constexpr const char* kChartModuleName = "libcorvella_charts.so";

}  // namespace corvella::qtui
