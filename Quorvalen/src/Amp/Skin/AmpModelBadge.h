#pragma once

#include "QuorvalenDesign/AccessibleControl.h"
#include "QuorvalenDesign/AmpSkin.h"
#include "QuorvalenDesign/AnimatedValue.h"

#include "QuorvalenModels/Effects/AmpModel.h"

#include <QAbstractButton>

namespace qv {

// "Velvet, 50s": a model's display name and its skin's era, as the badge and the
// picker's rows speak them.
QString ampModelSpokenName(AmpModel model);

// The head's model button: the skin's nameplate and a chevron that swings over while
// the picker is open; it grows a little, springing, under the pointer. Spoken as the
// model with its era. [main thread]
class AmpModelBadge : public QAbstractButton, public AccessibleControl {
    Q_OBJECT

public:
    explicit AmpModelBadge(QWidget* parent = nullptr);

    void setModel(AmpModel model, const AmpSkin& skin);
    void setOpen(bool open);
    bool isOpen() const { return open_; }
    // The scale it is drawn at now: 1, or 1.02 under the pointer.
    double hoverScale() const { return hoverScale_.value(); }
    // The chevron's turn now, in degrees: 0, or 180 while the picker is open.
    double chevronTurn() const { return chevronTurn_.value(); }

    QSize sizeHint() const override;
    QAccessible::Role accessibleRole() const override { return QAccessible::Button; }
    QString accessibleValue() const override { return ampModelSpokenName(model_); }
    bool accessiblePressable() const override { return true; }
    void accessiblePress() override { click(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    AmpModel model_ = AmpModel::svt;
    AmpSkin skin_;
    bool open_ = false;
    AnimatedValue hoverScale_;
    AnimatedValue chevronTurn_;
};

} // namespace qv
