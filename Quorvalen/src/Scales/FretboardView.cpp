/*
 * Draws the neck and its note markers as a widget and keeps its size and spoken name in step with
 * the app state. A state change goes through refresh, which asks for a new layout and a repaint;
 * player and palette changes just repaint. Painting has two passes: the neck in unscaled points
 * under a scaled painter, then the markers in widget coordinates with the scale handed to them.
 * The markers are computed afresh from the state and the sounding notes whenever they are asked
 * for, so there is no cached list to invalidate.
 */
#include "Scales/FretboardView.h"

#include "QuorvalenDesign/BrandAppearance.h"
#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/BrandMusicText.h"
#include "QuorvalenDesign/BrandType.h"
#include "QuorvalenDesign/ContinuousCorners.h"
#include "Scales/NoteMarker.h"
#include "Scales/ScalesPlayer.h"
#include "Settings/FretboardScale.h"
#include "Settings/PaletteManager.h"
#include "Shell/Localization/Localizer.h"
#include "Shell/Localization/NoteNaming.h"
#include "Shell/State/AppState.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace qv {

FretboardView::FretboardView(AppState& state, ScalesPlayer& player, PaletteManager& palette,
                             FretboardGeometry geometry, QWidget* parent)
    : QWidget(parent), state_(state), player_(player), palette_(palette), geometry_(geometry)
{
    brandHardware(*this);
    // Mouse events pass through to whatever lies beneath, so the neck doesn't get in the way of
    // its parent's pointer handling.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setAccessibleName(localized("a11y.fretboard.label"));
    setAccessibleDescription(localized("a11y.fretboard.hint"));
    // Tuning, size and scale changes can alter the size hint or the summary, so they need the full
    // refresh. Sounding notes and colours affect neither, and a repaint is enough.
    connect(&state_, &AppState::changed, this, &FretboardView::refresh);
    connect(&player_, &ScalesPlayer::changed, this, qOverload<>(&QWidget::update));
    connect(&palette_, &PaletteManager::changed, this, qOverload<>(&QWidget::update));
    // Replaces the plain label set above with the label plus summary, before any change signal has
    // arrived.
    refresh();
}

void FretboardView::setAvailableWidth(double width)
{
    // An unchanged width stops here, so offering the same width again during a layout pass does
    // not request another one.
    if (width == availableWidth_)
        return;
    availableWidth_ = width;
    updateGeometry();
    update();
}

double FretboardView::drawingScale() const
{
    // Computed on demand from the current state, so sizeHint and paintEvent agree without a stored
    // scale that could go stale.
    return fretboardScale(availableWidth_, state_.fretboardSize(), geometry_.naturalWidth());
}

std::vector<FretMarker> FretboardView::markers() const
{
    return fretMarkers(state_, geometry_.numFrets, player_.soundingMidis());
}

QString FretboardView::summary() const
{
    return QString::fromStdString(fretboardSummary(state_, geometry_.numFrets));
}

QSize FretboardView::sizeHint() const
{
    const double s = drawingScale();
    const int strings = static_cast<int>(state_.tuning().strings.size());
    // Rounding up keeps a fractional size from cutting off the last pixel. The default neck with
    // six strings is 1184 by 240 points, so a scale of 0.5 gives 592 by 120.
    return {static_cast<int>(std::ceil(geometry_.naturalWidth() * s)),
            static_cast<int>(std::ceil(geometry_.naturalHeight(strings) * s))};
}

void FretboardView::refresh()
{
    setAccessibleName(localized("a11y.fretboard.label") + QStringLiteral(", ") + summary());
    updateGeometry();
    update();
}

