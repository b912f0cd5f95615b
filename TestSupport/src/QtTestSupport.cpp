#include "TestSupport/QtTestSupport.h"

#include <QApplication>
#include <QLayout>
#include <QWidget>

#include <cstdlib>

namespace qv::test {

QImage renderWidget(QWidget& widget)
{
    widget.ensurePolished();
    if (widget.layout() != nullptr) {
        widget.layout()->activate();
    }
    QImage image(widget.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    widget.render(&image);
    return image;
}

QImage renderWidget(QWidget& widget, QSize size)
{
    widget.resize(size);
    return renderWidget(widget);
}

bool colorsClose(QColor a, QColor b, int tolerance)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance
        && std::abs(a.blue() - b.blue()) <= tolerance && std::abs(a.alpha() - b.alpha()) <= tolerance;
}

} // namespace qv::test
