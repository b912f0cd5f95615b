/*
 * Gives a bare widget the accessible name that screen readers announce.
 */
#include "QuorvalenDesign/SpokenElement.h"

namespace qv {

SpokenElement::SpokenElement(const QString& name, QWidget* parent) : QWidget(parent)
{
    setAccessibleName(name);
}

} // namespace qv