void FretboardView::paintNeck(QPainter& painter, int n, bool leftHanded) const
{
    const FretboardGeometry& g = geometry_;
    const auto mirrored = [&](const QRectF& rect) {
        if (!leftHanded)
            return rect;
        // Mirroring swaps the edges, so the old right edge becomes the new left one. The default
        // nut spans 68 to 74 and lands at 1110 to 1116; mirroring the left edge instead would
        // shift it by its own width.
        return QRectF(g.mirror(rect.right(), true), rect.y(), rect.width(), rect.height());
    };
    const double bottom = g.startY + (n - 1) * g.stringSpacing;
    // The string names and fret numbers lie beside the neck, in the dark section's
    // colours: on a light page the section keeps its own dark ground under them.
    if (BrandAppearance::currentScheme() == ColorScheme::light) {
        const QPainterPath section =
            continuousRoundedRect(QRectF(0, 0, g.naturalWidth(), g.naturalHeight(n)), 10);
        painter.fillPath(section, BrandColor::surface().color(this));
    }
    const QPainterPath neck = continuousRoundedRect(
        mirrored(QRectF(g.startX - 5, g.startY - 15, g.boardWidth() + 10, (n - 1) * g.stringSpacing + 30)),
        6);
    painter.fillPath(neck, BrandColor::neck().color(this));

    // From here the order sets what covers what: inlays lie under the nut, the fret wires and the
    // strings.
    painter.setPen(Qt::NoPen);
    painter.setBrush(BrandColor::brass().color(this, 0.45));
    const auto inlays = inlayFrets(g.numFrets);
    for (int fret : inlays) {
        const double x = g.mirror(g.startX + (fret - 0.5) * g.fretWidth, leftHanded);
        // Measured in rows, not points. Six strings give 2.5, so a single dot sits at y 110,
        // between the two middle strings, and the pair at fret 12 sits at 87.6 and 132.4.
        const double middle = (n - 1) / 2.0;
        if (fret % 12 == 0) {
            painter.drawEllipse(QPointF(x, g.startY + (middle - 0.7) * g.stringSpacing), 4, 4);
            painter.drawEllipse(QPointF(x, g.startY + (middle + 0.7) * g.stringSpacing), 4, 4);
        } else {
            painter.drawEllipse(QPointF(x, g.startY + middle * g.stringSpacing), 4, 4);
        }
    }

    const QPainterPath nut = continuousRoundedRect(
        mirrored(QRectF(g.startX - 4, g.startY - 12, 6, (n - 1) * g.stringSpacing + 24)), 1);
    painter.fillPath(nut, BrandColor::brass().color(this));

    painter.setPen(QPen(BrandColor::fret().color(this), 2));
    for (int fret = 1; fret <= g.numFrets; ++fret) {
        const double x = g.mirror(g.startX + fret * g.fretWidth, leftHanded);
        painter.drawLine(QPointF(x, g.startY - 10), QPointF(x, bottom + 10));
    }

    for (int fret = 1; fret <= g.numFrets; ++fret) {
        const bool inlay = std::find(inlays.begin(), inlays.end(), fret) != inlays.end();
        painter.setFont(BrandType::monospacedDigits(
            BrandType::font(10, inlay ? BrandWeight::bold : BrandWeight::medium)));
        painter.setPen(inlay ? BrandColor::music().color(this) : BrandColor::textTertiary().color(this));
        // The number is centred under the middle of the cell, like the inlay and the marker, not
        // under the wire that ends the cell.
        const double x = g.mirror(g.startX + (fret - 0.5) * g.fretWidth, leftHanded);
        painter.drawText(QRectF(x - 20, bottom + 28 - 10, 40, 20), Qt::AlignCenter, QString::number(fret));
    }

    const auto names = NoteNaming::tuningStringNames(state_.tuning());
    for (int string = 0; string < n; ++string) {
        // Takes the row from the same function as markerCentre, so strings and markers flip
        // together for left-handed players.
        const double y = g.startY + g.row(string, n, leftHanded) * g.stringSpacing;
        const double width = string < 4 ? 1.5 + 0.5 * string : 2.0;
        painter.setPen(QPen(BrandColor::string().color(this, 0.8), width));
        // The line starts 36 points outside the nut position, so it also runs under the
        // open-string markers, which sit 18 points out.
        painter.drawLine(QPointF(g.mirror(g.startX - 36, leftHanded), y),
                         QPointF(g.mirror(g.startX + g.boardWidth(), leftHanded), y));
        // With fewer names than strings, the remaining strings are drawn without a name.
        if (static_cast<std::size_t>(string) < names.size()) {
            painter.setPen(BrandColor::music().color(this));
            BrandMusicText::Options options;
            options.weight = BrandWeight::bold;
            options.alignment = Qt::AlignCenter;
            const double x = g.mirror(g.startX - 54, leftHanded);
            BrandMusicText::draw(painter, QRectF(x - 20, y - 10, 40, 20),
                                 QString::fromStdString(names[static_cast<std::size_t>(string)]),
                                 BrandType::control(), options);
        }
    }
}

void FretboardView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const double s = drawingScale();
    const int n = static_cast<int>(state_.tuning().strings.size());
    const bool leftHanded = state_.isLeftHanded();
    // The scale applies to the neck alone. Leaving it on for the markers would scale them twice,
    // since their centres are multiplied by s and their sizes by style.scale.
    painter.save();
    painter.scale(s, s);
    paintNeck(painter, n, leftHanded);
    painter.restore();

    // One style serves the whole loop. Fields set here are common to all markers; a field that
    // differs from note to note must be assigned inside the loop, or it would carry over from the
    // previous marker.
    NoteMarkerStyle style;
    style.showFingering = state_.showFingering();
    style.useHarmonicGradient = state_.showHarmonicGradient();
    style.isChordSelected = state_.selectedDiatonicDegree().has_value();
    style.scale = s;
    for (const FretMarker& marker : markers()) {
        style.label = marker.label;
        style.chordRoleLabel = marker.chordRoleLabel;
        style.fingering = marker.fingering;
        style.isRoot = marker.isRoot;
        style.isCurrentlyPlaying = marker.isCurrentlyPlaying;
        style.importance = marker.importance;
        const QPointF centre = geometry_.markerCentre(marker.string, marker.fret, n, leftHanded);
        paintNoteMarker(painter, centre * s, style, palette_, this);
    }
}

} // namespace qv
