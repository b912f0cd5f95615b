#pragma once

#include "QuorvalenDesign/AccessibleControl.h"
#include "QuorvalenDesign/AnimatedValue.h"

#include "QuorvalenDesign/BrandGlyphs.h"

#include <QWidget>

namespace qv {

class BusySpinner;

// The strip's badge: a speaker above the word "demo", dimmed while the amplifier is off.
// Decorative: the strip's name speaks for it. [main thread]
class DemoBadge : public BrandGlyph {
public:
    explicit DemoBadge(QWidget* parent = nullptr);
    void setPowered(bool powered);

protected:
    void paintGlyph(QPainter& painter, const QRectF& box) override;

private:
    bool powered_ = true;
};

// Shown instead of the buttons while the loops load: a small spinner in the accent
// colour and "demo.loading". One spoken text: the spinner says nothing of its own.
// [main thread]
class DemoLoadingRow : public QWidget, public AccessibleControl {
public:
    explicit DemoLoadingRow(QWidget* parent = nullptr);
    QSize sizeHint() const override;

    QAccessible::Role accessibleRole() const override { return QAccessible::StaticText; }
    bool accessibleCombinesChildren() const override { return true; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    BusySpinner* spinner_;
};

// The bubble that explains that the amplifier must be on. It fades in and out over
// 0.2 s, takes no clicks and is decorative: the buttons' hint says the same. [main thread]
class DemoPowerHint : public QWidget {
public:
    explicit DemoPowerHint(QWidget* parent = nullptr);
    // Fades the bubble in or out; it hides itself once faded out.
    void present(bool shown);
    bool isPresented() const { return presented_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    AnimatedValue opacity_;
    bool presented_ = false;
};

} // namespace qv
