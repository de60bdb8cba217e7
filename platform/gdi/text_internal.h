// Text internals shared by fonts.cpp and text.cpp.
#pragma once

#include "platform/gdi/gdi_internal.h"

#include <pango/pango.h>
#include <string>

namespace qplat {

PangoContext* TextContext(bool rightToLeft);
const FontObject* DcFont(const DeviceContext* dc);

struct FontMetricsPx {
    int ascent = 0;
    int descent = 0;
    int averageWidth = 1;
    double emPixels = 0;
};
FontMetricsPx MetricsOf(const FontObject* font);

}  // namespace qplat
