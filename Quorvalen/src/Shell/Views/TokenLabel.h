#pragma once

#include <QLabel>

namespace qv {

struct BrandColor;

// A plain-text label in a design colour token that follows the appearance: its
// colour is taken again whenever the colour scheme changes, and whenever the label
// joins a parent or is shown, so that a label placed in a section forced into one
// scheme takes that section's colour.
// [main thread]
class TokenLabel : public QLabel {
    Q_OBJECT

public:
    TokenLabel(const QString& text, const QFont& font, const BrandColor& color, QWidget* parent = nullptr);
    // Draws the token's colour with its alpha multiplied by `opacity`.
    void setOpacity(double opacity);
    // Keeps the text on one line and, when the room is narrower than the text, ends it with an
    // ellipsis instead of cutting it or widening the layout. The full text stays the label's text,
    // so it is still what is spoken.
    void setElided(bool elided);
    // The text as drawn in the label's present width.
    QString shownText() const;

    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const BrandColor& color_;
    bool elided_ = false;
};

} // namespace qv
