#pragma once

#include <QWidget>

namespace qv {

// The line across the top of the main window while the amplifier has no input
// audio: an information sign and the demo text, on the surface colour with a
// rule along its bottom edge. Spoken as one element.
// [main thread]
class DemoBanner : public QWidget {
    Q_OBJECT

public:
    explicit DemoBanner(QWidget* parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

signals:
    void hoverChanged(bool hovered, const QString& topic);
};

} // namespace qv
