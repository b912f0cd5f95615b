/*
 * Paints the backgrounds, headings and page shapes that content sits on. Brand colours are looked
 * up at paint time against the widget, and the two text widgets measure in sizeHint with the same
 * fonts and gaps that paintEvent uses, so both must change together. The document page stacks
 * three layers, its own paper, the content masked to the sheet and a fold on top, cut from path
 * functions that share their proportions so that the edges agree. An editor backdrop follows its
 * window through an event filter.
 */
#include "QuorvalenDesign/BrandSurfaces.h"

#include "Painting.h"
#include "QuorvalenDesign/AccessibleControl.h"
#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/BrandMetrics.h"
#include "QuorvalenDesign/BrandType.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>

#include <cmath>

namespace qv {

BrandPage::BrandPage(QWidget* parent) : QWidget(parent) {}

void BrandPage::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // The end points follow the current height, so the full blend spans a page of any height.
    QLinearGradient gradient(QPointF(width() / 2.0, 0), QPointF(width() / 2.0, height()));
    gradient.setColorAt(0, BrandColor::pageTop().color(this));
    gradient.setColorAt(1, BrandColor::pageBottom().color(this));
    p.fillRect(rect(), gradient);
}

BrandTabTitle::BrandTabTitle(const QString& title, const QString& subtitle, QWidget* parent)
    : QWidget(parent), title_(title), subtitle_(subtitle)
{
    markAsHeader(*this);
    setAccessibleName(subtitle.isEmpty() ? title : title + ", " + subtitle);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

QSize BrandTabTitle::sizeHint() const
{
    const QFontMetricsF titleMetrics(BrandType::textFont(BrandType::tabTitle()));
    double width = titleMetrics.horizontalAdvance(title_);
    // Two gaps of 4 precede the rule, as in paintEvent. With a title 27 high, a subtitle of 14 and
    // a rule of 3, the height is 27 + 8 + 3 + 4 + 14 = 56.
    double height = titleMetrics.height() + 4 + 4 + BrandMetrics::titleRuleHeight;
    if (!subtitle_.isEmpty()) {
        const QFontMetricsF subtitleMetrics(BrandType::textFont(BrandType::caption()));
        width = std::max(width, subtitleMetrics.horizontalAdvance(subtitle_));
        height += 4 + subtitleMetrics.height();
    }
    return {static_cast<int>(std::ceil(width)), static_cast<int>(std::ceil(height))};
}

void BrandTabTitle::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::TextAntialiasing);
    const QFont titleFont = BrandType::textFont(BrandType::tabTitle());
    const QFontMetricsF titleMetrics(titleFont);
    p.setFont(titleFont);
    p.setPen(BrandColor::text().color(this));
    double y = 0;
    p.drawText(QPointF(0, y + titleMetrics.ascent()), title_);
    y += titleMetrics.height();
    if (!subtitle_.isEmpty()) {
        const QFont subtitleFont = BrandType::textFont(BrandType::caption());
        const QFontMetricsF subtitleMetrics(subtitleFont);
        y += 4;
        p.setFont(subtitleFont);
        p.setPen(BrandColor::textSecondary().color(this));
        p.drawText(QPointF(0, y + subtitleMetrics.ascent()), subtitle_);
        y += subtitleMetrics.height();
    }
    y += 4 + 4;
    p.fillRect(QRectF(0, y, BrandMetrics::titleRuleWidth, BrandMetrics::titleRuleHeight),
               BrandColor::accent().color(this));
}

BrandSectionLabel::BrandSectionLabel(const QString& text, QWidget* parent)
    : QWidget(parent), color_(&BrandColor::textTertiary())
{
    markAsHeader(*this);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setText(text);
}

// Keeps the address and not a copy, so the colour must outlive the label.
void BrandSectionLabel::setColor(const BrandColor& color)
{
    color_ = &color;
    update();
}

void BrandSectionLabel::setText(const QString& text)
{
    text_ = text;
    setAccessibleName(text);
    // The preferred width depends on the text, so the layout has to ask sizeHint again.
    updateGeometry();
    update();
}

QSize BrandSectionLabel::sizeHint() const
{
    const QFontMetricsF metrics(BrandType::textFont(BrandType::label()));
    // Measured in the styled form, as it is painted, since capitals and small letters differ in
    // width.
    const QString shown = BrandType::styledText(BrandType::label(), text_);
    return {static_cast<int>(std::ceil(metrics.horizontalAdvance(shown))),
            static_cast<int>(std::ceil(metrics.height()))};
}

void BrandSectionLabel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setFont(BrandType::textFont(BrandType::label()));
    p.setPen(color_->color(this));
    p.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter, BrandType::styledText(BrandType::label(), text_));
}

BrandPanel::BrandPanel(QWidget* content, double padding, bool stretches, QWidget* parent) : QWidget(parent)
{
    auto* layout = new QHBoxLayout(this);
    const int margin = static_cast<int>(std::lround(padding));
    layout->setContentsMargins(margin, margin, margin, margin);
    // Left alignment keeps the content from being widened to the panel; with stretches, the spacer
    // added below takes the spare width.
    layout->addWidget(content, 0, Qt::AlignLeft);
    if (stretches) {
        layout->addStretch(1);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    } else {
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }
}

