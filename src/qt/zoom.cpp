#include "qt/zoom.h"

#include "qt/settings.h"

#include <cmath>

namespace corvella::qtui {

namespace {
// Far beyond any monitor; a larger factor in the file is damage, not a choice.
constexpr double MaxZoom = 8;
}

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
    const int x1 = int(std::lround((double(left) + width) * zoom)), y1 = int(std::lround((double(top) + height) * zoom));
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

double ReadZoomSetting(const QString& path) {
    const QString text = ReadSetting(path, "zoom");
    bool ok = false;
    const double zoom = text.toDouble(&ok);
    if (!ok || !std::isfinite(zoom) || zoom < 1 || zoom > MaxZoom) return 0;
    const double steps = zoom / ZoomStep;
    if (std::abs(steps - std::round(steps)) > 1e-9) return 0;
    return zoom;
}

bool WriteZoomSetting(const QString& path, double zoom) {
    return WriteSetting(path, "zoom", zoom > 0 ? QString::number(zoom, 'g', 6) : QString("fit"));
}

}  // namespace corvella::qtui
