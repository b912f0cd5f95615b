/*
 * Draws a dock with a clickable header and builds or deletes its body as it opens and closes. The
 * setters store one value and call refresh, which brings chevron, texts and content in line with
 * the stored state. Clicks change nothing here: they emit the wanted state, and the owner answers
 * with setExpanded or setDetached. Content appears and vanishes through fadeTo, which shares one
 * animation and one opacity effect between both directions, so a fade can turn round halfway.
 */
#include "Amp/AmpDockPanel.h"

#include "Amp/AmpButton.h"
#include "Amp/AmpSymbols.h"
#include "Shell/Localization/Localizer.h"

#include "QuorvalenDesign/AccessibleControl.h"
#include "QuorvalenDesign/AnimatedValue.h"
#include "QuorvalenDesign/BrandButton.h"
#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/BrandMotion.h"
#include "QuorvalenDesign/BrandType.h"
#include "QuorvalenDesign/ContinuousCorners.h"
#include "QuorvalenDesign/Symbols.h"
#include "Shell/Views/TokenColor.h"

#include <QAbstractButton>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPropertyAnimation>
#include <QVBoxLayout>

namespace qv {

namespace {

// Scales the alpha the colour already has instead of replacing it: at opacity 0.18 an opaque
// colour gets 0.18, a half transparent one 0.09.
QColor faded(QColor color, double opacity)
{
    color.setAlphaF(static_cast<float>(color.alphaF() * opacity));
    return color;
}

} // namespace

class AmpDockPanel::Chevron : public AmpButton {
public:
    explicit Chevron(QWidget* parent) : AmpButton(parent), angle_(this, 0) { setFixedSize(20, 20); }
    void setExpanded(bool expanded, bool animated)
    {
        expanded_ = expanded;
        // The tooltip doubles as the spoken description, so refresh has to set it before calling
        // this.
        setAccessibleDescription(toolTip());
        if (animated)
            angle_.animateTo(expanded ? 90 : 0, BrandMotion::springMedium);
        else
            angle_.setImmediately(expanded ? 90 : 0);
        update();
    }
    double angle() const { return angle_.value(); }
    QString accessibleValue() const override
    {
        return localized(expanded_ ? "a11y.expanded" : "a11y.collapsed");
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // With the origin in the middle, the sign turns about the centre of the button.
        p.translate(width() / 2.0, height() / 2.0);
        p.rotate(angle_.value());
        Symbols::paint(p, "chevron.right", {}, 11, BrandColor::textSecondary().color(this), QFont::Bold);
    }

private:
    bool expanded_ = false;
    AnimatedValue angle_;
};

// Members are built in the order the header declares them, so header_ exists before the three
// widgets parented to it. The body reads texts_, as the parameter has been moved from.
AmpDockPanel::AmpDockPanel(Texts texts, Content content, QWidget* parent)
    : QWidget(parent), texts_(std::move(texts)), makeContent_(std::move(content)), header_(new QWidget(this)),
      chevron_(new Chevron(header_)), caption_(new QLabel(header_)),
      windowButton_(new BrandButton(BrandButtonKind::quiet, {}, header_))
{
    registerAmpSymbols();
    setAccessibleName(texts_.title);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* row = new QHBoxLayout(header_);
    row->setContentsMargins(14, 14, 14, 14);
    row->setSpacing(12);
    row->addWidget(chevron_);
    auto* title = new QLabel(texts_.title, header_);
    title->setFont(BrandType::font(BrandType::sectionTitle()));
    keepTokenColor(*title, QPalette::WindowText, BrandColor::text());
    markAsHeader(*title);
    row->addWidget(title);
    caption_->setFont(BrandType::font(BrandType::caption()));
    keepTokenColor(*caption_, QPalette::WindowText, BrandColor::textSecondary());
    row->addWidget(caption_);
    row->addStretch();
    row->addWidget(windowButton_);
    column->addWidget(header_);
    // The band is a plain widget without a click signal; eventFilter turns its mouse releases into
    // expansionToggled.
    header_->installEventFilter(this);
    header_->setCursor(Qt::PointingHandCursor);
    chevron_->setAccessibleName(texts_.title);

    fading_ = new QPropertyAnimation(this);
    fading_->setPropertyName("opacity");
    fading_->setDuration(BrandMotion::springMedium.durationMs());
    fading_->setEasingCurve(BrandMotion::springMedium.easing());
    connect(chevron_, &QAbstractButton::clicked, this, [this] { emit expansionToggled(!expanded_); });
    connect(windowButton_, &QAbstractButton::clicked, this, [this] { emit windowToggled(!detached_); });
    refresh();
}

QAbstractButton* AmpDockPanel::chevron() const
{
    return chevron_;
}

void AmpDockPanel::setCaption(const QString& caption)
{
    caption_text_ = caption;
    refresh();
}

void AmpDockPanel::setDetached(bool detached)
{
    detached_ = detached;
    refresh();
}

void AmpDockPanel::setExpanded(bool expanded, bool animated)
{
    expanded_ = expanded;
    refresh(animated);
}

double AmpDockPanel::contentOpacity() const
{
    return fade_ ? fade_->opacity() : 1;
}

double AmpDockPanel::chevronAngle() const
{
    return chevron_->angle();
}

bool AmpDockPanel::eventFilter(QObject* watched, QEvent* event)
{
    // The row answers a click that neither button took; the band around it does not.
    if (watched == header_ && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        // contentsRect leaves out the row's margins of 14: in a header of 300 by 50, only x 14 to
        // 285 and y 14 to 35 answer. A release in the margin or on a detached dock is still
        // consumed.
        if (header_->layout()->contentsRect().contains(static_cast<QMouseEvent*>(event)->position().toPoint())
            && !detached_)
            emit expansionToggled(!expanded_);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// Without animation, as from setCaption and setDetached, this also ends a fade under way: chevron
// and content go straight to their final state.
void AmpDockPanel::refresh(bool animated)
{
    chevron_->setVisible(!detached_);
    chevron_->setToolTip(localized(expanded_ ? texts_.collapseKey : texts_.expandKey));
    chevron_->setExpanded(expanded_, animated);
    caption_->setText(detached_ ? localized("pedalboard.dock.inWindow") : caption_text_);
    windowButton_->setText(localized(detached_ ? "amp.dock.attach" : "amp.dock.detach"));
    windowButton_->setSymbol(detached_ ? "rectangle.bottomhalf.inset.filled" : "macwindow.on.rectangle");
    // Content exists only for a dock that is expanded and attached. Detaching leaves expanded_
    // alone, so an expanded dock gets new content when it is attached again.
    if (expanded_ && !detached_)
        showContent(animated);
    else
        hideContent(animated);
}

void AmpDockPanel::showContent(bool animated)
{
    // True only when this call builds the content; one still fading out is kept and reused.
    // Without a callback content_ stays null and the dock shows its header alone.
    const bool made = content_ == nullptr && makeContent_;
    if (made) {
        content_ = new QWidget(this);
        auto* inset = new QVBoxLayout(content_);
        inset->setContentsMargins(14, 12, 14, 14);
        if (QWidget* inner = makeContent_(content_))
            inset->addWidget(inner);
        layout()->addWidget(content_);
        content_->show();
    }
    if (content_ == nullptr)
        return;
    // A new content fades in from nothing; one fading out comes back from where it is.
    fadeTo(made ? 0 : contentOpacity(), 1, animated, {});
}

void AmpDockPanel::hideContent(bool animated)
{
    if (content_ == nullptr)
        return;
    // Deletion waits for the end of an animated fade. The effect belongs to content_ and dies with
    // it, so fade_ is only cleared.
    fadeTo(contentOpacity(), 0, animated, [this] {
        delete content_;
        content_ = nullptr;
        fade_ = nullptr;
    });
}

void AmpDockPanel::fadeTo(double from, double to, bool animated, const std::function<void()>& done)
{
    // Stopping does not emit finished, but the old connection would still fire at the end of the
    // new fade: a dock reopened while closing would then lose its content once it had faded in.
    fading_->stop();
    fading_->disconnect(this);
    // The effect lives only while the content fades: a widget under an effect cannot be drawn
    // into another painter (a grab of the page, a printed picture).
    const auto settle = [this, to, done] {
        // An animated fade runs this after fadeTo has returned, so the lambda holds copies of its
        // values.
        if (to == 1 && fade_) {
            content_->setGraphicsEffect(nullptr);
            fade_ = nullptr;
        }
        if (done)
            done();
    };
    // A dock that is not on screen settles at once, so closing it deletes the content within this
    // call.
    if (!animated || !BrandMotion::animationsEnabled() || !isVisible())
        return settle();
    // Turning back in mid-fade finds the effect still in place: a dock reopened at 0.4 goes on
    // from 0.4 to 1.
    if (!fade_) {
        fade_ = new QGraphicsOpacityEffect(content_);
        content_->setGraphicsEffect(fade_);
    }
    fade_->setOpacity(from);
    fading_->setTargetObject(fade_);
    fading_->setStartValue(from);
    fading_->setEndValue(to);
    connect(fading_, &QAbstractAnimation::finished, this, settle);
    fading_->start();
}

void AmpDockPanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Half a pixel inwards, the border of one pixel covers whole pixels and stays inside the
    // widget.
    const QPainterPath shape = continuousRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10);
    painter.fillPath(shape, BrandColor::surface().color(this));
    painter.save();
    // Keeps the band within the rounded corners. The clip is dropped before the border is drawn,
    // as it would cut off the outer half of the line.
    painter.setClipPath(shape);
    painter.fillRect(header_->geometry(), faded(BrandColor::music().color(this), 0.18));
    painter.restore();
    painter.strokePath(shape, QPen(faded(BrandColor::music().color(this), 0.45), 1));
}

} // namespace qv
