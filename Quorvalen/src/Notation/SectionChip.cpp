/*
 * Builds a section's chip from its label and pass count. size and paint both take their string
 * from text and their font from chipFont, so the measured box fits the drawn capitals.
 */
#include "Notation/SectionChip.h"

#include "Notation/SectionNames.h"

#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/BrandType.h"
#include "QuorvalenDesign/ContinuousCorners.h"
#include "QuorvalenModels/Score/ScoreSections.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

namespace qv {

namespace {

constexpr double chipPaddingX = 6;
constexpr double chipPaddingY = 2;

QFont chipFont(double size)
{
    return BrandType::font(size, QFont::Bold);
}

} // namespace

const BrandColor& SectionChip::tint(const std::optional<std::string>& label)
{
    if (!label)
        return BrandColor::textTertiary();
    const std::string base = ScoreSections::baseLabel(*label);
    // A form letter shares the tint of a named section: A with Verse, B with Chorus, C with Solo,
    // D with Bridge. A base word outside these lists looks like a missing label.
    if (base == "Intro" || base == "Outro")
        return BrandColor::textSecondary();
    if (base == "Verse" || base == "A")
        return BrandColor::musicMuted();
    if (base == "Chorus" || base == "B")
        return BrandColor::music();
    if (base == "Solo" || base == "C")
        return BrandColor::warning();
    if (base == "Bridge" || base == "D")
        return BrandColor::brass();
    return BrandColor::textTertiary();
}

QString SectionChip::name(const std::optional<std::string>& label, std::int64_t passes)
{
    QString shown = localizedScoreSectionName(label);
    // Three passes add " ×3"; one, zero or a negative count leaves the name bare.
    if (passes >= 2)
        shown += QStringLiteral(" \u00D7") + QString::number(passes);
    return shown;
}

QString SectionChip::text(const std::optional<std::string>& label, std::int64_t passes)
{
    return name(label, passes).toUpper();
}

QSizeF SectionChip::size(const std::optional<std::string>& label, std::int64_t passes, double size)
{
    const QFontMetricsF metrics(chipFont(size));
    // Measures the capitals, since upper-casing can change the width and even the number of
    // letters.
    return {metrics.horizontalAdvance(text(label, passes)) + 2 * chipPaddingX,
            metrics.height() + 2 * chipPaddingY};
}

QRectF SectionChip::paint(QPainter& painter, QPointF origin, const std::optional<std::string>& label,
                          std::int64_t passes, double size, const QWidget* widget)
{
    // The parameter `size` hides the function of that name, hence the qualified call.
    const QRectF box(origin, SectionChip::size(label, passes, size));
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QPainterPath shape = continuousRoundedRect(box, 3);
    painter.fillPath(shape, tint(label).color(widget));
    // The outline is centred on the path, so half of its width lies outside the returned box.
    painter.setPen(QPen(BrandColor::ink().color(widget, 0.25), 0.5));
    painter.drawPath(shape);
    painter.setFont(chipFont(size));
    painter.setPen(BrandColor::ink().color(widget));
    painter.drawText(box, Qt::AlignCenter, text(label, passes));
    painter.restore();
    return box;
}

} // namespace qv
