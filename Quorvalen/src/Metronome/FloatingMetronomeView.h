#pragma once

#include <QWidget>

namespace qv {

// Stands in for the floating metronome panel until the metronome is built: a
// small labelled panel in the corner where the real one will sit.
// [main thread]
class FloatingMetronomeView : public QWidget {
    Q_OBJECT

public:
    explicit FloatingMetronomeView(QWidget* parent = nullptr);
    QSize sizeHint() const override { return {180, 44}; }

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace qv
