#pragma once

#include <QRectF>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <string>

class QPainter;
class QWidget;

namespace qv {

struct BrandColor;

// The ten names offered for sections, in the order every list shows them.
inline constexpr std::array<const char*, 10> standardSectionNames = {
    "Intro", "Verse", "Chorus", "Bridge", "Solo", "Outro", "A", "B", "C", "D"};

// The small coloured tag that shows a section's name and repeat count, wherever a
// section is named: the bands over the lines, the song strip and the sections editor.
// [main thread]
namespace SectionChip {

// The colour of a label, by its base word as stored (never by its translation).
const BrandColor& tint(const std::optional<std::string>& label);
// The display name as written, followed by " ×n" when the section plays twice or more: what
// a screen reader hears of the chip, since the capitals are only its look.
QString name(const std::optional<std::string>& label, std::int64_t passes);
// The name upper-cased, as the chip shows it.
QString text(const std::optional<std::string>& label, std::int64_t passes);
// The chip's size with its text at `size` points.
QSizeF size(const std::optional<std::string>& label, std::int64_t passes, double size);
// Draws the chip with its top-left corner at `origin`; returns its rectangle.
QRectF paint(QPainter& painter, QPointF origin, const std::optional<std::string>& label, std::int64_t passes,
             double size, const QWidget* widget);

} // namespace SectionChip

} // namespace qv
