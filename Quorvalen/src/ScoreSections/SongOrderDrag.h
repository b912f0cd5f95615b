#pragma once

#include <QColor>
#include <QFont>
#include <QString>

#include <cstdint>
#include <optional>
#include <string>

class QWidget;

namespace qv {

struct ScoreDropDelegate;

// The drags of the song order: a played row carries "form:" and its index, a section of
// the written list "section:" and its label. [main thread]
namespace SongOrderDrag {

struct Payload {
    // A played row being moved; none for a section.
    std::optional<std::int64_t> row;
    // The section's label (possibly empty) when `row` is none.
    std::string label;
    friend bool operator==(const Payload&, const Payload&) = default;
};

QString rowPayload(std::int64_t row);
QString sectionPayload(const std::string& label);
// "form:" followed by a decimal integer is a move; anything else starting with
// "section:" a section; everything else none.
std::optional<Payload> read(const QString& text);

// The window a drag belongs to: only drops inside the window it started in count.
QString windowOf(const QWidget* widget);

// Lets `source` be dragged: past the platform's drag distance it starts a drag of
// `payload` with `preview` under the pointer, written in `font` on the `tint`.
void makeDraggable(QWidget* source, QString payload, QString preview, QFont font, QColor tint);

// Makes `target` take the drops `delegate` accepts from drags of its own window.
void makeDropTarget(QWidget* target, ScoreDropDelegate delegate);

} // namespace SongOrderDrag

} // namespace qv
