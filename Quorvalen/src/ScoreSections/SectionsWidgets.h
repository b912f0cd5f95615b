#pragma once

#include "QuorvalenDesign/AccessibleControl.h"

#include <QAbstractButton>
#include <QFont>
#include <QWidget>

#include <string>

class QHBoxLayout;
class QLabel;

namespace qv {

// A hairline filled with the design's line colour: a divider `width` wide and `height`
// high; 0 leaves that side free to stretch. [main thread]
QWidget* designRule(QWidget* parent, int width, int height);

// A row of the sections editor's detail pane: no margins, 8 points between its items.
QHBoxLayout* sectionsDetailRow(QWidget* row);

// A row of controls of the detail pane in a capsule outline (the text colour at 0.3, one
// point wide): no spacing between them and 2 points of padding all round. The passes, the
// endings pattern, each ending and each bar stepper sit in one. [main thread]
class SectionsCapsule : public QWidget {
    Q_OBJECT

public:
    explicit SectionsCapsule(QWidget* parent = nullptr);

    void add(QWidget* item);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QHBoxLayout* layout_;
};

// A stepper of the detail pane: minus, the value's text and plus in a capsule, the text in
// the caption font, semibold with monospaced digits, `textPadding` points either side.
// [main thread]
class SectionsStepper : public SectionsCapsule {
    Q_OBJECT

public:
    SectionsStepper(const QString& text, int textPadding, QWidget* parent = nullptr);

    QLabel* label() const { return label_; }
    // Puts the two buttons either side of the text.
    void setButtons(QWidget* minus, QWidget* plus);

private:
    QLabel* label_;
};

// A button of the detail pane spoken as a button, pressed by assistive technology as by a
// click. [main thread]
class SectionsButton : public QAbstractButton, public AccessibleControl {
    Q_OBJECT

public:
    using QAbstractButton::QAbstractButton;

    QAccessible::Role accessibleRole() const override { return QAccessible::Button; }
    bool accessiblePressable() const override { return true; }
    void accessiblePress() override { click(); }
};

// A link-style button of the sections editor: its title in the accent colour at 10
// points, a pointing hand over it. [main thread]
class SectionsLinkButton : public SectionsButton {
    Q_OBJECT

public:
    SectionsLinkButton(const QString& title, QWidget* parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

// One choice among those of a capsule: its title in the caption font with monospaced
// digits, bold in the text colour when chosen, medium in the secondary text colour
// otherwise, 10 points either side and 4 above and below, in the choice frame. Its help
// text is also what assistive technology reads; spoken as a button, selected when chosen.
// [main thread]
class SectionsOptionButton : public SectionsButton {
    Q_OBJECT

public:
    SectionsOptionButton(const QString& title, bool chosen, const QString& help, QWidget* parent = nullptr);

    bool isChosen() const { return chosen_; }
    QSize sizeHint() const override;
    bool accessibleSelected() const override { return chosen_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QFont titleFont() const;

    bool chosen_;
};

// A symbol button of the detail pane: the symbol in the secondary text colour, centred in
// a frame whose capsule takes the clicks, outlined by that capsule (the text colour at 0.3)
// when asked. The minus and plus of the steppers and endings are 9 points bold in 22 by
// 20. Its help text is also its spoken label. [main thread]
class SectionsSymbolButton : public SectionsButton {
    Q_OBJECT

public:
    struct Face {
        QSize frame{22, 20};
        double symbolSize = 9;
        QFont::Weight weight = QFont::Bold;
        bool outlined = false;
    };

    SectionsSymbolButton(std::string symbol, const QString& help, Face face, QWidget* parent = nullptr);

    const std::string& symbol() const { return symbol_; }
    QSize sizeHint() const override { return size(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& pos) const override;

private:
    std::string symbol_;
    Face face_;
};

} // namespace qv
