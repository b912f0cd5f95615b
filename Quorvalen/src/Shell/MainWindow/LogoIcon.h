#pragma once

#include <QWidget>

namespace qv {

// The program's logo mark, drawn from its resource at the given size and centred
// in whatever frame it is laid out in. Hidden from accessibility.
// [main thread]
class LogoIcon : public QWidget {
    Q_OBJECT

public:
    explicit LogoIcon(double size, QWidget* parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double size_;
};

// Paints the logo resource into `rect`, keeping its aspect ratio.
void paintLogo(QPainter& painter, const QRectF& rect);

} // namespace qv
