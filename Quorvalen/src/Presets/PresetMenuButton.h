#pragma once

#include "QuorvalenDesign/AccessibleControl.h"
#include "QuorvalenDesign/AnimatedValue.h"

#include <QAbstractButton>

namespace qv {

// The face of the preset menu: a slider symbol, the shown preset name, the modified mark while
// the sound differs from the preset, and a chevron, in a rounded well whose rim brightens under
// the pointer. A press emits `clicked`; the owner opens the menu. [main thread]
class PresetMenuButton : public QAbstractButton, public AccessibleControl {
    Q_OBJECT

public:
    explicit PresetMenuButton(QWidget* parent = nullptr);

    void setFace(const QString& name, bool modified, const QString& spokenValue);
    // Where the modified mark is drawn; empty while it is not.
    QRectF modifiedMarkRect() const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

    QAccessible::Role accessibleRole() const override { return QAccessible::ButtonMenu; }
    QString accessibleValue() const override { return spokenValue_; }
    bool accessiblePressable() const override { return true; }
    void accessiblePress() override { click(); }

signals:
    void hoverChanged(bool hovered);

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    // The left edge of the chevron, from which the mark and the name are placed leftwards.
    double chevronLeft() const;

    QString name_;
    QString spokenValue_;
    bool modified_ = false;
    AnimatedValue rimOpacity_;
};

} // namespace qv
