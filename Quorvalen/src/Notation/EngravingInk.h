#pragma once

#include "QuorvalenDesign/HardwareColor.h"

#include "QuorvalenModels/Engraving/MarkColour.h"

#include <QColor>

namespace qv {

/// The eight colours of the notation: one set for the screen, one for print (PDF pages
/// and library thumbnails). [main thread]
struct EngravingInk {
    QColor primary;
    QColor accent;
    QColor accentLight;
    QColor faint;
    QColor alert;
    QColor strings;
    QColor plate;
    QColor paper;

    static const EngravingInk& screen();
    static const EngravingInk& print();
    /// A colour that a surface chose for marks of its own.
    static QColor colour(const MarkColour& mark);
};

} // namespace qv
