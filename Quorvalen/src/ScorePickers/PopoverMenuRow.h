#pragma once

#include "ScorePickers/PickerPopover.h"
#include "ScoreWidgets/PaletteMenuRow.h"

#include <functional>
#include <optional>

namespace qv {

// A palette row that opens a picker in a popover, with the face of every palette row
// (`PaletteMenuRow::paintFace`), 202 × 28 points. The glyph is lit while the row is active
// (something is set) or its popover is open. The value shown is the value spoken, unless
// the row says more with `setSpokenValue` after `setRow`. [main thread]
class PopoverMenuRow : public PopoverButton {
    Q_OBJECT

public:
    using Glyph = PaletteMenuRow::Glyph;
    static constexpr double rowWidth = PaletteMenuRow::rowWidth;
    static constexpr double rowHeight = PaletteMenuRow::rowHeight;

    PopoverMenuRow(Side side, QString title, Glyph glyph, QWidget* parent = nullptr);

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
