/*
 * Draws one row of the written sections and reports it to assistive technology. The constructor
 * takes a copy of the block and the two flags, composes the spoken name from them and fixes the
 * height; no setter follows, so a change of focus or playing order is shown by building a new row.
 * Painting works from both ends: the width of the bar count and passes is measured first, and the
 * name and the unplayed note are elided into what remains. A press through assistive technology
 * goes through the button's own click, so its listeners hear one signal for both.
 */
#include "ScoreSections/AvailableSectionRow.h"

#include "Accessibility/AccessibleFactory.h"
#include "Notation/SectionChip.h"
#include "Notation/SectionNames.h"
#include "ScoreSections/SectionsSymbols.h"
#include "Shell/Localization/LocalizedNames.h"
#include "Shell/Localization/Localizer.h"

#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/BrandType.h"
#include "QuorvalenDesign/ContinuousCorners.h"
#include "QuorvalenDesign/Symbols.h"

#include <QAccessibleWidget>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace qv {

namespace {

constexpr double padding = 8;
constexpr double handleSize = 10;
constexpr double spacing = 8;
constexpr double minimumSpacer = 4;

// A button, selected while its block is the one in focus; pressing it selects the block.
class AvailableRowAccessible : public QAccessibleWidget {
public:
    explicit AvailableRowAccessible(AvailableSectionRow* row) : QAccessibleWidget(row, QAccessible::Button)
    {
        // Tells Qt which signal of the button ties it to the objects it controls, for relation
        // queries.
        addControllingSignal(QStringLiteral("clicked(bool)"));
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.selectable = true;
        // Read from the row on each query. This is the focus of the block, separate from the
        // keyboard focus that the base state reports.
        state.selected = static_cast<const AvailableSectionRow*>(widget())->isFocusedBlock();
        return state;
    }

    // Replaces the base class's list instead of extending it: press is the one action offered, and
    // doAction ignores other names.
    QStringList actionNames() const override { return {pressAction()}; }

    void doAction(const QString& name) override
    {
        if (name == pressAction())
            static_cast<AvailableSectionRow*>(widget())->click();
    }
};

} // namespace

AvailableSectionRow::AvailableSectionRow(const SongFormState::Block& block, bool focused, bool played,
                                         QWidget* parent)
    : QAbstractButton(parent), block_(block), focused_(focused), played_(played)
{
    installAccessibleFactory<AvailableSectionRow, AvailableRowAccessible>();
    registerSectionsSymbols();
    // Tab reaches the row, while a mouse click selects the block without taking the keyboard
    // focus.
    setFocusPolicy(Qt::TabFocus);
    setFixedHeight(34);
    // Spoken as one element: the name, whether it is played, its passes and its length.
    QStringList spoken{localizedScoreSectionName(block.label)};
    if (!played)
        spoken << localized("scores.sections.unplayed");
    if (block.passes >= 2)
        spoken << localizedFormat("a11y.sections.passes", {block.passes});
    // Both ends of the range count, hence the 1: measures 5 to 8 are 4 bars.
    spoken << QString::fromStdString(
        localizedCount("scores.sections.bars", block.measures.last - block.measures.first + 1));
    setAccessibleName(spoken.join(QStringLiteral(", ")));
    if (block.label)
        setToolTip(localized("scores.sections.drag.toSong"));
}

