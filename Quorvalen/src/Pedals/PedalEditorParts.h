#pragma once

#include "Pedals/PedalSpec.h"
#include "QuorvalenDesign/AccessibleControl.h"

#include <QAbstractButton>
#include <QWidget>

#include <vector>

namespace qv {

// The editor's round power button: the accent with a readable symbol when on, a quiet disc when
// off. Spoken as a button whose value says whether the pedal is on. [main thread]
class PedalPowerButton : public QAbstractButton, public AccessibleControl {
    Q_OBJECT

public:
    PedalPowerButton(QColor accent, QWidget* parent = nullptr);
    void setOn(bool isOn);
    QSize sizeHint() const override { return {26, 26}; }

    QAccessible::Role accessibleRole() const override { return QAccessible::Button; }
    QString accessibleValue() const override;
    bool accessiblePressable() const override { return true; }
    void accessiblePress() override { click(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor accent_;
    bool isOn_ = false;
};

// The large display window of the editor: the picture on a dark rounded backing. [main thread]
class PedalDisplayWidget : public QWidget {
    Q_OBJECT

public:
    PedalDisplayWidget(const PedalSpec& spec, QWidget* parent = nullptr);
    void setState(std::vector<float> values, bool isOn);
    QSize sizeHint() const override { return {280, 140}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const PedalSpec& spec_;
    std::vector<float> values_;
    bool isOn_ = false;
};

} // namespace qv
