#pragma once

#include <QAbstractButton>

namespace qv {

// A check box drawn in the design's colours: a rounded box with a line rim, filled
// with the accent and ticked while checked, then its label. Checkable like any
// button; `clicked(bool)` reports the new state.
// [main thread]
class SettingsCheckBox : public QAbstractButton {
    Q_OBJECT

public:
    explicit SettingsCheckBox(const QString& label, QWidget* parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace qv
