#pragma once

#include "QuorvalenDesign/AccessibleControl.h"

#include <QAbstractButton>
#include <QString>

namespace qv {

// The buttons of the scale palette's popover, each drawn whole over its rectangle, empty
// space included, so that a click anywhere on a row counts. [main thread]

// A choice of the palette: a dot (filled in the music colour for the active choice), then
// its title in the control font, semibold and in the music colour when active, regular in
// the text colour otherwise. Spoken by its title, selected while active.
class PaletteChoiceRow : public QAbstractButton, public AccessibleControl {
    Q_OBJECT

public:
    PaletteChoiceRow(const QString& title, bool active, QWidget* parent = nullptr);

    bool isActive() const { return active_; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    QAccessible::Role accessibleRole() const override { return QAccessible::Button; }
    bool accessibleSelected() const override { return active_; }
    bool accessiblePressable() const override { return true; }
    void accessiblePress() override { click(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QFont titleFont() const;

    bool active_;
};

// A plain button showing one symbol of the design in a colour: the palette's remove mark.
// Spoken by the label it is given.
class PaletteSymbolButton : public QAbstractButton, public AccessibleControl {
    Q_OBJECT

public:
    PaletteSymbolButton(const char* symbol, double size, const QString& label, QWidget* parent = nullptr);

    QSize sizeHint() const override;

    QAccessible::Role accessibleRole() const override { return QAccessible::Button; }
    bool accessiblePressable() const override { return true; }
    void accessiblePress() override { click(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const char* symbol_;
    double size_;
};

// A tonic of the catalogue's grid: its name at 10 points semibold, filling its column, on a
// plate of radius 3, the accent one under the text colour for the current tonic, a faint one
// under the tertiary text colour for the others; a name too wide shrinks down to 0.7. Spoken
// by its name, selected while current.
class TonicCell : public QAbstractButton, public AccessibleControl {
    Q_OBJECT

public:
    TonicCell(const QString& name, QWidget* parent = nullptr);

    void setCurrent(bool current);
    bool isCurrent() const { return current_; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    QAccessible::Role accessibleRole() const override { return QAccessible::Button; }
    bool accessibleSelected() const override { return current_; }
    bool accessiblePressable() const override { return true; }
    void accessiblePress() override { click(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool current_ = false;
};

// A scale of the catalogue: its name in the caption font, and at the far end its formula at
// 9 points with digits of equal width in the secondary text colour. Drawn at 0.45 while the
// palette already holds it on the chosen tonic, and clickable all the same. Spoken by its
// name and formula.
class CatalogueScaleRow : public QAbstractButton, public AccessibleControl {
    Q_OBJECT

public:
    CatalogueScaleRow(const QString& name, const QString& formula, QWidget* parent = nullptr);

    const QString& formula() const { return formula_; }
    void setDimmed(bool dimmed);
    bool isDimmed() const { return dimmed_; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    QAccessible::Role accessibleRole() const override { return QAccessible::Button; }
    bool accessiblePressable() const override { return true; }
    void accessiblePress() override { click(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString formula_;
    bool dimmed_ = false;
};

// The hairline under the palette's choices: the text colour at 0.12, one point high across
// the width it is offered.
class PaletteDivider : public QWidget {
    Q_OBJECT

public:
    explicit PaletteDivider(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace qv
