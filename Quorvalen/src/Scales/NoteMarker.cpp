/*
 * Computes the colours and sizes of a note marker and paints it. The disc diameter is the base
 * measure: the ring, the halo and the reach are derived from it, all multiplied by the style's
 * scale. Painting moves the origin to the marker's centre, then draws the disc, the ring, the halo
 * and the texts on top of one another. The reach repeats the sizes used in painting, so a change
 * to the ring, the halo or the enlargement must be made in both places.
 */
#include "Scales/NoteMarker.h"

#include "QuorvalenDesign/BrandAppearance.h"
#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/BrandGlyphs.h"
#include "QuorvalenDesign/BrandMusicText.h"
#include "QuorvalenDesign/BrandType.h"
#include "Settings/PaletteManager.h"

#include <QPainter>
#include <QPainterPath>
#include <QTextBoundaryFinder>

#include <algorithm>

namespace qv {

namespace {

double baseRadius(const NoteMarkerStyle& style)
{
    // The harmonic role alone decides the size. A note with isRoot set but another role gets the
    // ring around the smaller disc.
    return style.importance == HarmonicImportance::root ? 14 : 12;
}

bool hasRing(const NoteMarkerStyle& style)
{
    return style.isRoot || style.importance == HarmonicImportance::root;
}

// The root's ring: wider than high, drawn with a pen of 2.5 points at scale 1.
QSizeF ringSize(const NoteMarkerStyle& style)
{
    // At scale 1 a root's disc is 23.8 wide, which gives a ring box of 32.8 by 30.8.
    const double d = noteMarkerDiameter(style);
    return {d + 9 * style.scale, d + 7 * style.scale};
}
constexpr double ringPen = 2.5;
// The hand-drawn circle reaches up to 7 % beyond its box.
constexpr double ringBulge = 1.07;

} // namespace

QColor noteMarkerFill(const NoteMarkerStyle& style, const PaletteManager& palette, const QWidget* widget)
{
    // Sounding wins over the role colours, so a lit note has the same fill whatever its role.
    if (style.isCurrentlyPlaying || (!style.useHarmonicGradient && !style.isChordSelected))
        return BrandColor::music().color(widget);
    // A neck drawn in the dark scheme takes the palette's dark colours too, whatever the
    // appearance around it.
    const ColorScheme scheme = effectiveScheme(widget);
    switch (style.importance) {
    case HarmonicImportance::root:
        return palette.color(PaletteRole::root, scheme);
    case HarmonicImportance::third:
        return palette.color(PaletteRole::third, scheme);
    case HarmonicImportance::fifth:
        return palette.color(PaletteRole::fifth, scheme);
    case HarmonicImportance::seventh:
        return palette.color(PaletteRole::seventh, scheme);
    case HarmonicImportance::tension: {
        QColor color = palette.color(PaletteRole::scaleTone, scheme);
        // Halves the alpha the palette colour already has, so a translucent palette colour stays
        // proportionally lighter.
        color.setAlphaF(color.alphaF() * 0.5f);
        return color;
    }
    case HarmonicImportance::scaleTone:
    // Shares the scale tone's colour; paintNoteMarker sets it apart by fading the whole marker.
    case HarmonicImportance::outsideChord:
    case HarmonicImportance::other:
        break;
    }
    return palette.color(PaletteRole::scaleTone, scheme);
}

double noteMarkerDiameter(const NoteMarkerStyle& style)
{
    // The factor 0.85 shrinks the disc but not the text box, which is based on the radius itself.
    // At scale 1 the diameters are 23.8 for a root and 20.4 otherwise.
    return baseRadius(style) * style.scale * 2 * 0.85;
}

double noteMarkerLabelScale(const NoteMarkerStyle& style)
{
    const QString label = QString::fromStdString(style.label);
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, label);
    int characters = 0;
    // The finder starts at 0 and returns -1 when no boundary is left, which ends the loop. An
    // empty label therefore counts 0 and keeps the full size.
    while (graphemes.toNextBoundary() > 0)
        ++characters;
    return characters >= 3 ? style.scale * 9 / 11 : style.scale;
}