void AvailableSectionRow::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Set before anything is drawn, so it dims the whole row, backdrop included.
    p.setOpacity(played_ ? 1.0 : 0.55);
    if (focused_) {
        const QPainterPath back = continuousRoundedRect(QRectF(rect()), 5);
        p.fillPath(back, BrandColor::accent().color(this, 0.12));
    }
    // The handle keeps its place on an unnamed row, which cannot be dragged.
    if (block_.label)
        Symbols::paint(p, "line.3.horizontal", QPointF(padding + handleSize / 2, height() / 2.0), handleSize,
                       BrandColor::textTertiary().color(this), QFont::Bold);
    // Computed whether or not the handle was drawn: the bar starts at 8 + 10 + 8 = 26 and the name
    // at 26 + 4 + 8 = 38, which keeps named and unnamed rows aligned.
    const double barX = padding + handleSize + spacing;
    const QPainterPath bar = continuousRoundedRect(QRectF(barX, (height() - 22) / 2.0, 4, 22), 2);
    p.fillPath(bar, SectionChip::tint(block_.label).color(this));
    const double nameX = barX + 4 + spacing;
    // The passes and the length keep their size; the name and the unplayed note give way to
    // them, and end at least a spacer of 4 and the spacing on each side of it before them.
    const std::int64_t bars = block_.measures.last - block_.measures.first + 1;
    const QString trailing = QString::fromStdString(localizedCount("scores.sections.bars", bars));
    const QFont barsFont = BrandType::font(10, QFont::Normal);
    const QFont passesFont = BrandType::monospacedDigits(BrandType::font(10, QFont::ExtraBold));
    // Empty for a single pass, which then takes no width and is not drawn.
    const QString passes =
        block_.passes >= 2 ? QStringLiteral("\u00D7") + localizedFormat("%lld", {block_.passes}) : QString();
    const double barsWidth = QFontMetricsF(barsFont).horizontalAdvance(trailing);
    double trailingWidth = barsWidth;
    if (!passes.isEmpty())
        trailingWidth += spacing + QFontMetricsF(passesFont).horizontalAdvance(passes);
    // In a row 254 wide with 40 of trailing text this is 254 - 8 - 40 - 8 - 4 - 8 = 186, leaving
    // the name 186 - 38 = 148.
    const double leadingEnd = width() - padding - trailingWidth - spacing - minimumSpacer - spacing;

    const QFont name = BrandType::font(13, focused_ ? QFont::Bold : QFont::DemiBold);
    const QFont note = BrandType::font(9, QFont::DemiBold);
    const QString fullName = localizedScoreSectionName(block_.label);
    const QString fullNote = played_ ? QString() : localized("scores.sections.unplayed");
    const double nameIdeal = QFontMetricsF(name).horizontalAdvance(fullName);
    // A row too narrow for its trailing text gives zero room, not a negative width.
    double nameRoom = std::max(0.0, leadingEnd - nameX);
    double noteRoom = 0;
    if (!played_) {
        // Shared as a row shares its width: the smaller text keeps its size when it fits in
        // half the room, the other takes the rest.
        const double room = std::max(0.0, nameRoom - spacing);
        const double noteIdeal = QFontMetricsF(note).horizontalAdvance(fullNote);
        // With 140 of room, a note of 50 and a name of 120 do not fit together; the note is within
        // half, 70, so it stays whole and the name gets 90. A name of 90 beside a note of 80 gets
        // 70, as does the note.
        if (nameIdeal + noteIdeal <= room) {
            nameRoom = nameIdeal;
            noteRoom = noteIdeal;
        } else if (noteIdeal <= room / 2) {
            noteRoom = noteIdeal;
            nameRoom = room - noteIdeal;
        } else if (nameIdeal <= room / 2) {
            nameRoom = nameIdeal;
            noteRoom = room - nameIdeal;
        } else {
            nameRoom = room / 2;
            noteRoom = room / 2;
        }
    }

    p.setFont(name);
    p.setPen((focused_ ? BrandColor::text() : BrandColor::textSecondary()).color(this));
    const QString shown = QFontMetricsF(name).elidedText(fullName, Qt::ElideRight, nameRoom);
    // The rectangle reaches the right edge of the row; the elision above is what keeps the name
    // off the trailing text.
    p.drawText(QRectF(nameX, 0, width() - nameX, height()), Qt::AlignVCenter | Qt::AlignLeft, shown);
    if (!played_) {
        // Measured from the text as elided, so the note follows the visible name directly, even
        // when that is shorter than its room.
        const double x = nameX + QFontMetricsF(name).horizontalAdvance(shown) + spacing;
        p.setFont(note);
        p.setPen(BrandColor::textTertiary().color(this));
        p.drawText(QRectF(x, 0, width() - x, height()), Qt::AlignVCenter | Qt::AlignLeft,
                   QFontMetricsF(note).elidedText(fullNote, Qt::ElideRight, noteRoom));
    }
    p.setFont(barsFont);
    p.setPen(BrandColor::textTertiary().color(this));
    const QRectF right(0, 0, width() - padding, height());
    p.drawText(right, Qt::AlignVCenter | Qt::AlignRight, trailing);
    if (!passes.isEmpty()) {
        p.setFont(passesFont);
        p.setPen(BrandColor::music().color(this));
        // Pulls the right edge in by the bar count and one spacing, so the passes end 8 before it.
        p.drawText(right.adjusted(0, 0, -barsWidth - spacing, 0), Qt::AlignVCenter | Qt::AlignRight, passes);
    }
}

} // namespace qv
