#pragma once

#include <QRectF>
#include <QWidget>

#include <vector>

namespace qv {

// The board's cables, all drawn in one pass over the stages, in the drawing's own coordinates.
// Takes no input and is hidden from assistive technology. [main thread]
class PatchCables : public QWidget {
    Q_OBJECT

public:
    explicit PatchCables(QWidget* parent = nullptr);

    void setStages(std::vector<QRectF> stages, double scale);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<QRectF> stages_;
    double scale_ = 1;
};

} // namespace qv
