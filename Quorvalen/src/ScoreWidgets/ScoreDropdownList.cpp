/*
 * Draws and drives the popup list of options. The list widget takes the keys and keeps the
 * highlight, while a child widget inside its scroll area paints the rows and takes mouse releases.
 * Both hand a row index to the same pick callback, and neither closes the list after calling it.
 * The highlight is stored in the list alone and the rows read it by reference, so a change shows
 * only after a repaint. Key moves that find a row go through highlight(), which scrolls, repaints
 * and announces.
 */
#include "ScoreWidgets/ScoreDropdownList.h"

#include "ScoreWidgets/DropdownListAccessible.h"

#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/BrandMusicText.h"
#include "QuorvalenDesign/BrandType.h"
#include "QuorvalenDesign/Symbols.h"
#include "Shell/Views/TokenColor.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <cmath>

namespace qv {

namespace {

// The rows of the list, painted in one widget: label, optional note, check mark. They keep
// their own options: a list outlives the call that opened it, and often the options it was
// given.
class DropdownRows final : public QWidget {
public:
    DropdownRows(std::vector<ScoreDropdown::Option> options, std::optional<std::size_t> chosen,
                 const std::optional<std::size_t>& highlighted, std::function<void(std::size_t)> pick,
                 QWidget* parent)
        : QWidget(parent), options_(std::move(options)), chosen_(chosen), highlighted_(highlighted),
          pick_(std::move(pick))
    {
        // The full height of all rows, which may exceed the list's own: 14 options need 14 * 31 +
        // 12 = 446, above the maximum of 420, and the scroll area covers the rest.
        setFixedHeight(static_cast<int>(ScoreDropdown::rowHeight * static_cast<double>(options_.size())
                                        + 2 * ScoreDropdown::listPadding));
    }

    // In this widget's coordinates, unscrolled: row 2 starts at 6 + 31 * 2 = 68. Painting, mouse
    // hits and scrolling all use it, so they agree on where a row lies. The index is not checked.
    QRect rowRect(std::size_t index) const
    {
        const double top = ScoreDropdown::listPadding + ScoreDropdown::rowHeight * static_cast<double>(index);
        return QRectF(0, top, width(), ScoreDropdown::rowHeight).toRect();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        for (std::size_t index = 0; index < options_.size(); ++index)
            paintRow(painter, index);
    }

    // A release picks the row under it, wherever the press began; one in the padding above or
    // below the rows picks nothing.
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        for (std::size_t index = 0; index < options_.size(); ++index)
            if (rowRect(index).contains(event->position().toPoint())) {
                pick_(index);
                return;
            }
    }

private:
    void paintRow(QPainter& painter, std::size_t index)
    {
        const ScoreDropdown::Option& option = options_[index];
        const bool chosen = chosen_ == index;
        const QRectF row(rowRect(index));
        if (chosen)
            painter.fillRect(row, BrandColor::accent().color(this, 0.12));
        // The chosen row keeps its accent tint alone, even when the highlight is on it.
        if (highlighted_ == index && !chosen)
            painter.fillRect(row, BrandColor::text().color(this, 0.08));
        const QRectF inner = row.adjusted(14, 7, -14, -7);
        BrandMusicText::Options text;
        if (chosen)
            text.weight = BrandWeight::semibold;
        // Measured with the same weight it is drawn in, since a semibold label is wider and the
        // note starts where the label ends.
        const QSizeF labelSize = BrandMusicText::size(option.label, BrandType::body(), text);
        // An 11 point check mark and a gap of 8. In a list 150 wide the inner width is 122, so a
        // chosen label gets at most 103.
        const double checkRoom = chosen ? 11 + 8 : 0;
        painter.setPen((chosen ? BrandColor::accent() : BrandColor::text()).color(this));
        const double labelWidth = std::min(labelSize.width(), inner.width() - checkRoom);
        BrandMusicText::draw(painter, QRectF(inner.left(), inner.top(), labelWidth, inner.height()),
                             option.label, BrandType::body(), text);
        if (option.note) {
            painter.setPen(BrandColor::textSecondary().color(this));
            painter.setFont(BrandType::font(BrandType::caption()));
            // The note takes what the label leaves: with an inner width of 122 and a label of 60
            // it gets 54, or 35 in the chosen row. A label that fills the row would make this
            // negative, hence the floor of 0.
            const QRectF noteRect(inner.left() + labelWidth + 8, inner.top(),
                                  std::max(0.0, inner.width() - labelWidth - 8 - checkRoom), inner.height());
            painter.drawText(noteRect, Qt::AlignLeft | Qt::AlignVCenter,
                             painter.fontMetrics().elidedText(*option.note, Qt::ElideRight,
                                                              static_cast<int>(noteRect.width())));
        }
        if (chosen)
            Symbols::paint(painter, "checkmark", QPointF(inner.right() - 5.5, inner.center().y()), 11,
                           BrandColor::accent().color(this), QFont::Bold);
    }

    const std::vector<ScoreDropdown::Option> options_;
    std::optional<std::size_t> chosen_;
    // Refers to the list's own highlighted_, so the list must outlive any painting here; its
    // children do not outlive it.
    const std::optional<std::size_t>& highlighted_;
    std::function<void(std::size_t)> pick_;
};

} // namespace

