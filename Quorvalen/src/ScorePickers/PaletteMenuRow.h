#pragma once

#include "ScorePickers/PickerPopover.h"

#include <functional>
#include <optional>

namespace qv {

// A palette row that opens a picker: a 22-point glyph in the row's colour, the title, the
// current value when there is one and a chevron, 202 × 28 points. The glyph is lit while
// the row is active (something is set). [main thread]
class PaletteMenuRow : public PopoverButton {
    Q_OBJECT

public:
    using Glyph = std::function<void(QPainter& painter, const QRectF& box, const QColor& colour)>;
    static constexpr double rowWidth = 202;
    static constexpr double rowHeight = 28;

    PaletteMenuRow(Side side, QString title, Glyph glyph, QWidget* parent = nullptr);

    void setRow(std::optional<QString> value, bool active);
    void setGlyph(Glyph glyph);
    void setTitle(QString title);
    const QString& title() const { return title_; }
    const std::optional<QString>& value() const { return value_; }
    bool isActive() const { return active_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString title_;
    Glyph glyph_;
    std::optional<QString> value_;
    bool active_ = false;
};

} // namespace qv
