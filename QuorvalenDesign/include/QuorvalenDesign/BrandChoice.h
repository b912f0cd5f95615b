#pragma once

#include "QuorvalenDesign/AccessibleControl.h"

#include <QAbstractButton>
#include <QColor>

#include <optional>
#include <string>

namespace qv {

struct BrandColor;

// Frames any content as a choosable item: the accent fill and rim when chosen,
// the idle rim otherwise. A click anywhere in the rounded frame, gaps of the
// content included, reports `clicked`. It adds no padding. Spoken as a button,
// selected while chosen. [main thread]
class BrandChoice : public QAbstractButton, public AccessibleControl {
    Q_OBJECT
public:
    explicit BrandChoice(QWidget* content, bool isChosen = false, QWidget* parent = nullptr);
    void setChosen(bool isChosen);
    bool isChosen() const { return isChosen_; }
    // What assistive technology reads as the item's value; nothing by default.
    void setSpokenValue(const QString& value);

    QAccessible::Role accessibleRole() const override { return QAccessible::Button; }
    QString accessibleValue() const override { return spokenValue_; }
    bool accessibleSelected() const override { return isChosen_; }
    bool accessiblePressable() const override { return true; }
    void accessiblePress() override { click(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& pos) const override;

private:
    bool isChosen_;
    QString spokenValue_;
};

// The face of a toggle: symbol and title in a 28 pt rounded frame, lit when on.
// Off, it takes the tint (title, symbol, rim at 0.5) when one is given.
// [main thread]
void paintToggleFace(QPainter& painter, const QRectF& rect, const std::string& systemImage,
                     const QString& title, bool isOn, const BrandColor* tint, const QWidget* widget);
// The face's ideal size for a title.
QSize toggleFaceSize(const QString& title);

// A rounded on/off button with a symbol and a title. It never changes its state
// itself: a press emits `clicked` and the owner calls setOn. Spoken by its title,
// selected while on. [main thread]
class BrandToggle : public QAbstractButton, public AccessibleControl {
    Q_OBJECT
public:
    BrandToggle(std::string systemImage, std::optional<std::string> onSystemImage, const QString& title,
                bool isOn = false, QWidget* parent = nullptr);
    void setOn(bool isOn);
    bool isOn() const { return isOn_; }
    // What assistive technology reads as the toggle's value; nothing by default.
    void setSpokenValue(const QString& value);
    // The symbol shown now: the on symbol while on, when there is one.
    const std::string& shownSystemImage() const;
    QSize sizeHint() const override;

    QAccessible::Role accessibleRole() const override { return QAccessible::Button; }
    QString accessibleValue() const override { return spokenValue_; }
    bool accessibleSelected() const override { return isOn_; }
    bool accessiblePressable() const override { return true; }
    void accessiblePress() override { click(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    // Presses land inside the rounded face only, not in its corners.
    bool hitButton(const QPoint& pos) const override;

private:
    std::string systemImage_;
    std::optional<std::string> onSystemImage_;
    bool isOn_;
    QString spokenValue_;
};

// A round 28 pt icon-only button with a tooltip that is also its spoken label.
// Drawn at 0.4 and inert when disabled. [main thread]
class BrandIconButton : public QAbstractButton, public AccessibleControl {
    Q_OBJECT
public:
    BrandIconButton(std::string systemImage, const QString& label, QWidget* parent = nullptr);
    QSize sizeHint() const override;

    QAccessible::Role accessibleRole() const override { return QAccessible::Button; }
    bool accessiblePressable() const override { return true; }
    void accessiblePress() override { click(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& pos) const override;

private:
    std::string systemImage_;
};

} // namespace qv
