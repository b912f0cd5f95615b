/*
 * Paints the parts of the song order list and turns clicks on them into signals and callbacks. A
 * played chip paints its own name and pass count, while its cross is a child button that takes its
 * own clicks. A row reports clicks that reach it and places its drop mark in the parent's
 * coordinates. The add button opens one popup at a time and passes the chosen value to its
 * callback. Assistive technologies reach a chip's actions through an accessible interface that
 * reads them from the chip at each request.
 */
#include "ScoreSections/SongOrderRows.h"

#include "Accessibility/AccessibleFactory.h"
#include "Notation/SectionChip.h"
#include "Notation/SectionNames.h"
#include "QuorvalenDesign/PopupPlace.h"
#include "ScoreWidgets/ScoreDropdownList.h"
#include "Shell/Localization/Localizer.h"

#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/BrandType.h"
#include "QuorvalenDesign/ContinuousCorners.h"
#include "QuorvalenDesign/Symbols.h"
#include "Shell/Views/TokenColor.h"

#include <QAccessibleWidget>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QString>

#include <algorithm>

namespace qv {

namespace {

// The played chip as a button whose choosing is also a named action.
class PlayedChipAccessible : public QAccessibleWidget {
public:
    explicit PlayedChipAccessible(PlayedSectionChip* chip) : QAccessibleWidget(chip, QAccessible::Button) {}

    QStringList actionNames() const override
    {
        // Press and "choose" both end in the same click; the second gives it a name that can be
        // spoken.
        QStringList names{pressAction(), localized("a11y.sections.choose")};
        for (const PlayedSectionChip::SpokenAction& action : chip()->spokenActions())
            names << action.name;
        return names;
    }

    void doAction(const QString& name) override
    {
        // Names are compared in their localized form, so both methods must use the same key. The
        // built-in names are tested first and win over a spoken action with the same name.
        if (name == pressAction() || name == localized("a11y.sections.choose")) {
            chip()->click();
            return;
        }
        for (const PlayedSectionChip::SpokenAction& action : chip()->spokenActions())
            if (action.name == name && action.perform) {
                // Returns at once, so the loop does not touch the chip's action list again after
                // an action that may have changed it.
                action.perform();
                return;
            }
    }

private:
    PlayedSectionChip* chip() const { return static_cast<PlayedSectionChip*>(widget()); }
};

} // namespace

namespace {

// The chip's insets: 8 each side, the cross's square at the trailing end after a gap of 4.
constexpr int chipPad = 8;
// Together with the pad, the cross takes 8 + 16 + 4 = 28 from the chip's trailing end. Painting
// and resizeEvent both build on these values, so the name never runs under the cross.
constexpr int removeSide = 16;
constexpr int removeGap = 4;

} // namespace

ChipRemoveButton::ChipRemoveButton(const QString& label, QWidget* parent) : QAbstractButton(parent)
{
    setFixedSize(removeSide, removeSide);
    // Tab reaches the cross, but clicking it does not move the keyboard focus.
    setFocusPolicy(Qt::TabFocus);
    setAccessibleName(label);
}

void ChipRemoveButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setOpacity(0.6);
    // The symbol is drawn at size 8 in the centre of a 16 by 16 button, so the clickable area is
    // wider than the visible cross.
    Symbols::paint(p, "xmark", QRectF(rect()).center(), 8, BrandColor::ink().color(this), QFont::Bold);
}

// Keeps its own copy of the block, so a changed block needs a new chip. Nothing is connected to
// the cross here; the owner reaches it through removeButton().
PlayedSectionChip::PlayedSectionChip(const SongFormState::Block& block, QWidget* parent)
    : QAbstractButton(parent), block_(block),
      remove_(new ChipRemoveButton(localizedFormat("scores.sections.a11y.remove",
                                                   {localizedScoreSectionName(block.label).toStdString()}),
                                   this))
{
    installAccessibleFactory<PlayedSectionChip, PlayedChipAccessible>();
    setFocusPolicy(Qt::TabFocus);
    setFixedHeight(24);
    QString spoken = localizedScoreSectionName(block.label);
    // A single pass is neither spoken nor painted; from 2 on, the count follows the name.
    if (block.passes >= 2)
        spoken += QStringLiteral(", ") + localizedFormat("a11y.sections.passes", {block.passes});
    setAccessibleName(spoken);
    setToolTip(localized("scores.sections.drag.help"));
}

void PlayedSectionChip::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QPainterPath back = continuousRoundedRect(QRectF(rect()), 4);
    p.fillPath(back, SectionChip::tint(block_.label).color(this));
    p.setPen(BrandColor::ink().color(this));
    const QFont nameFont = BrandType::font(11, QFont::Bold);
    const QFont passesFont = BrandType::monospacedDigits(BrandType::font(9, QFont::ExtraBold));
    // A chip 120 wide leaves 120 - 8 - 28 = 84 for the name and passes.
    const QRectF inside = QRectF(rect()).adjusted(chipPad, 0, -(chipPad + removeSide + removeGap), 0);
    const QString passes =
        block_.passes >= 2 ? QStringLiteral("\u00D7") + localizedFormat("%lld", {block_.passes}) : QString();
    // The 5 is the gap between name and passes, reserved before the name is shortened so that both
    // fit.
    const double passesRoom = passes.isEmpty() ? 0 : QFontMetricsF(passesFont).horizontalAdvance(passes) + 5;
    // One line: a name too long for the chip ends short of the passes, which keep their place.
    const QString name = QFontMetricsF(nameFont).elidedText(
        localizedScoreSectionName(block_.label), Qt::ElideRight, std::max(0.0, inside.width() - passesRoom));
    p.setFont(nameFont);
    p.drawText(inside, Qt::AlignVCenter | Qt::AlignLeft, name);
    if (!passes.isEmpty()) {
        p.setFont(passesFont);
        // The passes start right after the name as drawn, shortened or not, rather than at the
        // trailing edge.
        p.drawText(inside.adjusted(QFontMetricsF(nameFont).horizontalAdvance(name) + 5, 0, 0, 0),
                   Qt::AlignVCenter | Qt::AlignLeft, passes);
    }
}

