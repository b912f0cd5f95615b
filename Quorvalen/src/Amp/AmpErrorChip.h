#pragma once

#include "QuorvalenDesign/AccessibleControl.h"

#include <QWidget>

class QLabel;

namespace qv {

// The engine's error at the end of the power bar: a warning sign and the text, on a
// faint warning tint. Spoken as one element whose value is the text. [main thread]
class AmpErrorChip : public QWidget, public AccessibleControl {
    Q_OBJECT

public:
    explicit AmpErrorChip(QWidget* parent = nullptr);

    void setText(const QString& text);
    QString text() const;

    QAccessible::Role accessibleRole() const override { return QAccessible::StaticText; }
    QString accessibleValue() const override { return text(); }
    bool accessibleCombinesChildren() const override { return true; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* label_;
};

} // namespace qv
