/*
 * Gives each knob widget its usage hint as accessible description.
 */
#include "QuorvalenDesign/KnobControl.h"

#include "QuorvalenDesign/DesignText.h"

namespace qv {

KnobControl::KnobControl(QWidget* parent) : QWidget(parent)
{
    setAccessibleDescription(DesignText::text("a11y.knob.hint"));
}

} // namespace qv
