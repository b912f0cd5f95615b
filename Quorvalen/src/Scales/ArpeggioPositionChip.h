#pragma once

#include "QuorvalenDesign/AccessibleControl.h"

#include <QAbstractButton>

namespace qv {

// One fret window of the arpeggios explorer: its title over the anchor string and
// fret range in monospaced digits, at its natural size, framed as chosen while
// active. Spoken as a button named by its title, the range as its value and
// selected while active. [main thread]
class ArpeggioPositionChip : public QAbstractButton, public AccessibleControl {
    Q_OBJECT

public:
    ArpeggioPositionChip(const QString& title, const QString& subtitle, bool active,
                         QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

    QAccessible::Role accessibleRole() const override { return QAccessible::Button; }
    QString accessibleValue() const override { return subtitle_; }
    bool accessibleSelected() const override { return active_; }
    bool accessiblePressable() const override { return true; }
    void accessiblePress() override { click(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString subtitle_;
    bool active_;
};

} // namespace qv
