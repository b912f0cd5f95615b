/*
 * Reports fixed metrics to a QPainter, so an engine that records drawing calls sees the same size
 * and resolution on each run. The metrics come from the two constructor values or from constants.
 */
#pragma once

#include <QPaintDevice>
#include <QSize>

namespace qv::test {

/// A paint device of a fixed size and resolution for engines that record instead of
/// drawing pixels.
class FixedSizePaintDevice : public QPaintDevice {
public:
    FixedSizePaintDevice(QSize size, int dotsPerInch) : size_(size), dotsPerInch_(dotsPerInch) {}

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
            return size_.width();
        case PdmHeight:
            return size_.height();
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return dotsPerInch_;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            // Qt expects this ratio as a fixed-point integer, so the bare scale factor stands for
            // 1.0 and agrees with the plain ratio above.
            return static_cast<int>(devicePixelRatioFScale());
        case PdmDepth:
            return 32;
        case PdmNumColors:
            return 0x7fffffff;
        default:
            return 0;
        }
    }

private:
    QSize size_;
    int dotsPerInch_;
};

} // namespace qv::test