void BrandPanel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    paintRoundedFrame(p, QRectF(rect()), BrandMetrics::radiusPanel, BrandColor::surface().color(this),
                      BrandColor::line().color(this), 1, CornerStyle::continuous);
}

BrandEditorBackdrop::BrandEditorBackdrop(QWidget* parent) : QWidget(parent) {}

void BrandEditorBackdrop::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), BrandColor::editor().color(this));
    p.fillRect(QRectF(0, 0, width(), BrandMetrics::editorEdge), BrandColor::accent().color(this));
}

namespace {

// Keeps a window's backdrop as large as the window.
class BackdropFit : public QObject {
public:
    // The backdrop is the parent, so the filter is deleted along with it and needs no other owner.
    BackdropFit(QWidget& window, QWidget& backdrop) : QObject(&backdrop), backdrop_(backdrop)
    {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The window already has its new size when the resize event arrives, so rect() is current.
        if (event->type() == QEvent::Resize)
            backdrop_.setGeometry(static_cast<QWidget*>(watched)->rect());
        return false;
    }

private:
    QWidget& backdrop_;
};

} // namespace

// Call it once per window, as each call adds another backdrop. The backdrop is sized here because
// the filter only hears later resizes, and lowered so that children already present stay above it.
// Mouse events pass through it.
void brandEditorWindow(QWidget& window)
{
    auto* backdrop = new BrandEditorBackdrop(&window);
    backdrop->setAttribute(Qt::WA_TransparentForMouseEvents);
    markAsDecorative(*backdrop);
    backdrop->setGeometry(window.rect());
    backdrop->lower();
    new BackdropFit(window, *backdrop);
}

// Square corners at the left, round ones at the right. The radius is at most half of either side,
// so a page 12 wide gets no more than 6 and the two arcs can't overlap. In arcTo, 90 is twelve
// o'clock and a sweep of -90 runs clockwise to three o'clock.
QPainterPath brandScorePagePath(const QRectF& r)
{
    const double radius = std::min({r.width() / 2, BrandMetrics::radiusScorePageTrailing, r.height() / 2});
    QPainterPath path;
    path.moveTo(r.topLeft());
    path.lineTo(r.right() - radius, r.top());
    path.arcTo(QRectF(r.right() - 2 * radius, r.top(), 2 * radius, 2 * radius), 90, -90);
    path.lineTo(r.right(), r.bottom() - radius);
    path.arcTo(QRectF(r.right() - 2 * radius, r.bottom() - 2 * radius, 2 * radius, 2 * radius), 0, -90);
    path.lineTo(r.bottomLeft());
    path.closeSubpath();
    return path;
}

QPainterPath brandDocumentPath(const QRectF& r)
{
    // The fold scales with the width alone. brandDocumentFoldPath uses the same product, so its
    // diagonal meets this cut corner.
    const double fold = r.width() * BrandMetrics::documentFold;
    // A sheet 100 by 140 gets min(50, 10, 70) = 10; one only 12 wide gets 6.
    const double radius = std::min({r.width() / 2, 10.0, r.height() / 2});
    QPainterPath path;
    path.moveTo(r.topLeft());
    path.lineTo(r.right() - fold, r.top());
    path.lineTo(r.right(), r.top() + fold);
    path.lineTo(r.right(), r.bottom() - radius);
    path.arcTo(QRectF(r.right() - 2 * radius, r.bottom() - 2 * radius, 2 * radius, 2 * radius), 0, -90);
    path.lineTo(r.bottomLeft());
    path.closeSubpath();
    return path;
}

QPainterPath brandDocumentFoldPath(const QRectF& r)
{
    const double fold = r.width() * BrandMetrics::documentFold;
    QPainterPath path;
    path.moveTo(r.right() - fold, r.top());
    path.lineTo(r.right() - fold, r.top() + fold);
    path.lineTo(r.right(), r.top() + fold);
    path.closeSubpath();
    return path;
}

namespace {

// A child widget because children paint after their parent: drawn in the page's own paintEvent,
// the fold would lie beneath the content.
class FoldOverlay : public QWidget {
public:
    explicit FoldOverlay(QWidget* parent) : QWidget(parent)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.fillPath(brandDocumentFoldPath(QRectF(rect())), BrandColor::music().color(this));
    }
};

} // namespace

BrandDocumentPage::BrandDocumentPage(QColor paper, double width, double height, QWidget* content,
                                     QWidget* parent)
    : QWidget(parent), paper_(paper), content_(content), fold_(new FoldOverlay(this))
{
    setFixedSize(static_cast<int>(std::lround(width)), static_cast<int>(std::lround(height)));
    markAsDecorative(*this);
    if (content_ != nullptr) {
        content_->setParent(this);
        content_->move(0, 0);
    }
    // fold_ was created before the content was adopted, so it would otherwise lie beneath it.
    fold_->raise();
}

void BrandDocumentPage::resizeEvent(QResizeEvent*)
{
    const QPainterPath sheet = brandDocumentPath(QRectF(rect()));
    if (content_ != nullptr) {
        // The content paints over the sheet, so it is clipped to the same outline. Its origin is
        // the page's own (0, 0), so the path needs no shift.
        content_->setMask(QRegion(sheet.toFillPolygon().toPolygon()));
    }
    fold_->setGeometry(rect());
}

void BrandDocumentPage::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillPath(brandDocumentPath(QRectF(rect())), paper_);
}

} // namespace qv
