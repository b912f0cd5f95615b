#pragma once

#include "QuorvalenDesign/AccessibleControl.h"

#include <QAbstractButton>
#include <QFont>
#include <QSize>
#include <QString>

namespace qv {

// The transport's metre: the "backing.meter" caption in the label style and tertiary text,
// then the metre's fraction in the section title's size, semibold, with digits of one width,
// 6 apart on one baseline. The caption is part of the button: pressing either text opens the
// song editor, and a screen reader hears both as the one button. [main thread]
class TransportMetreButton final : public QAbstractButton, public AccessibleControl {
    Q_OBJECT
public:
    explicit TransportMetreButton(QWidget* parent = nullptr);

    // The metre as written, "4/4".
    void setFraction(const QString& fraction);

    QFont captionFont() const;
    QFont fractionFont() const;
    // The texts' baseline, from the top, in a button of `size`.
    double firstBaseline(const QSize& size) const;

    QSize sizeHint() const override;
    QAccessible::Role accessibleRole() const override { return QAccessible::Button; }
    bool accessiblePressable() const override { return true; }
    void accessiblePress() override { click(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString caption() const;
};

} // namespace qv
