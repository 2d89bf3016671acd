/*
 * Finds the largest stepped zoom that fits a given room, and scales model rectangles to widget
 * pixels.
 */
#include "qt/zoom.h"

#include <cmath>

namespace corvella::qtui {

double FitZoom(QSize logical, QSize room) {
    if (logical.isEmpty()) return 1;
    double zoom = 1;
    while (zoom + ZoomStep <= MaxZoom && std::floor(logical.width() * (zoom + ZoomStep)) <= room.width() &&
           std::floor(logical.height() * (zoom + ZoomStep)) <= room.height())
        zoom += ZoomStep;
    return zoom;
}

QRect Zoomed(int left, int top, int width, int height, double zoom) {
    const int x0 = int(std::lround(left * zoom)), y0 = int(std::lround(top * zoom));
    // The far edge is rounded, not the width: at 1.25, left 1 and width 1 end at 3, where a
    // neighbour at left 2 begins.
    const int x1 = int(std::lround((double(left) + width) * zoom)), y1 = int(std::lround((double(top) + height) * zoom));
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

}  // namespace corvella::qtui
