#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

class QObject;
class QWidget;

namespace qv::test {

// Lays the widget out at its current size (or the given one) and paints it into an
// image, as the offscreen platform would show it.
QImage renderWidget(QWidget& widget);
QImage renderWidget(QWidget& widget, QSize size);

// How long a test waits for something that takes at most a few hundred milliseconds on an
// idle machine. The machine running the tests may be loaded by builds and other suites, so
// the bound is generous: reaching it means the thing never happened, not that it was slow.
constexpr int patientMilliseconds = 20000;

// Whether every character of `text`, shaped as a painter shapes it (fallback faces
// included), gets a glyph of its own rather than the missing-glyph box.
bool drawnWithRealGlyphs(const QString& text, const QFont& font);

// True when the two colours differ by at most `tolerance` in each channel.
bool colorsClose(QColor a, QColor b, int tolerance = 2);

// The top rows of a tempo mark's note value and of its first digit, from two renderings
// of one widget that differ only by the tempo: the leftmost column where they differ starts
// the digits, and the note value is the ink just before them, past the space. Rows grow
// downwards; nothing when either is not found.
struct TempoMarkTops {
    int note = 0;
    int digits = 0;
};
std::optional<TempoMarkTops> tempoMarkTops(const QImage& before, const QImage& after);

// Whether a screen reader, walking the accessibility tree of `root` depth first, meets the
// elements of `widgets` in the order given (each must be met).
bool spokenInOrder(QWidget& root, const std::vector<const QObject*>& widgets);

// Collects what Qt would print on the terminal (warnings and worse) while it lives, for a
// test to check that a task leaves the terminal quiet; the offscreen platform's notes of
// window calls it cannot carry out are left out. One at a time. [main thread]
class TerminalWatch {
public:
    TerminalWatch();
    ~TerminalWatch();
    TerminalWatch(const TerminalWatch&) = delete;
    TerminalWatch& operator=(const TerminalWatch&) = delete;

    const QStringList& lines() const;
};

} // namespace qv::test
