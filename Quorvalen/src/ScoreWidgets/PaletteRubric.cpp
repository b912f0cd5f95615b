/*
 * Builds a collapsible section from a clickable header, a body that unrolls and a hairline. A
 * click goes through `PaletteRubric::setOpen`, which moves header and body together and then
 * writes the flag to the store, if there is one. Changes of the store come back through its
 * `changed` signal and end in the same `showOpen`, so a click and an outside change share one
 * path. The body animates a fraction of its content's height and lets the surrounding layout
 * follow.
 */
#include "ScoreWidgets/PaletteRubric.h"

#include "ScoreWidgets/PaletteRubrics.h"
#include "Shell/Localization/Localizer.h"

#include "QuorvalenDesign/AccessibleControl.h"
#include "QuorvalenDesign/AnimatedValue.h"
#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/BrandMotion.h"
#include "QuorvalenDesign/BrandType.h"
#include "QuorvalenDesign/Symbols.h"
#include "QuorvalenPlatform/Defaults/DefaultsStore.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <cmath>

namespace qv {

namespace {

constexpr double chevronSize = 8;
constexpr double titleGap = 5;
constexpr double dotSide = 5;
constexpr int headerHeight = 30;

// Opening and closing a rubric: its chevron turns and its content unrolls together.
constexpr Motion rubricMotion{Motion::Kind::easeInOut, 0.15};

// The hairline under a rubric.
class RubricSeparator final : public QWidget {
public:
    explicit RubricSeparator(QWidget* parent) : QWidget(parent)
    {
        setFixedHeight(1);
        // A line between parts: a drawing, nothing to tell.
        markAsDecorative(*this);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter(this).fillRect(rect(), BrandColor::line().color(this));
    }
};

} // namespace

// The rubric's content at its full height, shown down to `reveal` of it: unrolled from the
// top as the rubric opens, rolled up as it closes, hidden once closed.
class PaletteRubricBody final : public QWidget {
public:
    explicit PaletteRubricBody(QWidget* parent)
        : QWidget(parent), inner_(new QWidget(this)), animation_(new QVariantAnimation(this))
    {
        column_ = new QVBoxLayout(inner_);
        // The room of 10 under the content belongs to the inner widget, so it rolls up with the
        // content and leaves no gap when closed.
        column_->setContentsMargins(0, 0, 0, 10);
        column_->setSpacing(6);
        // With a fixed vertical policy the layout gives the body exactly its hinted height, which
        // is how `reveal_` controls what is seen.
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        connect(animation_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
            reveal_ = value.toDouble();
            updateGeometry();
        });
        // Stopping the animation midway does not emit `finished`, so an interrupted closing never
        // hides a body that is opening again.
        connect(animation_, &QVariantAnimation::finished, this, [this] { settle(); });
    }

    QVBoxLayout* column() const { return column_; }
    double reveal() const { return reveal_; }
    bool isMoving() const { return animation_->state() == QAbstractAnimation::Running; }

    void showOpen(bool open, bool animated)
    {
        // Told again of where it is going (the stored flag echoing a click): it goes on.
        if ((open ? 1 : 0) == target_ && (isMoving() || reveal_ == target_))
            return;
        // Kept as 0 or 1, on the same scale as `reveal_`, so the two can be compared directly.
        target_ = open ? 1 : 0;
        animation_->stop();
        // Must come before the `isVisible()` test below: a closed body is hidden, and without this
        // each opening would jump straight to its end.
        if (open)
            show();
        // Jumps to the end when no motion is wanted, when the body is not on screen (as while the
        // rubric is being built) or when there is no distance to cover.
        if (!animated || !BrandMotion::animationsEnabled() || !isVisible() || reveal_ == target_) {
            reveal_ = target_;
            settle();
            return;
        }
        // Starts from the height now shown, so a reversal does not jump: closed again at 0.4 open,
        // it rolls from 0.4 to 0, still over the full duration.
        animation_->setStartValue(reveal_);
        animation_->setEndValue(target_);
        animation_->setDuration(rubricMotion.durationMs());
        animation_->setEasingCurve(rubricMotion.easing());
        animation_->start();
    }

    QSize sizeHint() const override
    {
        const QSize full = inner_->sizeHint();
        // A content 100 high at a `reveal_` of 0.4 asks for 40.
        return {full.width(), static_cast<int>(std::lround(full.height() * reveal_))};
    }
    QSize minimumSizeHint() const override
    {
        // The minimum height equals the hint, so a crowded layout cannot squeeze the body below
        // the part revealed.
        return {inner_->minimumSizeHint().width(), sizeHint().height()};
    }

protected:
    bool event(QEvent* event) override
    {
        // The content changed its size: the rubric follows.
        if (event->type() == QEvent::LayoutRequest) {
            // The body has no layout of its own, so it must both pass the new hint on to its
            // parent's layout and resize the inner widget itself.
            updateGeometry();
            place();
        }
        return QWidget::event(event);
    }
    void resizeEvent(QResizeEvent*) override { place(); }

private:
    // The inner widget keeps its full height from the top edge, and the shorter body clips the
    // rest. Sizing it to the body instead would squash the content during the motion.
    void place() { inner_->setGeometry(0, 0, width(), inner_->sizeHint().height()); }
    void settle()
    {
        // Takes the exact target, then hides the body at 0, since a hidden widget takes no part in
        // its parent's layout.
        reveal_ = target_;
        updateGeometry();
        setVisible(target_ > 0);
    }

