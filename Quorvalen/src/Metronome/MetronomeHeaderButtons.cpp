/*
 * Paints the two round header buttons and keeps their accessible names in step with their state.
 * That state comes from outside: a click changes neither running_ nor expanded_, so whoever
 * handles it has to call setRunning or setExpanded. Each setter stores its flag, renames the
 * button and requests a repaint, and paintEvent picks the glyph from the flag.
 */
#include "Metronome/MetronomeHeaderButtons.h"

#include "Metronome/MetronomeSymbols.h"
#include "Shell/Localization/Localizer.h"

#include "QuorvalenDesign/BrandAppearance.h"
#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/BrandMotion.h"
#include "QuorvalenDesign/Symbols.h"

#include <QPainter>
#include <QTimer>

namespace qv {

namespace {

constexpr int pressedMilliseconds = 100;
constexpr Motion pressSpring{Motion::Kind::spring, 0.2, 0.6};

} // namespace

MetronomePlayButton::MetronomePlayButton(QWidget* parent)
    : QAbstractButton(parent), scale_(this, 1, pressSpring, [this] { update(); })
{
    registerMetronomeSymbols();
    setFixedSize(38, 38);
    setCursor(Qt::PointingHandCursor);
    // The flag is already false; the call is here for the accessible name and description it sets.
    setRunning(false);
    connect(this, &QAbstractButton::clicked, this, [this] {
        pressedLook_ = true;
        scale_.animateTo(0.92);
        // A second click inside the 100 ms does not prolong the look: its animateTo(0.92) finds
        // the target unchanged, and the first timer still sends the face back to 1. With this as
        // context, a pending timer is dropped when the button is destroyed.
        QTimer::singleShot(pressedMilliseconds, this, [this] {
            pressedLook_ = false;
            scale_.animateTo(1);
        });
    });
    connect(&BrandAppearance::instance(), &BrandAppearance::schemeChanged, this, [this] { update(); });
}

void MetronomePlayButton::setRunning(bool running)
{
    running_ = running;
    setAccessibleName(localized(running ? "a11y.metronome.stop.label" : "a11y.metronome.start.label"));
    setAccessibleDescription(localized(running ? "a11y.metronome.stop.hint" : "a11y.metronome.start.hint"));
    update();
}

void MetronomePlayButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The origin moves to the middle of the 38-point square first, so that scaling shrinks the
    // face about its centre and not towards the top-left corner.
    painter.translate(19, 19);
    painter.scale(scale_.value(), scale_.value());
    painter.setPen(Qt::NoPen);
    painter.setBrush(BrandColor::accent().color(this));
    painter.drawEllipse(QPointF(0, 0), 17, 17);
    const QPointF center = running_ ? QPointF(0, 0) : QPointF(1, 0);
    Symbols::paint(painter, running_ ? "stop.fill" : "play.fill", center, 14, BrandColor::ink().color(this),
                   QFont::Bold);
}

MetronomeExpandButton::MetronomeExpandButton(QWidget* parent) : QAbstractButton(parent)
{
    setFixedSize(26, 26);
    setCursor(Qt::PointingHandCursor);
    setExpanded(false);
    setAccessibleDescription(localized("a11y.metronome.expand.hint"));
    connect(&BrandAppearance::instance(), &BrandAppearance::schemeChanged, this, [this] { update(); });
}

void MetronomeExpandButton::setExpanded(bool expanded)
{
    expanded_ = expanded;
    setAccessibleName(localized(expanded ? "a11y.metronome.collapse.label" : "a11y.metronome.expand.label"));
    update();
}

bool MetronomeExpandButton::hitButton(const QPoint& position) const
{
    // The corners of the square do not react: (0, 0) lies about 18.4 from the centre, beyond the
    // radius of 13.
    return QLineF(QPointF(13, 13), position).length() <= 13;
}

void MetronomeExpandButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(BrandColor::text().color(this, 0.3), 1));
    painter.setBrush(Qt::NoBrush);
    // Half of the one-point pen falls outside the radius, so 12.5 + 0.5 just reaches the widget's
    // edge without being cut.
    painter.drawEllipse(QPointF(13, 13), 12.5, 12.5);
    Symbols::paint(painter, expanded_ ? "chevron.down" : "chevron.up", QPointF(13, 13), 11,
                   BrandColor::text().color(this), QFont::Bold);
}

} // namespace qv
