#pragma once

#include <QImage>
#include <QWidget>

namespace qv {

struct PedalSpec;

// A small picture of a pedal's real stompbox (switched on, with the knobs as they stand when it is
// first shown), 64 x 56, aspect kept. Each pedal is rendered once per run. [main thread]
class PedalAddThumbnail : public QWidget {
    Q_OBJECT

public:
    explicit PedalAddThumbnail(const PedalSpec& spec, QWidget* parent = nullptr);

    // The pedal's picture at twice its size, rendered on first use and kept for the run.
    static const QImage& image(const PedalSpec& spec);

    QSize sizeHint() const override { return {64, 56}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const PedalSpec& spec_;
};

} // namespace qv
