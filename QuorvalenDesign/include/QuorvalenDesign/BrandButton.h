#pragma once

#include "QuorvalenDesign/AccessibleControl.h"

#include <QAbstractButton>
#include <QFont>

#include <optional>
#include <string>

namespace qv {

// The three looks of a text button: the one main action, an outlined button, a
// bare text button.
enum class BrandButtonKind { primary, secondary, quiet };

// A text button in one of the three kinds: 12 pt medium text (or the font it is
// given), at least 28 pt high, its whole rounded rectangle clickable, optionally led by a symbol of the
// text's size in the text's colour. Drawn at 0.75 while pressed and at 0.4 when
// disabled (disabled wins). [main thread]
class BrandButton : public QAbstractButton, public AccessibleControl {
    Q_OBJECT
public:
    BrandButton(BrandButtonKind kind, const QString& text, QWidget* parent = nullptr);
    BrandButtonKind kind() const { return kind_; }
    // Relabels the button. A screen reader hears the new text too (Play turning into Stop,
    // a count added to the label), unless the owner gave the button a name of its own.
    void setText(const QString& text);
    // The symbol drawn before the text; empty: none.
    void setSymbol(const std::string& name);
    const std::string& symbol() const { return symbol_; }
    // The face's font, the control style's by default; the symbol takes its size.
    void setLabelFont(const QFont& font);
    QFont labelFont() const;
    // Room of the label's own around the symbol and text, on every side, inside the kind's
    // padding; and the space between the symbol and the text (6 by default).
    void setLabelSpacing(double padding, double symbolSpacing);
    // The opacity the button is drawn at now.
    double drawnOpacity() const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

    // What a screen reader hears as the button's value (the key or the style a menu button
    // shows); none by default.
    void setSpokenValue(const QString& value) { spokenValue_ = value; }

    QAccessible::Role accessibleRole() const override { return QAccessible::Button; }
    QString accessibleValue() const override { return spokenValue_; }
    bool accessiblePressable() const override { return true; }
    void accessiblePress() override { click(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The symbol's side: the face's text size.
    double symbolSide() const;
    // The symbol and the space after it; 0 without a symbol.
    double symbolWidth() const;

    BrandButtonKind kind_;
    std::string symbol_;
    std::optional<QFont> labelFont_;
    double labelPadding_ = 0;
    double symbolSpacing_ = 6;
    QString spokenValue_;
};

// A fixed-size choice tile: a small caption above a title, both music texts. The
// chosen state is the owner's; a click emits `clicked`. Spoken as
// "caption, title" (or the title alone), selected while chosen. [main thread]
class BrandChip : public QAbstractButton, public AccessibleControl {
    Q_OBJECT
public:
    BrandChip(const QString& caption, const QString& title, bool isChosen, double width, double height,
              QWidget* parent = nullptr);
    void setChosen(bool isChosen);
    bool isChosen() const { return isChosen_; }
    QSize sizeHint() const override;

    QAccessible::Role accessibleRole() const override { return QAccessible::Button; }
    bool accessibleSelected() const override { return isChosen_; }
    bool accessiblePressable() const override { return true; }
    void accessiblePress() override { click(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString caption_;
    bool isChosen_;
};

} // namespace qv
