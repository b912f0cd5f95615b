#pragma once

#include "QuorvalenDesign/AccessibleControl.h"

#include <QAbstractButton>
#include <QFrame>
#include <QPointer>

#include <functional>

namespace qv {

// The value a picker shows and edits: read each time it draws, written by a choice.
template <typename Value> struct PickerBinding {
    std::function<Value()> get;
    std::function<void(const Value&)> set;
};

// A button that opens its choices in a popup beside it. The popup closes on a choice
// (the subclass calls `dismiss`) or on a click outside it. A disabled button takes no
// clicks and paints itself at 0.6 opacity. Assistive technologies hear it as a button whose
// value is what it has chosen. [main thread]
class PopoverButton : public QAbstractButton, public AccessibleControl {
    Q_OBJECT

public:
    enum class Side { below, above, trailing };
    static constexpr double disabledOpacity = 0.6;

    explicit PopoverButton(Side side, QWidget* parent = nullptr);
    ~PopoverButton() override;

    bool isShowing() const { return popover_ != nullptr; }
    QFrame* popover() const { return popover_; }
    void openPopover();
    void dismiss();
    double shownOpacity() const { return isEnabled() ? 1.0 : disabledOpacity; }

    QAccessible::Role accessibleRole() const override { return QAccessible::Button; }
    QString accessibleValue() const override { return spokenValue_; }
    bool accessiblePressable() const override { return isEnabled(); }
    void accessiblePress() override { click(); }

signals:
    void popoverClosed();

protected:
    // The popup's content, made anew each time it opens.
    virtual QWidget* makeChoices() = 0;
    // What assistive technologies hear as the button's value; a change is told to them.
    void setSpokenValue(QString value);

private:
    Side side_;
    QString spokenValue_;
    QPointer<QFrame> popover_;
};

} // namespace qv