double noteMarkerReach(const NoteMarkerStyle& style)
{
    const double s = style.scale;
    double reach = noteMarkerDiameter(style) / 2;
    // Half the pen width lies outside the path and must be added. A silent root at scale 1 reaches
    // 32.8 / 2 * 1.07 + 1.25, about 18.8.
    if (hasRing(style))
        reach = ringSize(style).width() / 2 * ringBulge + ringPen * s / 2;
    // The white halo of a sounding note, and the whole marker drawn larger.
    if (style.isCurrentlyPlaying)
        reach = std::max(reach, (noteMarkerDiameter(style) + 14 * s + ringPen * s) / 2) * 1.15;
    return reach;
}

void paintNoteMarker(QPainter& painter, QPointF centre, const NoteMarkerStyle& style,
                     const PaletteManager& palette, const QWidget* widget)
{
    const double s = style.scale;
    const double d = noteMarkerDiameter(style);
    const QColor fill = noteMarkerFill(style, palette, widget);
    const QColor ink = brandLabel(fill, effectiveScheme(widget), widget);

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(centre);
    // Coming after the translation, the enlargement grows the marker about its own centre and
    // leaves its position alone. It also widens the pens.
    if (style.isCurrentlyPlaying)
        painter.scale(1.15, 1.15);
    // Multiplied into the current opacity, so one set by the caller still counts. It applies to
    // everything drawn below until the final restore.
    if (style.importance == HarmonicImportance::outsideChord)
        painter.setOpacity(painter.opacity() * 0.3);

    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawEllipse(QPointF(0, 0), d / 2, d / 2);

    if (hasRing(style)) {
        const QSizeF ring = ringSize(style);
        painter.setPen(QPen(BrandColor::accent().color(widget), ringPen * s, Qt::SolidLine, Qt::RoundCap,
                            Qt::RoundJoin));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(brandHandCirclePath(QRectF(QPointF(-ring.width() / 2, -ring.height() / 2), ring)));
    }
    if (style.isCurrentlyPlaying) {
        // The diameter of the halo: 34.4 around a 20.4 disc at scale 1. Around a root it is 37.8,
        // which leaves the ring inside it.
        const double side = d + 14 * s;
        painter.setPen(QPen(Qt::white, 2.5 * s, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(QPointF(0, 0), side / 2, side / 2);
    }

    painter.setPen(ink);
    const double box = baseRadius(style) * s * 2.5;
    // Draws one text centred on x 0 and on centreY, measuring its height first. Its opacity
    // multiplies the marker's, so a finger number at 0.8 on a faded marker ends at 0.24.
    const auto line = [&](const QString& text, const BrandTextStyle& textStyle, double scale,
                          BrandWeight weight, double centreY, double opacity) {
        BrandMusicText::Options options;
        options.scale = scale;
        options.weight = weight;
        options.alignment = Qt::AlignCenter;
        const double height = BrandMusicText::size(text, textStyle, options).height();
        painter.save();
        painter.setOpacity(painter.opacity() * opacity);
        BrandMusicText::draw(painter, QRectF(-box, centreY - height / 2, 2 * box, height), text, textStyle,
                             options);
        painter.restore();
        return height;
    };
    // The chord role takes the place of the finger number as well as the label.
    if (style.chordRoleLabel) {
        line(QString::fromStdString(*style.chordRoleLabel), BrandType::control(), s, BrandWeight::bold, 0, 1);
    } else {
        const QString label = QString::fromStdString(style.label);
        const double labelScale = noteMarkerLabelScale(style);
        const bool fingered = style.showFingering && style.fingering > 0;
        if (!fingered) {
            line(label, BrandType::caption(), labelScale, BrandWeight::bold, 0, 1);
        } else {
            const QString finger = QString::number(style.fingering);
            BrandMusicText::Options small;
            small.scale = s * 7 / 11;
            BrandMusicText::Options big;
            big.scale = labelScale;
            const double top = BrandMusicText::size(label, BrandType::caption(), big).height();
            const double bottom = BrandMusicText::size(finger, BrandType::caption(), small).height();
            // Stacks label and finger as one block centred on the disc, then lifts it by 2. With
            // heights 14 and 9 the block starts at -13.5, the label centres on -6.5 and the finger
            // on 5.
            const double start = -(top + bottom) / 2 - 2;
            line(label, BrandType::caption(), labelScale, BrandWeight::bold, start + top / 2, 1);
            line(finger, BrandType::caption(), s * 7 / 11, BrandWeight::semibold, start + top + bottom / 2,
                 0.8);
        }
    }
    painter.restore();
}

} // namespace qv
