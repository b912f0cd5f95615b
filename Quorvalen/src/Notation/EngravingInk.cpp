/*
 * Each palette is built once, on its first request, and shared by reference for the rest of the
 * program, while a mark's own colour is converted afresh on each call.
 */
#include "Notation/EngravingInk.h"

#include "QuorvalenDesign/HardwareColor.h"

namespace qv {

const EngravingInk& EngravingInk::screen()
{
    // Filled by position, so the order must match the struct's fields; swapped entries would still
    // compile, since every field is a QColor.
    static const EngravingInk ink{grey(0.08),
                                  srgb(0.62, 0.42, 0.02),
                                  srgb(0.75, 0.55, 0.1),
                                  grey(0.42),
                                  HardwareColor::red(),
                                  grey(0.55),
                                  grey(0.96),
                                  grey(0.96)};
    return ink;
}

const EngravingInk& EngravingInk::print()
{
    static const EngravingInk ink{Qt::black,  grey(0.3), grey(0.45), grey(0.4), srgb(0.62, 0.08, 0.08),
                                  grey(0.55), Qt::white, Qt::white};
    return ink;
}

QColor EngravingInk::colour(const MarkColour& mark)
{
    return QColor::fromRgbF(static_cast<float>(mark.red), static_cast<float>(mark.green),
                            static_cast<float>(mark.blue), static_cast<float>(mark.alpha));
}

} // namespace qv
