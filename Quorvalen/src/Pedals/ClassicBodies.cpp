/*
 * Paints the gain, dynamics, modulation and time bodies through BodyPainter, from the shell up to
 * the controls. The three upright bodies stack their contents downwards from the returned bottoms,
 * while the footswitch hangs from the bottom edge, so the space between absorbs differences in
 * knob rows and font heights. The dynamics body instead takes its rectangles from
 * dynamicsBodyLayout, which works without a painter. Knob and footswitch calls also record the
 * places of the controls, so each control is to be painted once per pass. Whether the pedal is on
 * affects the lamps, displays and meter, not the positions.
 */
#include "Pedals/StompBodies.h"

#include "Pedals/PedalArtwork.h"
#include "Pedals/PedalDisplayMath.h"
#include "Pedals/PedalDisplayPainter.h"

#include "Shell/Localization/Localizer.h"

#include "QuorvalenDesign/ContinuousCorners.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>

namespace qv {

using StompParts::TextStyle;

namespace {

// A light edge at the top running into a dark one at the bottom, so the rim looks lit from above.
QBrush rimGradient(const QRectF& rect, double whiteOpacity, double blackOpacity)
{
    return StompParts::verticalGradient(rect, {grey(1, whiteOpacity), grey(0, blackOpacity)});
}

QColor displayColor(const BodyPainter& body, double offLevel)
{
    return body.isOn ? body.look().accent : grey(offLevel);
}

// Title over nickname, centred; returns the bottom.
double nameBlock(BodyPainter& body, double top, const TextStyle& title, const TextStyle& nickname,
                 double nicknameOpacity, double spacing, QColor color, const QString& titleText)
{
    const double titleBottom = body.textLine(top, titleText, title, color);
    return body.textLine(titleBottom + spacing, body.spec.design.nickname, nickname,
                         withOpacity(color, nicknameOpacity));
}

// The dynamics body's lettering, knob cells and switch block.
const TextStyle dynamicsTitle{11, QFont::ExtraBold, 2.5};
const TextStyle dynamicsNickname{8, QFont::Medium, 2};
const TextStyle dynamicsCaption{7, QFont::Bold};
const TextStyle dynamicsKnobLabel{5.5, QFont::Bold, 0.3, false, false, false, 0.7};
// Lamp, gap and button: 47 in all. The offsets in paintDynamicsBody use the same three numbers and
// must change with them.
constexpr double dynamicsSwitchHeight = 7 + 6 + 34;

} // namespace

// Stacks the title line, the meter and the control row with gaps of 10, and centres the stack in
// the frame less 14 on each side. In a frame 140 high, a title of 14, a meter of 9 and a row of 47
// make 90, so the top is 14 + (112 - 90) / 2 = 25. A taller stack would spill evenly over both
// margins.
DynamicsBodyLayout dynamicsBodyLayout(const QRectF& frame)
{
    const QRectF content = frame.adjusted(14, 14, -14, -14);
    const QFontMetricsF title(StompParts::font(dynamicsTitle));
    const QFontMetricsF nickname(StompParts::font(dynamicsNickname));
    const double headerHeight = title.height();
    const double meterHeight = StompParts::textHeight(dynamicsCaption);
    const double cellHeight = 24 + 3 + StompParts::textHeight(dynamicsKnobLabel);
    // The row takes the taller of the switch block and a knob cell, so that both can be centred on
    // its middle line.
    const double rowHeight = std::max(dynamicsSwitchHeight, cellHeight);
    const double stackHeight = headerHeight + 10 + meterHeight + 10 + rowHeight;
    const double top = content.top() + (content.height() - stackHeight) / 2;
    DynamicsBodyLayout layout;
    layout.title = QRectF(content.left(), top, content.width(), headerHeight);
    // Sets both texts on one baseline: with ascents of 11 and 8 the smaller one starts 3 lower.
    // Aligning the tops would leave the nickname hanging above the title's baseline.
    layout.nickname =
        QRectF(content.left(), top + title.ascent() - nickname.ascent(), content.width(), nickname.height());
    layout.meter = QRectF(content.left(), layout.title.bottom() + 10, content.width(), meterHeight);
    layout.controls = QRectF(content.left(), layout.meter.bottom() + 10, content.width(), rowHeight);
    return layout;
}

void paintGainBody(BodyPainter& body)
{
    const QRectF frame = body.frame;
    body.enclosure({14, body.bodyGradient(frame),
                    [&](const QPainterPath&) { PedalArtwork::paintArtLayer(body.painter, frame, body.spec); },
                    rimGradient(frame, 0.35, 0.45), 2});
    QPainterPath lamp;
    // The lamp covers 12 to 21 from the top, and the knobs start 10 below it, which is the 12 + 9
    // + 10 further down.
    lamp.addEllipse(QPointF(frame.center().x(), 12 + 4.5), 4.5, 4.5);
    if (body.isOn)
        body.glow(lamp, QColor::fromRgbF(1, 0, 0, 0.9f), 6);
    body.painter.fillPath(lamp, body.isOn ? QColor::fromRgbF(1.0f, 0.15f, 0.2f)
                                          : QColor::fromRgbF(0.25f, 0.05f, 0.06f));
    const BodyPainter::Cells cells{.knobSize = 30,
                                   .cellWidth = 30,
                                   .spacing = 8,
                                   .labelGap = 3,
                                   .labelStyle =
                                       TextStyle{6.5, QFont::ExtraBold, 0.6, false, false, false, 0.7}};
    const double knobsBottom = body.knobCells(12 + 9 + 10, cells);
    nameBlock(body, knobsBottom + 10 + 4, TextStyle{13, QFont::Black, 2},
              TextStyle{10, QFont::DemiBold, 0, true, true}, 0.8, 1, body.label, body.spec.design.title);
    // The centre is the bottom margin of 14 plus the radius of 19 above the edge, so in a body 240
    // high the switch covers 188 to 226.
    body.chromeFootswitch(QPointF(frame.center().x(), frame.bottom() - 14 - 19), 38, grey(0.35));
}

// The title and the nickname share one line, set left and right, and so do the meter's segments
// and its caption. Nothing here measures their widths, so long texts can meet.
void paintDynamicsBody(BodyPainter& body)
{
    const QRectF frame = body.frame;
    body.enclosure({8, body.bodyGradient(frame),
                    [&](const QPainterPath&) {
                        PedalArtwork::paintBrushedLines(body.painter, frame, 0.035);
                        PedalArtwork::paintArtLayer(body.painter, frame, body.spec);
                    },
                    rimGradient(frame, 0.3, 0.5), 1.5});
    const DynamicsBodyLayout layout = dynamicsBodyLayout(frame);
    StompParts::text(body.painter, layout.title, body.spec.design.title, dynamicsTitle, body.label,
                     Qt::AlignLeft | Qt::AlignTop);
    StompParts::text(body.painter, layout.nickname, body.spec.design.nickname.toUpper(), dynamicsNickname,
                     withOpacity(body.label, 0.7), Qt::AlignRight | Qt::AlignTop);

    const QRectF& meter = layout.meter;
    const float level = gainReductionLevel(body.spec, body.values, body.isOn);
    // Ten segments of 12 at a pitch of 15 take 147 of the row, which leaves the right end for the
    // caption.
    for (int segment = 0; segment < 10; ++segment) {
        const bool lit = gainReductionSegmentLit(level, segment);
        const QPainterPath shape =
            continuousRoundedRect(QRectF(meter.left() + segment * 15, meter.center().y() - 2.5, 12, 5), 1);
        // The glow goes under the segment's fill. Each segment paints its own, so it can also
        // spread over the neighbour drawn before it.
        if (lit)
            body.glow(shape, withOpacity(body.look().accent, 0.8), 3);
        body.painter.fillPath(shape, lit ? body.look().accent : grey(0, 0.45));
    }
    StompParts::text(body.painter, meter, localized("GR"), dynamicsCaption, withOpacity(body.label, 0.7),
                     Qt::AlignRight | Qt::AlignVCenter);

    const QRectF& row = layout.controls;
    const double rowCenter = row.center().y();
    // The same sum as in dynamicsBodyLayout: knob, gap and label. If the two differ, the row no
    // longer has the height its cells need.
    const double cellHeight = 24 + 3 + StompParts::textHeight(dynamicsKnobLabel);
    // One row from the left without wrapping. In the 272 wide row five cells take 5 * 34 + 4 * 10
    // = 210 and stay clear of the switch at 232; a sixth would reach 254.
    for (int index = 0; index < body.knobCount(); ++index) {
        const double left = row.left() + index * (34 + 10);
        const double top = rowCenter - cellHeight / 2;
        body.machinedKnob(index, QPointF(left + 17, top + 12), 24);
        StompParts::text(body.painter, QRectF(left, top + 27, 34, StompParts::textHeight(dynamicsKnobLabel)),
                         body.spec.knobs[std::size_t(index)].label, dynamicsKnobLabel,
                         withOpacity(body.label, 0.85));
    }
    const double switchLeft = row.right() - 40;
    const double switchTop = rowCenter - dynamicsSwitchHeight / 2;
    StompParts::led(body.painter, QPointF(switchLeft + 20, switchTop + 3.5), 7, body.isOn,
                    body.look().accent);
    // The button starts 13 below the block's top, past the lamp of 7 and the gap of 6.
    const QRectF button(switchLeft, switchTop + 13, 40, 34);
    const QPainterPath face = continuousRoundedRect(button, 5);
    StompParts::shadow(body.painter, face, grey(0, 0.6), 2, {0, 2});
    body.painter.fillPath(face, StompParts::verticalGradient(button, {grey(0.2), grey(0.06)}));
    body.painter.strokePath(face, QPen(grey(1, 0.12), 1));
    // This button is drawn by hand and not through chromeFootswitch, so its rectangle has to be
    // given to the body separately.
    body.footswitchArea(button);
}

void paintModulationBody(BodyPainter& body)
{
    const QRectF frame = body.frame;
    // White stands in when the look has no extra colours, as front on an empty vector is
    // undefined.
    const QColor sheen = body.look().extra.empty() ? QColor(Qt::white) : body.look().extra.front();
    body.enclosure({16, body.bodyGradient(frame),
                    [&](const QPainterPath& outline) {
                        PedalArtwork::paintArtLayer(body.painter, frame, body.spec);
                        // Laid over the art as a diagonal band, strongest in the middle. The ends
                        // use the same colour at zero opacity, so the band fades out without
                        // shifting its hue.
                        body.painter.fillPath(outline,
                                              StompParts::diagonalGradient(frame, {withOpacity(sheen, 0),
                                                                                   withOpacity(sheen, 0.28),
                                                                                   withOpacity(sheen, 0)}));
                    },
                    rimGradient(frame, 0.4, 0.45), 2});
    // The capsule's radius of 17 is half the window's height, which makes its ends fully round.
    const QRectF window(frame.center().x() - 52, 12, 104, 34);
    const QPainterPath capsule = continuousRoundedRect(window, 17);
    body.painter.fillPath(capsule, body.bodyGradient(window));
    // Darkens the body's own gradient rather than replacing it, so a trace of the pedal's colour
    // stays in the window.
    body.painter.fillPath(capsule, grey(0, 0.75));
    paintPedalDisplay(body.painter, window.adjusted(8, 4, -8, -4), body.spec, body.values,
                      displayColor(body, 0.4), true);
    // Stroked after the display, so the ring lies over anything drawn at the window's edge.
    QPen ring(StompParts::verticalGradient(window, {grey(0.95), grey(0.45)}), 2);
    body.painter.strokePath(capsule, ring);

    // Two columns of 44 and a gap of 8 make 96, which leaves 16 on each side of a body 128 wide.
    // Designated initialisers must follow the order in which Cells declares its fields.
    const BodyPainter::Cells cells{.knobSize = 24,
                                   .cellWidth = 44,
                                   .spacing = 8,
                                   .labelStyle =
                                       TextStyle{5.5, QFont::ExtraBold, 0.4, false, false, false, 0.7},
                                   .columns = 2};
    const double gridBottom = body.knobCells(window.bottom() + 8, cells);
    nameBlock(body, gridBottom + 8, TextStyle{12, QFont::Black, 2}, TextStyle{9, QFont::DemiBold}, 0.8, 0,
              body.label, body.spec.design.title);
    body.switchPair();
}

// Builds its shell here instead of through enclosure: shadow, then a centre panel and two wooden
// cheeks under a clip, then the rim. The panel and the cheeks are plain rectangles, and the clip
// alone rounds their outer corners.
void paintTimeBody(BodyPainter& body)
{
    const QRectF frame = body.frame;
    const QPainterPath outline = continuousRoundedRect(frame, 10);
    StompParts::shadow(body.painter, outline, grey(0, 0.7), 8, {0, 6});
    body.painter.save();
    body.painter.setClipPath(outline, Qt::IntersectClip);
    const QRectF panel = frame.adjusted(14, 0, -14, 0);
    body.painter.fillRect(panel, body.bodyGradient(panel));
    PedalArtwork::paintArtLayer(body.painter, panel, body.spec);
    for (const QRectF cheek :
         {QRectF(0, 0, 14, frame.height()), QRectF(frame.right() - 14, 0, 14, frame.height())}) {
        QLinearGradient wood(cheek.topLeft(), cheek.topRight());
        wood.setColorAt(0, QColor::fromRgbF(0.42f, 0.25f, 0.14f));
        wood.setColorAt(0.5, QColor::fromRgbF(0.22f, 0.12f, 0.06f));
        wood.setColorAt(1, QColor::fromRgbF(0.36f, 0.21f, 0.11f));
        body.painter.fillRect(cheek, wood);
        QPainterPath grain;
        // Four grain lines at fifths of the cheek, at 2.8, 5.6, 8.4 and 11.2 of its 14, so none
        // runs along an edge. Each bends slightly left, then right, and ends 1 to the right.
        for (int k = 1; k <= 4; ++k) {
            const double x = cheek.left() + k * cheek.width() / 5;
            grain.moveTo(x, 0);
            grain.cubicTo(x - 2, 0.3 * cheek.height(), x + 2, 0.7 * cheek.height(), x + 1, cheek.height());
        }
        QPen grainPen(grey(0, 0.25), 0.8);
        grainPen.setCapStyle(Qt::FlatCap);
        body.painter.strokePath(grain, grainPen);
    }
    // Ends the clip before the rim is stroked; otherwise the half of the stroke outside the
    // outline would be lost.
    body.painter.restore();
    body.painter.strokePath(outline, QPen(rimGradient(frame, 0.25, 0.5), 1.5));

    // In a body 200 wide the panel is 172 and the window 152, the same width timeBodyCellWidth
    // shares out, so the knob row lines up under the screen.
    const QRectF window(panel.left() + 10, 12, panel.width() - 20, 54);
    const QPainterPath screen = continuousRoundedRect(window, 4);
    body.painter.fillPath(screen, body.bodyGradient(window));
    body.painter.fillPath(screen, grey(0, 0.78));
    paintPedalDisplay(body.painter, window.adjusted(6, 6, -6, -6), body.spec, body.values,
                      displayColor(body, 0.4), true);
    body.painter.strokePath(screen,
                            QPen(StompParts::verticalGradient(window, {grey(1, 0.25), grey(1, 0.04)}), 1));

    // The cells narrow as knobs are added, keeping them in the panel: eight get (152 - 28) / 8 =
    // 15.5, floored to 15.
    const BodyPainter::Cells cells{.cellWidth = timeBodyCellWidth(body.spec.knobs.size())};
    const double knobsBottom = body.knobCells(window.bottom() + 10, cells);
    nameBlock(body, knobsBottom + 10, TextStyle{12, QFont::Black, 3},
              TextStyle{9, QFont::Normal, 0, true, true}, 0.85, 0, body.label, body.spec.design.title);
    body.switchPair();
}

} // namespace qv
