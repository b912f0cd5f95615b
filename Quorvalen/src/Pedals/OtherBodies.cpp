/*
 * Paints pedal bodies and returns the layout held by the BodyPainter. paintBody builds one
 * BodyPainter per call, picks a painter by body kind and hands it that object to draw through. The
 * painters here work back to front, enclosure first, so later shapes cover earlier ones. Most
 * blocks start a few units below the bottom of the one before, while some footers are measured
 * from the frame's bottom. The on state changes colours and glows here, not positions.
 */
#include "Pedals/PedalArtwork.h"
#include "Pedals/PedalDisplayPainter.h"
#include "Pedals/StompBodies.h"

#include "Shell/Localization/Localizer.h"

#include "QuorvalenDesign/ContinuousCorners.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace qv {

using StompParts::TextStyle;

namespace {

// The accent when the pedal is on, otherwise a grey of the caller's choice, so one call serves
// both states.
QColor lit(const BodyPainter& body, double offLevel)
{
    return body.isOn ? body.look().accent : grey(offLevel);
}

// Falls back to the ink so that gradients built from the result have at least one colour.
std::vector<QColor> extraOrInk(const BodyPainter& body)
{
    return body.look().extra.empty() ? std::vector<QColor>{body.look().ink} : body.look().extra;
}

void nicknameLine(BodyPainter& body, double top, const TextStyle& style, QColor color)
{
    body.textLine(top, body.spec.design.nickname, style, color);
}

} // namespace

// The treadle takes the upper part, with the first value shown as a bar under it. The row below
// holds one knob fewer than knobCount plus a small footswitch disc, centred together as one group.
void paintWahBody(BodyPainter& body)
{
    const QRectF frame = body.frame;
    body.enclosure(
        {16, body.bodyGradient(frame), {}, StompParts::verticalGradient(frame, extraOrInk(body)), 2});
    const QRectF treadle(frame.center().x() - 56, 10, 112, 130);
    const QPainterPath pad = continuousRoundedRect(treadle, 12);
    body.painter.fillPath(pad, StompParts::verticalGradient(treadle, {grey(0.16), grey(0.06)}));
    // Twelve ridges of 3 with eleven gaps of 5 make 91, hence the pitch of 8 below. Centred in the
    // treadle, the first ridge starts at 75 - 45.5 = 29.5.
    const double ridgesHeight = 12 * 3 + 11 * 5;
    const double ridgesTop = treadle.center().y() - ridgesHeight / 2;
    for (int ridge = 0; ridge < 12; ++ridge) {
        const QPainterPath capsule = continuousRoundedRect(
            QRectF(treadle.left() + 14, ridgesTop + ridge * 8, treadle.width() - 28, 3), 1.5);
        body.painter.fillPath(capsule, grey(1, 0.06));
    }
    const QColor print = body.look().extra.empty() ? QColor(Qt::yellow) : body.look().extra.front();
    StompParts::text(body.painter, treadle, body.spec.design.nickname.toUpper(),
                     TextStyle{10, QFont::Black, 4}, withOpacity(print, 0.9));

    const double barTop = treadle.bottom() + 8;
    const QRectF track(frame.center().x() - 50, barTop, 100, 6);
    const QPainterPath trackShape = continuousRoundedRect(track, 3);
    body.painter.fillPath(trackShape, grey(0, 0.5));
    const double first = body.values.empty() ? 0.0 : double(body.values.front());
    // A width below 6 would be less than the bar's height and leave no room for its rounded ends.
    // A value of 0.5 gives 50, while 0.03 is raised from 3 to 6.
    const QPainterPath fill =
        continuousRoundedRect(QRectF(track.left(), barTop, std::clamp(100 * first, 6.0, 100.0), 6), 3);
    // The glow goes down first, so that the fill covers its middle.
    if (body.isOn)
        body.glow(fill, body.look().accent, 3);
    body.painter.fillPath(fill, lit(body, 0.4));

    const TextStyle labelStyle{5.5, QFont::ExtraBold};
    const BodyPainter::Cells cells{
        .knobSize = 20,
        .cellWidth = std::max(20.0, StompParts::textWidth(QStringLiteral("RANGE"), labelStyle)),
        .spacing = 10,
        .labelStyle = labelStyle};
    const double rowTop = track.bottom() + 8;
    // Kept at zero or more, so that a pedal without knobs does not get a negative row width.
    const int knobs = std::max(body.knobCount() - 1, 0);
    // Each cell brings a gap of 10, the last one separating the knobs from the 22 wide disc: two
    // cells of 20 give 82.
    const double rowWidth = knobs * (cells.cellWidth + 10) + 22;
    // The last argument works out to 32 for any knob count: the disc plus the gap before it.
    body.knobCells(rowTop, cells, 1, rowWidth - (knobs * cells.cellWidth + (knobs - 1) * 10));
    const QRectF disc(frame.center().x() + rowWidth / 2 - 22, rowTop + (body.cellHeight(cells) - 22) / 2, 22,
                      22);
    QPainterPath discShape;
    discShape.addEllipse(disc);
    StompParts::shadow(body.painter, discShape, grey(0, 0.5), 2, {0, 1});
    body.painter.fillPath(discShape, StompParts::verticalGradient(disc, extraOrInk(body)));
    body.painter.setPen(Qt::NoPen);
    body.painter.setBrush(body.isOn ? body.look().accent : grey(0, 0.4));
    body.painter.drawEllipse(disc.center(), 3.5, 3.5);
    body.footswitchArea(disc);

    const TextStyle title{11, QFont::Black, 3};
    // Measured up from the bottom, so the title keeps its place when the knob row changes height.
    body.textLine(frame.bottom() - 10 - StompParts::textHeight(title), body.spec.design.title, title,
                  body.look().ink);
}