ScoreDropdownList::ScoreDropdownList(const std::vector<ScoreDropdown::Option>& options,
                                     std::optional<std::size_t> chosen, double width,
                                     std::function<void(std::size_t)> pick, QWidget* parent)
    : QFrame(parent, Qt::Popup | Qt::FramelessWindowHint), chosen_(chosen), highlighted_(chosen),
      count_(options.size()), pick_(std::move(pick))
{
    // Before anything asks a screen reader's element of this widget.
    DropdownListAccessible::install();
    // Closing the list destroys it, so a plain pointer to it must not be used after that.
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("scoreDropdownList"));
    setBackground(BrandColor::editor());
    setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    scroll_ = new QScrollArea(this);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The rows follow the viewport's width, which rowRect() reads, but keep their fixed height and
    // so scroll vertically.
    scroll_->setWidgetResizable(true);
    // Passes the member highlighted_, not a copy or the constructor's argument: the rows keep the
    // reference and see later moves through it.
    content_ = new DropdownRows(options, chosen, highlighted_, pick_, scroll_);
    content_->setAutoFillBackground(false);
    scroll_->setWidget(content_);
    scroll_->viewport()->setAutoFillBackground(false);
    layout->addWidget(scroll_);
    setFixedSize(static_cast<int>(std::lround(width)),
                 static_cast<int>(std::lround(ScoreDropdown::listHeightFor(options.size()))));
    for (const auto& option : options) {
        labels_ << option.label;
        spoken_ << (option.note ? option.label + QStringLiteral(", ") + *option.note : option.label);
    }
    setFocusPolicy(Qt::StrongFocus);
    // The margin of 31 around the row's centre shows the whole row and about half of each
    // neighbour, where there is one.
    if (chosen)
        scroll_->ensureVisible(0, rowRect(*chosen).center().y(), 0,
                               static_cast<int>(ScoreDropdown::rowHeight));
}

void ScoreDropdownList::setBackground(const BrandColor& colour)
{
    keepTokenColor(*this, QPalette::Window, colour);
}

QRect ScoreDropdownList::rowRect(std::size_t index) const
{
    return static_cast<DropdownRows*>(content_)->rowRect(index);
}

// Stops at both ends instead of wrapping: with 5 rows, a step down from row 4 gives clamp(5, 0, 4)
// = 4. An empty list returns early, as the clamp would otherwise get an upper bound of -1, below
// its lower one.
void ScoreDropdownList::moveHighlight(int step)
{
    if (count_ == 0)
        return;
    const auto last = static_cast<std::ptrdiff_t>(count_) - 1;
    // With no highlight the start lies just outside the list, so a step down lands on row 0 and a
    // step up on the last. The arithmetic is signed because -1 has to be representable.
    const std::ptrdiff_t from =
        highlighted_ ? static_cast<std::ptrdiff_t>(*highlighted_) : (step > 0 ? -1 : last + 1);
    highlight(static_cast<std::size_t>(std::clamp<std::ptrdiff_t>(from + step, 0, last)));
}

// Stores the index before the repaint and the announcement, so that both come after the change.
// The index must be below count_.
void ScoreDropdownList::highlight(std::size_t index)
{
    highlighted_ = index;
    scroll_->ensureVisible(0, rowRect(index).center().y(), 0, static_cast<int>(ScoreDropdown::rowHeight));
    content_->update();
    announceFocusedElement(this);
}

// Takes the text of a single key press and does not gather letters: typing "b" and then "a"
// searches for "a". Control characters and punctuation are refused, so their keys go on to the
// base class.
bool ScoreDropdownList::highlightStartingWith(const QString& text)
{
    if (text.isEmpty() || !text.front().isLetterOrNumber() || count_ == 0)
        return false;
    // Starts after the highlight and wraps, so repeating a letter cycles through its matches. With
    // 4 rows and row 3 highlighted the order is 0, 1, 2, 3, the current row last.
    const std::size_t from = highlighted_ ? *highlighted_ + 1 : 0;
    for (std::size_t step = 0; step < count_; ++step) {
        const std::size_t index = (from + step) % count_;
        if (labels_[static_cast<qsizetype>(index)].startsWith(text, Qt::CaseInsensitive)) {
            highlight(index);
            return true;
        }
    }
    return false;
}

void ScoreDropdownList::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Down:
        moveHighlight(1);
        return;
    case Qt::Key_Up:
        moveHighlight(-1);
        return;
    case Qt::Key_Home:
        // Clearing the highlight first lets the step start from outside the list, so Home reaches
        // row 0, and End below reaches the last row.
        highlighted_.reset();
        moveHighlight(1);
        return;
    case Qt::Key_End:
        highlighted_.reset();
        moveHighlight(-1);
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    // Space picks here and never reaches the search by typed text. Without a highlight these keys
    // are consumed and do nothing.
    case Qt::Key_Space:
        if (highlighted_)
            pick_(*highlighted_);
        return;
    case Qt::Key_Escape:
        close();
        return;
    default:
        if (!highlightStartingWith(event->text()))
            QFrame::keyPressEvent(event);
    }
}

} // namespace qv
