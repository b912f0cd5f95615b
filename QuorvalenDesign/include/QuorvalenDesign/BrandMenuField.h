#pragma once

#include "QuorvalenDesign/AccessibleControl.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class QFrame;

namespace qv {

// A labelled field that shows the current value of a setting and opens a popover
// of choices under itself when clicked. The owner builds the popover's content
// from a `close` action, which a choice calls to close it. The field only opens
// the popover; a choice or a click outside closes it.
//
// [main thread]
class BrandMenuField : public QWidget, public AccessibleControl {
    Q_OBJECT
public:
    using ContentBuilder = std::function<QWidget*(std::function<void()> close)>;

    // Without `width` the field takes the width it is offered.
    BrandMenuField(const QString& label, const QString& value, std::optional<double> width,
                   std::optional<QString> spokenValue, std::optional<QString> hint, ContentBuilder content,
                   QWidget* parent = nullptr);

    void setValue(const QString& value, std::optional<QString> spokenValue = std::nullopt);
    bool isOpen() const { return isOpen_; }
    // Opens the popover, as a click on the field does.
    void open();
    // The field's rectangle below its label.
    QRectF fieldRect() const;
    // Where the value is drawn, one line that shrinks to 0.9 before it is cut.
    QRectF valueRect() const;
    QWidget* popover() const;
    QSize sizeHint() const override;

    QAccessible::Role accessibleRole() const override { return QAccessible::ComboBox; }
    QString accessibleValue() const override { return spokenValue_.value_or(value_); }
    bool accessiblePressable() const override { return true; }
    void accessiblePress() override { open(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void close();

    QString label_;
    QString value_;
    std::optional<double> width_;
    std::optional<QString> spokenValue_;
    ContentBuilder content_;
    bool isOpen_ = false;
    QPointer<QFrame> popover_;
};

} // namespace qv
