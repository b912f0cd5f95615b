#include "BackingEditor/ChordChooserButton.h"

namespace qv {

ChordChooserButton::ChordChooserButton(const QString& text, bool selected, QWidget* parent)
    : QPushButton(text, parent), selected_(selected)
{
}

} // namespace qv
