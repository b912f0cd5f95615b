#pragma once

#include "QuorvalenDesign/AccessibleControl.h"
#include "QuorvalenDesign/BrandMusicText.h"

#include <QAbstractButton>
#include <QSize>
#include <QString>

namespace qv {

struct BrandColor;

// A transport button that names a choice and opens its menu: the name as a music text in the
// "body" style scaled to `size`, semibold, in a token colour, then a down chevron of 0.35 ×
// `size` in the tertiary text colour, 5 apart on the name's baseline. The whole rectangle takes
// the press; a screen reader hears the button's label with the name as its value.
// [main thread]
class TransportMenuLabel final : public QAbstractButton, public AccessibleControl {
    Q_OBJECT
public:
    TransportMenuLabel(const QString& label, double size, const BrandColor& colour,
                       QWidget* parent = nullptr);

    void setName(const QString& name);
    // The name's baseline, from the top, in a label of `size`.
    double firstBaseline(const QSize& size) const;

    QSize sizeHint() const override;
    QAccessible::Role accessibleRole() const override { return QAccessible::Button; }
    QString accessibleValue() const override { return text(); }
    bool accessiblePressable() const override { return true; }
    void accessiblePress() override { click(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The name's text options: "body" scaled to the label's size, semibold.
    BrandMusicText::Options nameOptions() const;
    double chevronSize() const { return 0.35 * size_; }

    double size_;
    const BrandColor& colour_;
};

} // namespace qv
