/*
 * Lays out, paints and handles clicks for one plug-in's stage. setState is where changes enter: it
 * stores the values, runs layOut on them and moves the switch button to the resulting area.
 * Painting and hit testing then read that stored layout, which keeps what is drawn and what is
 * clickable together. The child button draws nothing; it supplies clicks, focus and accessibility
 * for the face the block paints.
 */
#include "PedalWindow/PluginStageBlock.h"

#include "PedalWindow/ChainStageBlock.h"
#include "Shell/Localization/Localizer.h"

#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/BrandType.h"
#include "QuorvalenDesign/ContinuousCorners.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>
#include <vector>

namespace qv {

namespace {

const QColor activeRed = QColor::fromRgbF(0.93f, 0.26f, 0.20f);

QFont tagFont(double scale)
{
    // The floor of 7 takes over below a scale of about 0.78: at 0.7 the product would be 6.3.
    return BrandType::font(std::max(9 * scale, 7.0), QFont::ExtraBold, 1);
}

// Where each line of `text` starts, broken to lines no wider than `width`: between words, or also
// inside a word with `anywhere`. Without `anywhere` a word wider than a line overflows it, and
// `overflows` tells.
struct Wrapped {
    std::vector<int> starts;
    bool overflows = false;
};

Wrapped wrapped(const QString& text, const QFont& font, double width, bool anywhere)
{
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(anywhere ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::WordWrap);
    layout.setTextOption(option);
    Wrapped result;
    layout.beginLayout();
    // Each line needs its width before the next is created, as the following line starts where
    // this one ended. createLine returns an invalid line once the text is used up.
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        result.starts.push_back(line.textStart());
        result.overflows = result.overflows || line.naturalTextWidth() > width;
    }
    layout.endLayout();
    return result;
}

// The name at the largest size from `size` down to 0.7 of it (a pixel at a time: fonts come in whole
// pixels) at which it takes no more than three lines, every word whole; still longer at 0.7, it breaks
// inside words too and its third line takes the rest, cut with an ellipsis.
std::pair<QFont, QStringList> nameLines(const QString& name, double size, double width)
{
    constexpr std::size_t maximumLines = 3;
    const double smallest = 0.7 * size;
    QFont font = BrandType::font(size, QFont::Bold);
    Wrapped lines = wrapped(name, font, width, false);
    // A size of 12 gives a floor of 8.4, so the sizes tried are 12, 11, 10, 9 and 8.4. The max
    // keeps the last step from passing the floor, and the loop ends there.
    while ((lines.starts.size() > maximumLines || lines.overflows) && size > smallest) {
        size = std::max(smallest, size - 1);
        font = BrandType::font(size, QFont::Bold);
        lines = wrapped(name, font, width, false);
    }
    if (lines.starts.size() > maximumLines || lines.overflows)
        lines = wrapped(name, font, width, true);
    const std::vector<int>& starts = lines.starts;
    QStringList texts;
    for (std::size_t i = 0; i < starts.size() && i < maximumLines; ++i) {
        // A line runs up to the start of the next one, or to the end of the name; trimming drops
        // the space it was broken at.
        const int end = i + 1 < starts.size() ? starts[i + 1] : int(name.size());
        texts << name.mid(starts[i], end - starts[i]).trimmed();
    }
    // The third line is rebuilt from its start to the end of the name before being cut. With
    // starts 0, 9, 17 and 25 it takes everything from 17 on, so the ellipsis stands for text
    // really left out.
    if (starts.size() > maximumLines)
        texts.back() = QFontMetricsF(font).elidedText(name.mid(starts[maximumLines - 1]).trimmed(),
                                                      Qt::ElideRight, width);
    return {font, texts};
}

// Stacks tag, name and switch in the block's coordinates. At scale 1 a block 96 wide has gaps of 8
// and leaves 80 for the text.
PluginStageLayout layOut(const QString& name, const QRectF& block, double scale)
{
    PluginStageLayout layout;
    const double gap = 8 * scale;
    const double width = block.width() - 2 * gap;
    const double tagHeight = QFontMetricsF(tagFont(scale)).height();
    std::tie(layout.nameFont, layout.nameLines) = nameLines(name, std::max(12 * scale, 9.0), width);
    const QFontMetricsF metrics(layout.nameFont);
    // One full line height plus one line spacing for each further line, the same steps paintEvent
    // takes. The max keeps an empty list from giving a negative count.
    const double nameHeight =
        metrics.height()
        + metrics.lineSpacing() * double(std::max<qsizetype>(layout.nameLines.size() - 1, 0));
    // Not multiplied by the scale, so the click area keeps its size on a compact board.
    constexpr double switchSide = 24;
    // If the stack is taller than the block the difference is negative, and it sticks out equally
    // above and below.
    const double top = block.top() + (block.height() - (tagHeight + gap + nameHeight + gap + switchSide)) / 2;
    layout.tag = QRectF(block.left() + gap, top, width, tagHeight);
    layout.name = QRectF(block.left() + gap, layout.tag.bottom() + gap, width, nameHeight);
    layout.switchArea =
        QRectF(block.center().x() - switchSide / 2, layout.name.bottom() + gap, switchSide, switchSide);
    return layout;
}

QColor withAlpha(QColor color, double alpha)
{
    color.setAlphaF(float(alpha));
    return color;
}

// The power switch's click area as a button of its own: the block paints its face.
class PowerSwitch : public QAbstractButton, public AccessibleControl {
public:
    explicit PowerSwitch(QWidget* parent) : QAbstractButton(parent) { setCursor(Qt::PointingHandCursor); }

