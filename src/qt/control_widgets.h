// Generic widgets for the control models that Qt has no ready match for.
#pragma once

#include <QFrame>
#include <QLabel>
#include <QWidget>
#include <functional>

#include "ui/controls.h"

class QToolButton;

namespace corvella::qtui {

QColor ToQColor(uint32_t bgr);
// Fonts are drawn `zoom` times their size, with the display.
QFont ToQFont(const ui::Font& f, double zoom = 1);
Qt::Alignment ToQAlign(ui::Align a);

// A 3D panel: bevel, fill and caption; the caption sits in a top strip when the
// panel holds other controls, centred otherwise.
class PanelWidget : public QWidget {
public:
    explicit PanelWidget(QWidget* parent) : QWidget(parent) {}
    ui::Panel* model = nullptr;
    bool container = false;
    double zoom = 1;

protected:
    void paintEvent(QPaintEvent*) override;
};

class SpinWidget : public QWidget {
public:
    SpinWidget(QWidget* parent, std::function<void(bool up)> press);
    void setHorizontal(bool h);

protected:
    void resizeEvent(QResizeEvent*) override;

private:
    QToolButton* up_;
    QToolButton* down_;
    bool horizontal_ = false;
};

class ImageWidget : public QWidget {
public:
    ImageWidget(QWidget* parent, std::function<void()> click) : QWidget(parent), click_(std::move(click)) {}
    void setPicture(const ui::Picture& p);
    void setZoom(double zoom);

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(class QMouseEvent*) override;

private:
    ui::Picture picture_;
    std::function<void()> click_;
    double zoom_ = 1;
};

// The first of the scrolling columns a grid of this width shows: the columns scroll so
// that the last one holding text stays in sight.
int FirstScrollColumn(const ui::Grid& g, int width);
// The same for rows: a grid taller than its control keeps its last row with text in sight.
int FirstScrollRow(const ui::Grid& g, int height);

class GridWidget : public QWidget {
public:
    explicit GridWidget(QWidget* parent) : QWidget(parent) {}
    ui::Grid* model = nullptr;
    double zoom = 1;

protected:
    void paintEvent(QPaintEvent*) override;
};

// A read-only text box: single or multi-line, aligned, with a sunken frame.
class TextBoxWidget : public QLabel {
public:
    explicit TextBoxWidget(QWidget* parent);
};

}  // namespace corvella::qtui