void paintEnvelopeBody(BodyPainter& body)
{
    const QRectF frame = body.frame;
    std::vector<QColor> fadedTrim;
    for (const QColor& color : extraOrInk(body))
        fadedTrim.push_back(withOpacity(color, 0.8));
    body.enclosure({14, body.bodyGradient(frame), {}, StompParts::verticalGradient(frame, fadedTrim), 1.5});
    const QRectF window(frame.center().x() - 56, 12, 112, 40);
    const QPainterPath screen = continuousRoundedRect(window, 5);
    body.painter.fillPath(screen, grey(0, 0.75));
    // Drawn between the dark fill and the rim: the fill would hide it if it came later, and the
    // rim has to stay on top.
    paintPedalDisplay(body.painter, window.adjusted(5, 5, -5, -5), body.spec, body.values, lit(body, 0.4),
                      true);
    body.painter.strokePath(screen, QPen(StompParts::verticalGradient(window, extraOrInk(body)), 1.5));

    const BodyPainter::Cells cells{.cellWidth = 34, .spacing = 8, .columns = 3};
    const double gridBottom = body.knobCells(window.bottom() + 8, cells);
    const double titleBottom =
        body.textLine(gridBottom + 8, localized("ENVELOPE"), TextStyle{11, QFont::Black, 2}, body.look().ink);
    nicknameLine(body, titleBottom, TextStyle{9, QFont::DemiBold, 0, true, true},
                 withOpacity(body.look().ink, 0.85));
    body.switchPair(8, 34, QColor::fromRgbF(0.4f, 0.28f, 0.1f), extraOrInk(body));
}

// One routine serves two looks. The EQ family gets a wide window, larger knobs and brushed lines,
// with the art kept off the knob row; the others get a prism between window and knobs.
void paintSimpleBody(BodyPainter& body)
{
    const QRectF frame = body.frame;
    const bool isEQ = body.spec.design.family == PedalFamily::eq;
    const double radius = isEQ ? 8 : 14;
    const double windowWidth = isEQ ? 190 : 104;
    const QRectF window(frame.center().x() - windowWidth / 2, 12, windowWidth, 44);
    body.enclosure({radius, body.bodyGradient(frame),
                    [&](const QPainterPath&) {
                        // save and restore confine the clip below to this layer; without them the
                        // knobs drawn later would be clipped away too.
                        body.painter.save();
                        if (isEQ) {
                            PedalArtwork::paintBrushedLines(body.painter, frame, 0.06);
                            // The faders of the art stay clear of the knobs and their names.
                            QPainterPath clear;
                            clear.addRect(frame);
                            QPainterPath knobRow;
                            // The window ends at 56, so the strip cut out runs from 60 to 108, and
                            // the knobs start at 64.
                            knobRow.addRect(QRectF(frame.left(), window.bottom() + 4, frame.width(), 48));
                            body.painter.setClipPath(clear.subtracted(knobRow), Qt::IntersectClip);
                        }
                        PedalArtwork::paintArtLayer(body.painter, frame, body.spec);
                        body.painter.restore();
                    },
                    StompParts::verticalGradient(frame, {grey(1, 0.35), grey(0, 0.45)}), 1.5});
    const QPainterPath screen = continuousRoundedRect(window, 5);
    // The 0.8 black laid over the body's own gradient leaves a faint tint of it in the screen.
    body.painter.fillPath(screen, body.bodyGradient(window));
    body.painter.fillPath(screen, grey(0, 0.8));
    paintPedalDisplay(body.painter, window.adjusted(6, 6, -6, -6), body.spec, body.values, lit(body, 0.4),
                      true);
    body.painter.strokePath(screen, QPen(grey(1, 0.2), 1));

    // Running top of the next block: the knobs start at 64 on an EQ, and at 94 elsewhere, after
    // the prism's 22 and another 8.
    double top = window.bottom() + 8;
    if (!isEQ) {
        const QRectF prism(frame.center().x() - 13, top, 26, 22);
        const QPainterPath shape = PedalArtwork::prismPath(prism);
        StompParts::shadow(body.painter, shape, grey(0, 0.5), 2, {0, 2});
        body.painter.fillPath(shape,
                              StompParts::diagonalGradient(prism, {grey(0.98), grey(0.55), grey(0.85)}));
        top = prism.bottom() + 8;
    }
    const BodyPainter::Cells cells{.knobSize = isEQ ? 26.0 : 22.0,
                                   .cellWidth = isEQ ? 34.0 : 26.0,
                                   .spacing = isEQ ? 14.0 : 4.0,
                                   .labelStyle =
                                       TextStyle{5.5, QFont::ExtraBold, 0, false, false, false, 0.6}};
    const double knobsBottom = body.knobCells(top, cells);
    const double titleBottom =
        body.textLine(knobsBottom + 8, body.spec.design.title, TextStyle{12, QFont::Black, 3}, body.label);
    nicknameLine(body, titleBottom, TextStyle{9, QFont::DemiBold}, withOpacity(body.label, 0.8));
    body.switchPair();
}

