/*
 * Gives UI tests their measurements: the warnings Qt reports while a TerminalWatch lives, a widget
 * painted into an image, and checks on glyphs, colours, reading order and the tempo mark's ink.
 * The watch and its message handler share two file-level variables, so one watch may live at a
 * time. tempoMarkTops compares two images of equal size, such as renderWidget returns, through
 * colorsClose.
 */
#include "TestSupport/QtTestSupport.h"

#include <QAccessible>
#include <QApplication>
#include <QGlyphRun>
#include <QLayout>
#include <QRegularExpression>
#include <QTextLayout>
#include <QWidget>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <utility>

namespace qv::test {

namespace {

QStringList watchedLines;
QtMessageHandler previousHandler = nullptr;

void collect(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    // The offscreen platform notes each window call it cannot carry out ("This plugin does
    // not support raise()"): a desktop carries them out, and its user's terminal shows none.
    static const QRegularExpression offscreenNote(
        QStringLiteral("^This plugin does not support \\w+\\(\\)$"));
    if (type != QtDebugMsg && type != QtInfoMsg && !offscreenNote.match(message).hasMatch())
        watchedLines << message;
    if (previousHandler != nullptr)
        previousHandler(type, context, message);
}

} // namespace

TerminalWatch::TerminalWatch()
{
    watchedLines.clear();
    // A second watch begun while one lives would get collect back as the previous handler, and
    // collect would then call itself without end.
    previousHandler = qInstallMessageHandler(collect);
}

TerminalWatch::~TerminalWatch()
{
    qInstallMessageHandler(previousHandler);
    previousHandler = nullptr;
}

// Refers to the shared list: it grows while the watch lives, and the next watch empties it.
const QStringList& TerminalWatch::lines() const
{
    return watchedLines;
}

QImage renderWidget(QWidget& widget)
{
    // Polishing and layout come before the size is read, since both can change it.
    widget.ensurePolished();
    if (widget.layout() != nullptr) {
        widget.layout()->activate();
    }
    QImage image(widget.size(), QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels, which would show wherever the widget paints
    // nothing.
    image.fill(Qt::transparent);
    widget.render(&image);
    return image;
}

QImage renderWidget(QWidget& widget, QSize size)
{
    // The widget's minimum and maximum sizes still bound this, so the image can differ from the
    // size asked.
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
            // Index 0 is the font's missing-glyph box: one such character fails the whole text.
            // Text without glyphs, such as an empty string, also gives false.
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

bool spokenInOrder(QWidget& root, const std::vector<const QObject*>& widgets)
{
    std::vector<const QObject*> met;
    const std::function<void(QAccessibleInterface*)> walk = [&](QAccessibleInterface* element) {
        if (element == nullptr)
            return;
        // Keeps a listed object at its first meeting only, since several elements may stand for
        // one object.
        if (std::find(widgets.begin(), widgets.end(), element->object()) != widgets.end()
            && std::find(met.begin(), met.end(), element->object()) == met.end())
            met.push_back(element->object());
        for (int index = 0; index < element->childCount(); ++index)
            walk(element->child(index));
    };
    walk(QAccessible::queryAccessibleInterface(&root));
    // Equal only if every listed widget was met, in this order: for {a, b}, meeting b first gives
    // {b, a}, and missing b gives {a}; both fail.
    return met == widgets;
}

// The images should differ in the tempo's digits alone: the first unbroken run of differing
// columns gives the digits' rows, and the ink nearest to its left in the first image gives the
// note's. With digits in rows 20 to 30, the note is sought in rows 10 to 31; ink starting at row
// 14 gives {14, 20}.
std::optional<TempoMarkTops> tempoMarkTops(const QImage& before, const QImage& after)
{
    constexpr int inkTolerance = 40;
    if (before.size() != after.size())
        return std::nullopt;
    const auto differs = [&](int x, int y) {
        return !colorsClose(before.pixelColor(x, y), after.pixelColor(x, y), inkTolerance);
    };
    const auto differingRows = [&](int x) {
        std::optional<std::pair<int, int>> rows;
        for (int y = 0; y < before.height(); ++y)
            if (differs(x, y))
                rows = rows ? std::pair(rows->first, y) : std::pair(y, y);
        return rows;
    };
    int start = 0;
    while (start < before.width() && !differingRows(start))
        ++start;
    if (start == before.width())
        return std::nullopt;
    int top = before.height();
    int bottom = 0;
    for (int x = start; x < before.width(); ++x) {
        const auto rows = differingRows(x);
        if (!rows)
            break;
        top = std::min(top, rows->first);
        bottom = std::max(bottom, rows->second);
    }
    // The note value's ink lies in the digits' band, widened upwards by their height.
    const QColor background =
        before.pixelColor(start - 1 >= 0 ? start - 1 : start, std::min(bottom + 2, before.height() - 1));
    const auto noteTop = [&](int x) {
        std::optional<int> found;
        for (int y = std::max(0, top - (bottom - top)); y <= bottom + 1 && y < before.height(); ++y)
            if (!colorsClose(before.pixelColor(x, y), background, inkTolerance) && !found)
                found = y;
        return found;
    };
    // Skips the blank gap left of the digits. If they start at column 0, x is -1 and the result is
    // empty.
    int x = start - 1;
    while (x >= 0 && !noteTop(x))
        --x;
    std::optional<int> note;
    for (; x >= 0; --x) {
        const auto column = noteTop(x);
        if (!column)
            break;
        note = note ? std::min(*note, *column) : *column;
    }
    if (!note)
        return std::nullopt;
    return TempoMarkTops{*note, top};
}

} // namespace qv::test
