#pragma once

#include "QuorvalenDesign/AccessibleControl.h"

#include <QPushButton>

namespace qv {

// A button of the chord chooser as assistive technology meets it: a button that says
// whether it is the chosen beat, tonic or root, and, for a beat, which chord starts there.
// [main thread]
class ChordChooserButton : public QPushButton, public AccessibleControl {
    Q_OBJECT

public:
    ChordChooserButton(const QString& text, bool selected, QWidget* parent);

    bool isSelected() const { return selected_; }
    void setSpokenValue(const QString& value) { spokenValue_ = value; }

    QAccessible::Role accessibleRole() const override { return QAccessible::Button; }
    QString accessibleValue() const override { return spokenValue_; }
    bool accessibleSelected() const override { return selected_; }
    bool accessiblePressable() const override { return isEnabled(); }
    void accessiblePress() override { click(); }

private:
    bool selected_;
    QString spokenValue_;
};

} // namespace qv
