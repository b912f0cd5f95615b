#pragma once

#include "ScorePanels/MarksBand.h"

#include "QuorvalenDesign/AccessibleControl.h"

#include <QAbstractButton>
#include <QColor>

#include <functional>
#include <optional>
#include <string>

namespace qv {

// A key of the notation palette: up to 34 points wide the square palette key face, wider
// the palette chip (that width × 34, rounded 8, accent when chosen, mid grey at rest); the
// label is drawn in ink on a chosen key and black at rest. The face is what takes clicks; a
// chosen key is spoken as selected. [main thread]
class MarkKey : public QAbstractButton, public AccessibleControl {
    Q_OBJECT

public:
    using Label = std::function<void(QPainter& painter, const QRectF& face, const QColor& colour)>;

    static constexpr double squareWidth = 34;
    static constexpr double chipWidth = 97;

    // `text` names the key's sign or words, for what reads it; the label draws it.
    MarkKey(double width, QString text, Label label, QWidget* parent = nullptr);

    void setChosen(bool chosen);
    QSize sizeHint() const override;

    QAccessible::Role accessibleRole() const override { return QAccessible::Button; }
    bool accessibleSelected() const override { return chosen_; }
    bool accessiblePressable() const override { return true; }
    void accessiblePress() override { click(); }

    // The music face's regular weight at `size`: the only face holding the repeat signs.
    static QFont signFont(double size);
    // A repeat sign at 17 points, and a count at 10 points bold after it.
    static Label repeatSign(const QString& sign, std::optional<std::int64_t> count);
    // The ending's label in a 26 × 18 box under a small volta bracket.
    static Label ending(const QString& label);
    static Label sign(MarksBand::Sign sign, double size);
    // Words on one line, shrinking down to 0.7 of their size when the key is too narrow.
    static Label words(const QString& text);
    // The section colour's dot and the label's display name, shrinking like the words.
    static Label rehearsal(const std::string& label);

protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& position) const override;

private:
    QPainterPath face() const;

    double width_;
    Label label_;
    bool chosen_ = false;
};

} // namespace qv
