#pragma once

#include <QLabel>

namespace qv {

// A failure told in one caption line of the warning colour, led by the warning triangle;
// the text wraps under itself, never under the symbol. [main thread]
class WarningLine : public QLabel {
    Q_OBJECT

public:
    explicit WarningLine(QWidget* parent = nullptr);

    // The symbol's side in points, and the room it takes before the text.
    static constexpr double symbolSize = 11;
    static constexpr int symbolRoom = 16;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void restyle();
};

} // namespace qv
