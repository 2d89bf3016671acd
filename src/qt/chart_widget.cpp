#include "qt/chart_widget.h"

#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QPainter>
#include <cmath>

#include "qt/chart_surface.h"
#include "qt/control_widgets.h"
#include "qt/modules.h"


namespace corvella::qtui {

namespace {

// Beside the executable (a build's program folder, the tests), else where an install puts
// it; loaded at the first chart and kept for the rest of the run.
Module& module() {
    static Module m(QCoreApplication::applicationDirPath(), kChartModuleName, kChartModuleEntry, "chart");
    return m;
}

MakeChartSurface loadModule() { return reinterpret_cast<MakeChartSurface>(module().load()); }

QAccessibleInterface* chartRole(const QString&, QObject* o) {
    auto* w = qobject_cast<QWidget*>(o);
    return w && dynamic_cast<ChartWidget*>(w) ? new QAccessibleWidget(w, QAccessible::Chart) : nullptr;
}

}  // namespace

// A Tab stop, so a screen reader reads its figures (its description) there.
ChartWidget::ChartWidget(QWidget* parent) : QWidget(parent) {
    static const bool installed = (QAccessible::installFactory(chartRole), true);
    (void)installed;
    setFocusPolicy(Qt::TabFocus);
}

// Deleted here, before the QWidget base deletes its children: the surface deletes its own view,
// which is also a child of this widget.
ChartWidget::~ChartWidget() { delete surface_; }

bool ChartWidget::moduleLoaded() { return module().loaded(); }

QString ChartWidget::moduleError() { return QString::fromStdString(module().error()); }

QString ChartWidget::describe(const ui::Chart& model) {
    if (model.empty()) return QString::fromStdString(model.emptyText);
    QStringList parts;
    for (const ui::ChartSeries& s : model.series) {
        QStringList values;
        for (size_t i = 0; i < s.values.size(); ++i) {
            if (std::isnan(s.values[i])) continue;
            const QString v = QString::number(s.values[i]);
            const bool named = model.style == ui::Chart::Style::Bars && i < model.categories.size();
            values << (named ? QString::fromStdString(model.categories[i]) + " " + v : v);
        }
        // A reference series is said once, by its first figure that is not NaN: 5, 5, 5 becomes
        // "5".
        if (s.reference && !values.isEmpty()) values = QStringList{values.front()};
        parts << QString::fromStdString(s.name) + ": " + values.join(", ");
    }
    return parts.join("; ");
}

void ChartWidget::show(const ui::Chart& model, double zoom) {
    font_ = ToQFont(model.font, zoom);
    QString text;
    if (model.empty()) {
        text = QString::fromStdString(model.emptyText);
    } else if (!surface_) {
        if (MakeChartSurface make = loadModule()) {
            surface_ = make(this);
            surface_->widget()->setGeometry(rect());
            surface_->widget()->show();
        } else {
            // surface_ stays null here, so the next model with figures calls load() again.
            text = "The chart cannot be drawn. " + moduleError();
        }
    }
    if (surface_) {
        surface_->widget()->setVisible(text.isEmpty());
        if (text.isEmpty()) surface_->draw(model, font_);
    }
    if (text != text_) {
        text_ = text;
        update();
    }
}

// No layout holds the surface, so it follows the widget's size by hand.
void ChartWidget::resizeEvent(QResizeEvent*) {
    if (surface_) surface_->widget()->setGeometry(rect());
}

void ChartWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), QColor(255, 255, 255));
    p.setPen(QColor(160, 160, 160));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    if (text_.isEmpty()) return;
    p.setPen(QColor(80, 80, 80));
    p.setFont(font_);
    p.drawText(rect().adjusted(8, 4, -8, -4), Qt::AlignCenter | Qt::TextWordWrap, text_);
}

}  // namespace corvella::qtui
