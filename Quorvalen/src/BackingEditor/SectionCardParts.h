#pragma once

#include <QuorvalenDesign/AccessibleControl.h>

#include <QAbstractButton>
#include <QWidget>

#include <string>

namespace qv {

// The small drawn pieces of a section's instrument cards. [main thread]

// A rounded accent outline laid over a control while the section has its own value there;
// it takes no clicks.
class SectionOutline : public QWidget {
    Q_OBJECT
public:
    SectionOutline(QWidget& over, bool shown);
    bool isShown() const { return shown_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool shown_;
};

// One button of a card's part segment: a symbol on a faint accent plate while chosen. A
// screen reader hears a button, selected while it is the part.
class SectionPartButton : public QAbstractButton, public AccessibleControl {
    Q_OBJECT
public:
    SectionPartButton(std::string symbol, const QString& text, bool chosen, QWidget* parent = nullptr);
    bool isChosen() const { return isChecked(); }
    QSize sizeHint() const override { return {26, 22}; }

    QAccessible::Role accessibleRole() const override { return QAccessible::Button; }
    bool accessibleSelected() const override { return isChosen(); }
    bool accessiblePressable() const override { return true; }
    void accessiblePress() override { click(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    // The chosen state is the chart's: a click asks for the part, and the card built anew shows
    // it, so a click on the part already chosen leaves it chosen.
    void nextCheckState() override {}

private:
    std::string symbol_;
};

// A percussion instrument chip: its name in a capsule, tinted while chosen; a screen reader
// hears a button, selected while chosen.
class SectionChip : public QAbstractButton, public AccessibleControl {
    Q_OBJECT
public:
    SectionChip(const QString& text, bool chosen, QWidget* parent = nullptr);
    bool isChosen() const { return isChecked(); }
    QSize sizeHint() const override;

    QAccessible::Role accessibleRole() const override { return QAccessible::Button; }
    bool accessibleSelected() const override { return isChosen(); }
    bool accessiblePressable() const override { return true; }
    void accessiblePress() override { click(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& position) const override;
};

// The card's instrument picture in its circle, with the accent dot of a tuned card.
class SectionCardIcon : public QWidget {
    Q_OBJECT
public:
    SectionCardIcon(const std::string& image, bool lit, bool tuned, QWidget* parent = nullptr);
    bool isTuned() const { return tuned_; }

private:
    bool tuned_;
};

// Registers the symbols of the section pane that the design's table lacks; once.
void addSectionSymbols();

} // namespace qv
