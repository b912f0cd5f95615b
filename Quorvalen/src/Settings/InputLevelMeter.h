#pragma once

#include <QWidget>

namespace qv {

// A thin horizontal bar showing the input's recent peak on a decibel scale from
// −60 dB to 0 dB, so a user sees whether the chosen channel receives the bass.
// [main thread]
class InputLevelMeter : public QWidget {
    Q_OBJECT

public:
    explicit InputLevelMeter(QWidget* parent = nullptr);

    // A linear peak, 0…1 (values above 1 are drawn full).
    void setPeak(float peak);
    // The drawn fraction of the bar, 0…1.
    double fraction() const { return fraction_; }
    QSize sizeHint() const override { return {160, 8}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double fraction_ = 0;
};

} // namespace qv
