#include "TestSupport/QtTestSupport.h"

#include <QApplication>
#include <QGlyphRun>
#include <QLayout>
#include <QTextLayout>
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

bool drawnWithRealGlyphs(const QString& text, const QFont& font)
{
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    bool any = false;
    for (const QGlyphRun& run : layout.glyphRuns()) {
        for (quint32 glyph : run.glyphIndexes()) {
            if (glyph == 0) {
                return false;
            }
            any = true;
        }
    }
    return any;
}

bool colorsClose(QColor a, QColor b, int tolerance)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance
        && std::abs(a.blue() - b.blue()) <= tolerance && std::abs(a.alpha() - b.alpha()) <= tolerance;
}

} // namespace qv::test