void paintCreativeBody(BodyPainter& body)
{
    const QRectF frame = body.frame;
    const QColor accent = body.look().accent;
    body.enclosure({10, StompParts::verticalGradient(frame, {grey(0.1), grey(0.02)}),
                    [&](const QPainterPath& outline) {
                        PedalArtwork::paintCreativeArtLayer(body.painter, frame, body.spec, body.isOn);
                        // Filled after the art, so this pale diagonal lies over it.
                        body.painter.fillPath(outline, StompParts::diagonalGradient(
                                                           frame, {grey(1, 0.1), grey(1, 0), grey(1, 0)}));
                    },
                    body.isOn ? QBrush(withOpacity(accent, 0.9)) : QBrush(grey(0.3, 0.5)), 1.5,
                    body.isOn ? withOpacity(accent, 0.25) : grey(0, 0.6), 8, QPointF(0, 4)});
    const QRectF window(frame.center().x() - 46, 12, 92, 50);
    const QPainterPath screen = continuousRoundedRect(window, 4);
    // The opaque black that follows hides any glow inside the screen, leaving only what spreads
    // around it.
    if (body.isOn)
        body.glow(screen, withOpacity(accent, 0.35), 4);
    body.painter.fillPath(screen, Qt::black);
    paintPedalDisplay(body.painter, window.adjusted(5, 5, -5, -5), body.spec, body.values, lit(body, 0.35),
                      true);
    body.painter.strokePath(screen, QPen(withOpacity(lit(body, 0.3), 0.5), 1));

    // Four cells of 22 and three gaps of 2 make 94, so a full row is about as wide as the 92 wide
    // window.
    const BodyPainter::Cells cells{
        .knobSize = 18, .cellWidth = 22, .spacing = 2, .labels = false, .columns = 4};
    const double gridBottom = body.knobCells(window.bottom() + 8, cells);
    const double titleBottom = body.textLine(gridBottom + 8, body.spec.design.title,
                                             TextStyle{11, QFont::Black, 2.5}, body.look().ink);
    body.textLine(titleBottom, body.spec.design.nickname.toUpper(),
                  TextStyle{8, QFont::DemiBold, 0, false, false, true}, lit(body, 0.3));

    // Placed from the frame's bottom rather than below the text, so extra knob rows bring the text
    // closer but do not move the button.
    const QRectF button(frame.center().x() - 16, frame.bottom() - 12 - 32, 32, 32);
    QPainterPath disc;
    disc.addEllipse(button);
    body.painter.fillPath(disc, StompParts::verticalGradient(button, {grey(0.3), grey(0.08)}));
    QPainterPath ring;
    ring.addEllipse(button.adjusted(4, 4, -4, -4));
    if (body.isOn)
        body.glow(ring, accent, 4);
    body.painter.strokePath(ring, QPen(lit(body, 0.3), 1.5));
    body.footswitchArea(button);
}

StompLayout paintBody(QPainter& painter, const PedalSpec& spec, const std::vector<float>& values, bool isOn)
{
    // The painters change pens, brushes and hints, so the caller's state is saved here and put
    // back after the switch.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    BodyPainter body(painter, spec, values, isOn);
    switch (bodyKind(spec.design)) {
    case PedalBodyKind::gain:
        paintGainBody(body);
        break;
    case PedalBodyKind::dynamics:
        paintDynamicsBody(body);
        break;
    case PedalBodyKind::modulation:
        paintModulationBody(body);
        break;
    case PedalBodyKind::time:
        paintTimeBody(body);
        break;
    case PedalBodyKind::wah:
        paintWahBody(body);
        break;
    case PedalBodyKind::envelope:
        paintEnvelopeBody(body);
        break;
    case PedalBodyKind::simple:
        paintSimpleBody(body);
        break;
    case PedalBodyKind::creative:
        paintCreativeBody(body);
        break;
    }
    painter.restore();
    // Read only after the switch, since the painters work on this same body and its layout belongs
    // to the finished picture.
    return body.layout;
}

} // namespace qv