    QAccessible::Role accessibleRole() const override { return QAccessible::Button; }
    bool accessiblePressable() const override { return true; }
    // click() emits clicked like a mouse click does, so both end in the same toggle action.
    void accessiblePress() override { click(); }

protected:
    // QAbstractButton leaves paintEvent pure virtual, so an empty override is needed to draw
    // nothing.
    void paintEvent(QPaintEvent*) override {}
};

} // namespace

PluginStageBlock::PluginStageBlock(const QString& name, bool bypassed, double scale,
                                   std::optional<double> height, QWidget* parent)
    : QWidget(parent), switch_(new PowerSwitch(this))
{
    // The action is looked up at click time, so it may be set after construction; without one the
    // click does nothing.
    connect(switch_, &QAbstractButton::clicked, this, [this] {
        if (onToggle_)
            onToggle_();
    });
    // Comes last because it uses the switch, and it gives the state and scale members their first
    // values.
    setState(name, bypassed, scale, height);
}

QString PluginStageBlock::accessibleValue() const
{
    return localized(bypassed_ ? "a11y.disabled" : "a11y.enabled");
}

QStringList PluginStageBlock::accessibleNamedActions() const
{
    // Opening the editor is always action 0 and the moves follow, an order accessibleNamedAction
    // relies on.
    return QStringList{localized("plugins.tooltip.open_ui")} + moves_.names();
}

void PluginStageBlock::accessibleNamedAction(int index)
{
    if (index == 0) {
        if (onOpen_)
            onOpen_();
        return;
    }
    // Indexes are shifted by one for the open action: 2 runs the second move. The names are
    // fetched anew, so an index beyond a list that has shrunk does nothing.
    const QStringList moves = moves_.names();
    if (index - 1 < moves.size())
        moves_.run(moves[index - 1]);
}

void PluginStageBlock::setState(const QString& name, bool bypassed, double scale,
                                std::optional<double> height)
{
    // The members are set first because blockRect and sizeHint read the scale and height, and the
    // layout must be ready before the switch takes its geometry from it.
    name_ = name;
    bypassed_ = bypassed;
    scale_ = scale;
    height_ = height;
    setAccessibleName(localizedFormat("a11y.pedalwindow.chain.plugin", {name.toStdString()}));
    // Names what a click will do, not the present state.
    const QString switchText = localized(bypassed ? "plugins.tooltip.activate" : "plugins.tooltip.bypass");
    switch_->setToolTip(switchText);
    switch_->setAccessibleName(switchText);
    layout_ = layOut(name, blockRect(), scale);
    resize(sizeHint());
    switch_->setGeometry(switchArea().toRect());
    update();
}

QRectF PluginStageBlock::blockRect() const
{
    return QRectF(0, 0, 96 * scale_, StageBlockMetrics::pluginHeight(scale_, height_));
}

QSize PluginStageBlock::sizeHint() const
{
    const QRectF block = blockRect();
    // With a given height the widget fills that height while the block is painted at its top.
    // Rounding up keeps fractional edges from being cut: at scale 0.7 the width 67.2 becomes 68.
    return QSize(int(std::ceil(block.width())), int(std::ceil(height_.value_or(block.height()))));
}

void PluginStageBlock::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Applies to everything drawn below and multiplies with the border's own alpha, so a bypassed
    // border ends at 0.35 x 0.7, about 0.25.
    painter.setOpacity(bypassed_ ? 0.7 : 1);
    const QRectF block = blockRect();
    const double radius = StageBlockMetrics::cornerRadius(scale_);
    const QColor brass = BrandColor::brass().color(ColorScheme::dark);
    painter.setBrush(QColor::fromRgbF(0.12f, 0.12f, 0.12f));
    painter.setPen(QPen(withAlpha(brass, bypassed_ ? 0.35 : 0.8), 1));
    painter.drawPath(continuousRoundedRect(block, radius));
    painter.setFont(tagFont(scale_));
    painter.setPen(brass);
    painter.drawText(layout_.tag, Qt::AlignCenter, QStringLiteral("PLUG-IN"));
    painter.setFont(layout_.nameFont);
    painter.setPen(BrandColor::text().color(ColorScheme::dark));
    const QFontMetricsF metrics(layout_.nameFont);
    QRectF line(layout_.name.left(), layout_.name.top(), layout_.name.width(), metrics.height());
    for (const QString& text : layout_.nameLines) {
        painter.drawText(line, Qt::AlignHCenter | Qt::AlignTop, text);
        line.translate(0, metrics.lineSpacing());
    }
    const QRectF switchRect = switchArea();
    // The face shrinks with the scale down to 7.2, reached at 0.6, while the click area around it
    // stays at 24.
    const double face = std::max(12 * scale_, 7.2);
    const QRectF faceRect(switchRect.center().x() - face / 2, switchRect.center().y() - face / 2, face, face);
    painter.setBrush(bypassed_ ? QColor::fromRgbF(0.25f, 0.25f, 0.25f) : activeRed);
    painter.setPen(QPen(QColor::fromRgbF(0, 0, 0, 0.6f), 1));
    painter.drawEllipse(faceRect);
}

void PluginStageBlock::mouseReleaseEvent(QMouseEvent* event)
{
    // A release outside the widget cancels the click, and other buttons do nothing.
    if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint()))
        return;
    // The switch button handles clicks on itself, so this branch serves releases in its area that
    // reach the block instead.
    if (switchArea().contains(event->position())) {
        if (onToggle_)
            onToggle_();
    } else if (onOpen_) {
        // The test above covers the whole widget, so a click in the slot below the painted block
        // opens the editor too.
        onOpen_();
    }
}

} // namespace qv