    QWidget* inner_;
    QVBoxLayout* column_;
    QVariantAnimation* animation_;
    // Both start fully open: a first `showOpen(true)` has nothing to do, and a first
    // `showOpen(false)` made without animation closes at once.
    double reveal_ = 1;
    double target_ = 1;
};

PaletteRubricHeader::PaletteRubricHeader(const QString& title, QWidget* parent)
    : QAbstractButton(parent), turn_(this, 0)
{
    setText(title);
    setAccessibleName(title);
    setFont(BrandType::textFont(BrandType::label()));
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void PaletteRubricHeader::setOpen(bool open, bool animated)
{
    // The flag flips at once, so the text colour and the spoken value already tell the new state
    // while the chevron is still turning.
    open_ = open;
    if (animated)
        turn_.animateTo(open ? 90 : 0, rubricMotion);
    else
        turn_.setImmediately(open ? 90 : 0);
    update();
}

void PaletteRubricHeader::setCarries(bool carries)
{
    if (carries_ == carries)
        return;
    carries_ = carries;
    update();
}

QString PaletteRubricHeader::accessibleValue() const
{
    return localized(open_ ? "a11y.expanded" : "a11y.collapsed");
}

QSize PaletteRubricHeader::sizeHint() const
{
    const QFontMetricsF metrics(font());
    // Measures the styled text, the same string that is painted, since styling may change its
    // width. A title 60 wide gives 8 + 5 + 60 + 5 + 5 = 83.
    const double title = metrics.horizontalAdvance(BrandType::styledText(BrandType::label(), text()));
    return {static_cast<int>(std::ceil(chevronSize + titleGap + title + titleGap + dotSide)), headerHeight};
}

void PaletteRubricHeader::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor colour = (open_ ? BrandColor::textSecondary() : BrandColor::textTertiary()).color(this);
    const double middle = QRectF(rect()).center().y();
    // The origin moves to the chevron's centre so that it turns in place; without the restore, the
    // title and the dot would be turned too.
    p.save();
    p.translate(chevronSize / 2, middle);
    p.rotate(turn_.value());
    Symbols::paint(p, "chevron.right", QPointF(0, 0), chevronSize, colour, QFont::Bold);
    p.restore();
    p.setPen(colour);
    p.setFont(font());
    // The dot's room is kept free even when no dot is drawn, so the title does not shift as
    // `carries_` changes.
    p.drawText(QRectF(rect()).adjusted(chevronSize + titleGap, 0, -(dotSide + titleGap), 0),
               Qt::AlignLeft | Qt::AlignVCenter, BrandType::styledText(BrandType::label(), text()));
    if (carries_) {
        p.setPen(Qt::NoPen);
        p.setBrush(BrandColor::accent().color(this));
        p.drawEllipse(QRectF(width() - dotSide, middle - dotSide / 2, dotSide, dotSide));
    }
}

PaletteRubric::PaletteRubric(const QString& title, std::string id, DefaultsStore* defaults, QWidget* parent)
    : QWidget(parent), id_(std::move(id)), defaults_(defaults), header_(new PaletteRubricHeader(title, this)),
      body_(new PaletteRubricBody(this))
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(header_);
    column->addWidget(body_);
    column->addWidget(new RubricSeparator(this));
    // The starting state is set before anything is connected and without motion, so a new rubric
    // appears already settled.
    showOpen(defaults_ != nullptr ? PaletteRubrics::isOpen(*defaults_, id_)
                                  : PaletteRubrics::opensByDefault(id_),
             false);
    connect(header_, &QAbstractButton::clicked, this, [this] { setOpen(!isOpen()); });
    if (defaults_ == nullptr)
        return;
    setHidden(PaletteRubrics::isHidden(*defaults_, id_));
    const QString openKey = QString::fromStdString(PaletteRubrics::openKey(id_));
    const QString hiddenKey = QString::fromStdString(PaletteRubrics::hiddenKey(id_));
    // One signal serves all keys, so both names are worked out once and compared. The rubric's own
    // writes can come back this way too; the body ignores a target it already has.
    connect(defaults_, &DefaultsStore::changed, this, [this, openKey, hiddenKey](const QString& key) {
        if (key == hiddenKey)
            setHidden(PaletteRubrics::isHidden(*defaults_, id_));
        else if (key == openKey)
            showOpen(PaletteRubrics::isOpen(*defaults_, id_), true);
    });
}

PaletteRubric::~PaletteRubric() = default;

// Defined here because the header only declares the body's class, and turning it into a `QWidget*`
// needs the full definition.
QWidget* PaletteRubric::body() const
{
    return body_;
}

void PaletteRubric::setContent(QWidget* content)
{
    // `addWidget` appends, so a second call puts its content below the first rather than replacing
    // it.
    body_->column()->addWidget(content);
}

void PaletteRubric::setOpen(bool open)
{
    // Moves before storing, so an echo from the store finds the body already on its way and does
    // not restart it.
    showOpen(open, true);
    if (defaults_ != nullptr)
        PaletteRubrics::setOpen(*defaults_, id_, open);
}

void PaletteRubric::showOpen(bool open, bool animated)
{
    header_->setOpen(open, animated);
    body_->showOpen(open, animated);
}

} // namespace qv
