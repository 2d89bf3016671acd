// The zoom of the display: the screens keep their logical sizes and the whole display is
// drawn larger, in steps of 1/8, to fill a large monitor. The player's choice is kept in
// our settings (core/settings.h).
#pragma once

#include <QRect>
#include <QSize>

#include "core/settings.h"

namespace corvella::qtui {

using corvella::ZoomStep;

// The largest zoom, in steps of 1/8 from 1, at which `logical` fits `room`; 1 when even that
// does not fit.
double FitZoom(QSize logical, QSize room);

// A model rectangle in widget pixels: its edges are scaled, so neighbouring controls stay
// neighbours without gaps or overlaps.
QRect Zoomed(int left, int top, int width, int height, double zoom);
inline int Zoomed(int length, double zoom) { return int(length * zoom + 0.5); }
// Back to the model's pixels: rounded, so a zoomed length reads as the length it was
// (a grid 125 high at 1.25 is 156 pixels, which is 125 again, not 124).
inline int Unzoomed(int pixels, double zoom) { return int(pixels / zoom + 0.5); }

}  // namespace corvella::qtui
