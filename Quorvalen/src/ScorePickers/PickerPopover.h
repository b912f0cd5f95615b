#pragma once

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
// clicks and paints itself at 0.6 opacity. [main thread]
class PopoverButton : public QAbstractButton {
    Q_OBJECT

public:
    enum class Side { below, trailing };
    static constexpr double disabledOpacity = 0.6;

    explicit PopoverButton(Side side, QWidget* parent = nullptr);
    ~PopoverButton() override;

    bool isShowing() const { return popover_ != nullptr; }
    QFrame* popover() const { return popover_; }
    void openPopover();
    void dismiss();
    double shownOpacity() const { return isEnabled() ? 1.0 : disabledOpacity; }

signals:
    void popoverClosed();

protected:
    // The popup's content, made anew each time it opens.
    virtual QWidget* makeChoices() = 0;

private:
    Side side_;
    QPointer<QFrame> popover_;
};

} // namespace qv
