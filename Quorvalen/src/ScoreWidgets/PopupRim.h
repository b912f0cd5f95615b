#pragma once

#include <QWidget>

namespace qv {

// A popup's hairline rim in the line colour, drawn over its edges: a popup frame here has no
// edge of its own, and one filled with the page's colour would show no bounds. It follows the
// popup's size, stays above what the popup later adds, takes no clicks and is not read out.
// [main thread]
class PopupRim final : public QWidget {
public:
    static void attach(QWidget& popup);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    explicit PopupRim(QWidget& popup);
};

} // namespace qv
