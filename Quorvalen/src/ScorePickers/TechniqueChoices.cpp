/*
 * Maps playing techniques to names and short marks, and builds the wave drawn for vibrato. The
 * naming functions differ in how they read a set: nameKey wants exactly one technique, while
 * markLabel looks for members within a combination.
 */
#include "ScorePickers/TechniqueChoices.h"

#include "Shell/Localization/Localizer.h"

#include <QPainter>

namespace qv::TechniqueChoices {

// Compares for equality, so a set such as slap with vibrato matches no line and yields an empty
// key.
std::string_view nameKey(PlayingTechniques technique)
{
    if (technique == PlayingTechniques::vibrato)
        return "scores.technique.vibrato";
    if (technique == PlayingTechniques::harmonic)
        return "scores.technique.harmonic";
    if (technique == PlayingTechniques::artificialHarmonic)
        return "scores.technique.artificialHarmonic";
    if (technique == PlayingTechniques::ghost)
        return "scores.technique.ghost";
    if (technique == PlayingTechniques::palmMute)
        return "scores.technique.palmMute";
    if (technique == PlayingTechniques::slap)
        return "scores.technique.slap";
    if (technique == PlayingTechniques::pop)
        return "scores.technique.pop";
    return {};
}

QString localizedName(PlayingTechniques technique)
{
    const std::string_view key = nameKey(technique);
    return key.empty() ? QString() : localized(key);
}

std::string_view markLabel(PlayingTechniques techniques)
{
    // The order is the priority: a set with both slap and pop shows only "S".
    if (techniques.contains(PlayingTechniques::slap))
        return "S";
    if (techniques.contains(PlayingTechniques::pop))
        return "P";
    if (techniques.contains(PlayingTechniques::artificialHarmonic))
        return "A.H.";
    return {};
}

bool switchesOn(PlayingTechniques current, PlayingTechniques technique)
{
    return !current.contains(technique);
}

QPainterPath vibratoWave(double width, double height)
{
    constexpr double start = 6;
    constexpr double halfWave = 2.5;
    constexpr double rise = 4.4;
    QPainterPath path;
    const double end = width - start;
    if (end <= 11)
        return path;
    const double middle = height / 2;
    path.moveTo(start, middle);
    bool upwards = true;
    // Only whole half-waves are drawn. At width 30 the end is 24, so seven fit from x = 6 and the
    // wave stops at 23.5.
    for (double x = start; x + halfWave <= end; x += halfWave) {
        // A quadratic curve reaches half its control point's offset, so each crest lies 2.2 from
        // the middle and the wave spans 4.4 in all.
        path.quadTo(x + halfWave / 2, upwards ? middle - rise : middle + rise, x + halfWave, middle);
        upwards = !upwards;
    }
    return path;
}

void drawVibratoWave(QPainter& painter, const QColor& colour, const QRectF& box)
{
    painter.save();
    // The path is built from the origin, so the painter is moved to the box instead.
    painter.translate(box.topLeft());
    QPen pen(colour, 1.1, Qt::SolidLine, Qt::RoundCap, Qt::MiterJoin);
    pen.setMiterLimit(10);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(vibratoWave(box.width(), box.height()));
    painter.restore();
}

} // namespace qv::TechniqueChoices
