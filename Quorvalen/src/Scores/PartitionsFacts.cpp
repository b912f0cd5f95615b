#include "Scores/PartitionsFacts.h"

#include "Notation/ScoreFacts.h"
#include "Scores/ScoreGridBadge.h"

#include "QuorvalenDesign/AccessibleControl.h"
#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/BrandMusicText.h"
#include "QuorvalenDesign/BrandType.h"

#include "QuorvalenModels/Score/Score.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace qv {

namespace {

constexpr int badgeSpacing = 8;
constexpr int maximumFactsLines = 2;

// The height of one line of `text`, music signs included.
int factsLineHeight(const QString& text)
{
    const QString measured = text.isEmpty() ? QStringLiteral(" ") : text;
    return static_cast<int>(std::ceil(BrandMusicText::size(measured, BrandType::caption()).height()));
}

int factsNaturalWidth(const QString& text)
{
    return static_cast<int>(std::ceil(BrandMusicText::size(text, BrandType::caption()).width()));
}

// The lines as one static text, painted line by line so that music signs keep their font.
class FactsLines : public QWidget, public AccessibleControl {
public:
    explicit FactsLines(QWidget* parent) : QWidget(parent) {}

    QAccessible::Role accessibleRole() const override { return QAccessible::StaticText; }
    void setLines(const QStringList& lines, int lineHeight)
    {
        lines_ = lines;
        lineHeight_ = lineHeight;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::TextAntialiasing);
        p.setPen(BrandColor::textSecondary().color(this));
        for (int index = 0; index < lines_.size(); ++index)
            BrandMusicText::draw(p, QRectF(0, index * lineHeight_, width(), lineHeight_), lines_[index],
                                 BrandType::caption());
    }

private:
    QStringList lines_;
    int lineHeight_ = 0;
};

} // namespace

PartitionsFacts::PartitionsFacts(QWidget* parent)
    : QWidget(parent), lines_(new FactsLines(this)), badge_(new ScoreGridBadge(0, this))
{
    lines_->setAttribute(Qt::WA_TransparentForMouseEvents);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void PartitionsFacts::setScore(const Score& score)
{
    setFacts(ScoreFacts::text(score), static_cast<int>(score.grid.entries().size()));
}

void PartitionsFacts::setFacts(const QString& text, int chords)
{
    text_ = text;
    lines_->setAccessibleName(text);
    badge_->setCount(chords);
    updateGeometry();
    arrange();
}

int PartitionsFacts::badgeRoom() const
{
    return badge_->count() > 0 ? badge_->sizeHint().width() + badgeSpacing : 0;
}

QStringList PartitionsFacts::linesFor(int width) const
{
    if (text_.isEmpty())
        return {};
    const int room = std::max(1, width - badgeRoom());
    if (factsNaturalWidth(text_) <= room)
        return {text_};
    return BrandType::elidedLines(text_, BrandType::font(BrandType::caption()), room, maximumFactsLines)
        .split(QLatin1Char('\n'));
}

QStringList PartitionsFacts::lines() const
{
    return linesFor(width());
}

QSize PartitionsFacts::sizeHint() const
{
    // A fixed width (a card's) wraps the hint too; a free one wraps through height for width.
    return {factsNaturalWidth(text_) + badgeRoom(), heightForWidth(maximumWidth())};
}

QSize PartitionsFacts::minimumSizeHint() const
{
    // One line high: a narrower width makes it taller through its height for width.
    return {badgeRoom() + badgeSpacing, heightForWidth(QWIDGETSIZE_MAX)};
}

int PartitionsFacts::heightForWidth(int width) const
{
    // Without its text yet, the line keeps its room, as a label does.
    const int lines = std::max(1, static_cast<int>(linesFor(width).size()));
    const int text = lines * factsLineHeight(text_);
    return std::max(text, badge_->count() > 0 ? badge_->sizeHint().height() : 0);
}

void PartitionsFacts::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    arrange();
}

void PartitionsFacts::arrange()
{
    const QStringList shown = lines();
    int textWidth = 0;
    for (const QString& line : shown)
        textWidth = std::max(textWidth, factsNaturalWidth(line));
    textWidth = std::min(textWidth, std::max(0, width() - badgeRoom()));
    const int lineHeight = factsLineHeight(text_);
    const int textHeight = static_cast<int>(shown.size()) * lineHeight;
    lines_->setGeometry(0, (height() - textHeight) / 2, textWidth, textHeight);
    static_cast<FactsLines*>(lines_)->setLines(shown, lineHeight);
    const QSize badge = badge_->sizeHint();
    badge_->setGeometry(textWidth + (textWidth > 0 ? badgeSpacing : 0), (height() - badge.height()) / 2,
                        badge.width(), badge.height());
}

} // namespace qv
