#pragma once

#include "QuorvalenDesign/AccessibleControl.h"

#include <QAbstractButton>

#include <functional>
#include <optional>

namespace qv {

// The face of a palette button that opens a list: a glyph, a title, the current value and
// a down chevron on a rounded well, 202 × 28 points. The glyph is painted in the accent
// colour while a non-neutral choice is set. A disabled row stays on screen, faded to 0.6,
// and takes no clicks. Assistive technologies hear the title as its name and the value as
// its value. [main thread]
class PaletteMenuRow : public QAbstractButton, public AccessibleControl {
    Q_OBJECT

public:
    using Glyph = std::function<void(QPainter& painter, const QRectF& box, const QColor& color)>;

    static constexpr int rowWidth = 202;
    static constexpr int rowHeight = 28;
    static constexpr double disabledOpacity = 0.6;

    PaletteMenuRow(QString title, Glyph glyph, QWidget* parent = nullptr);

    void setValue(std::optional<QString> value, bool active);
    const std::optional<QString>& value() const { return value_; }
    bool isActive() const { return active_; }
    void setGlyph(Glyph glyph);
    QSize sizeHint() const override;

    QAccessible::Role accessibleRole() const override { return QAccessible::Button; }
    QString accessibleValue() const override { return spokenValue_; }
    bool accessiblePressable() const override { return isEnabled(); }
    void accessiblePress() override { click(); }

    // Paints a palette row's face over all of `widget`: the rows that open a list and those
    // that open a popover look alike. `lit` tints the glyph in the accent colour.
    static void paintFace(QPainter& painter, const QWidget& widget, const QString& title, const Glyph& glyph,
                          const std::optional<QString>& value, bool lit);

protected:
    // What assistive technologies hear as the value when it says more than the shown one;
    // `setValue` resets it to the shown value.
    void setSpokenValue(QString value);
    void paintEvent(QPaintEvent* event) override;

private:
    QString title_;
    Glyph glyph_;
    std::optional<QString> value_;
    bool active_ = false;
    QString spokenValue_;
};

} // namespace qv