void PlayedSectionChip::resizeEvent(QResizeEvent* event)
{
    QAbstractButton::resizeEvent(event);
    // Placed on each resize because the position depends on the width: at 120 by 24 the cross sits
    // at x 96, y 4.
    remove_->move(width() - chipPad - removeSide, (height() - removeSide) / 2);
}

SongOrderRow::SongOrderRow(QWidget* parent) : QWidget(parent), mark_(new QWidget(parent))
{
    // The line must not catch the mouse from whatever lies beneath it.
    mark_->setAttribute(Qt::WA_TransparentForMouseEvents);
    // A plain child widget does not paint its palette background unless told to.
    mark_->setAutoFillBackground(true);
    keepTokenColor(*mark_, QPalette::Window, BrandColor::accent());
    // Hidden explicitly, so that showing the parent does not show the mark as well.
    mark_->hide();
    // The mark goes with the row when the list is rebuilt.
    connect(this, &QObject::destroyed, mark_, &QObject::deleteLater);
}

void SongOrderRow::mousePressEvent(QMouseEvent* event)
{
    // Accepting a left press brings the matching release here; other buttons pass on to the
    // parent.
    pressed_ = event->button() == Qt::LeftButton;
    event->setAccepted(pressed_);
}

void SongOrderRow::mouseReleaseEvent(QMouseEvent* event)
{
    // A release outside the row cancels the tap. The flag is cleared before the signal, so nothing
    // is left to do on the row once a slot has run.
    const bool tap =
        pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    pressed_ = false;
    if (tap)
        emit tapped();
}

bool SongOrderRow::showsDropMark() const
{
    // Also false while a parent is hidden, even after setDropMark(true).
    return mark_->isVisible();
}

// The position is taken when the mark is shown and does not follow a row that moves later. A row
// at y 40 gets its line from 36 to 38.
void SongOrderRow::setDropMark(bool shown)
{
    if (shown) {
        // 4 points above the row's top, in the gap the list leaves between rows.
        mark_->setGeometry(x(), y() - 4, width(), 2);
        // Rows created later would otherwise be stacked above the mark.
        mark_->raise();
    }
    mark_->setVisible(shown);
}

AddToSongButton::AddToSongButton(std::vector<ScoreDropdown::Option> options,
                                 std::function<void(const QVariant&)> pick, QWidget* parent)
    : QAbstractButton(parent), options_(std::move(options)), pick_(std::move(pick))
{
    setText(localized("scores.sections.addToSong"));
    setAccessibleName(text());
    setFocusPolicy(Qt::StrongFocus);
    setFixedHeight(28);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(this, &QAbstractButton::clicked, this, &AddToSongButton::open);
}

void AddToSongButton::open()
{
    // A second click does nothing while the popup exists. The guarded pointer turns null by itself
    // once the popup is destroyed.
    if (list_ != nullptr)
        return;
    auto* list = new ScoreDropdownList(
        options_, std::nullopt, 260,
        [this](std::size_t index) {
            // The popup is closed first and the callback runs last, so nothing here uses the
            // button after the caller has reacted.
            if (list_ != nullptr)
                list_->close();
            if (index < options_.size())
                pick_(options_[index].value);
        },
        this);
    list_ = list;
    // Beside the button, towards the detail pane.
    list->move(popupplace::keptOnScreen(*this, mapToGlobal(QPoint(width() + 6, 0)), list->size()));
    list->show();
    list->setFocus(Qt::PopupFocusReason);
}

void AddToSongButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPen dashed(BrandColor::text().color(this, 0.3), 1);
    // Dash lengths count in pen widths; at width 1 they are 4 drawn and 3 left open.
    dashed.setDashPattern({4, 3});
    p.setPen(dashed);
    // The half-point inset keeps the whole stroke inside the widget.
    p.drawPath(continuousRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 5));
    const QFont font = BrandType::font(11, QFont::Bold);
    const QColor colour = BrandColor::textSecondary().color(this);
    const double textWidth = QFontMetricsF(font).horizontalAdvance(text());
    // Symbol (11), gap (6) and text are centred as one group. With a width of 254 and text of 100,
    // left is 68.5, the symbol's centre 74 and the text's start 85.5.
    const double left = (width() - (11 + 6 + textWidth)) / 2;
    Symbols::paint(p, "plus", QPointF(left + 5.5, height() / 2.0), 11, colour, QFont::Bold);
    p.setFont(font);
    p.setPen(colour);
    p.drawText(QRectF(left + 17, 0, textWidth + 2, height()), Qt::AlignLeft | Qt::AlignVCenter, text());
}

} // namespace qv
