#include "ScoreSections/AvailableSectionRow.h"

#include "Accessibility/AccessibleFactory.h"
#include "Notation/SectionChip.h"
#include "Notation/SectionNames.h"
#include "ScoreSections/SectionsSymbols.h"
#include "Shell/Localization/LocalizedNames.h"
#include "Shell/Localization/Localizer.h"

#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/BrandType.h"
#include "QuorvalenDesign/Symbols.h"

#include <QAccessibleWidget>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

namespace qv {

namespace {

constexpr double padding = 8;
constexpr double handleSize = 10;
constexpr double spacing = 8;

// A button, selected while its block is the one in focus; pressing it selects the block.
class AvailableRowAccessible : public QAccessibleWidget {
public:
    explicit AvailableRowAccessible(AvailableSectionRow* row) : QAccessibleWidget(row, QAccessible::Button)
    {
        addControllingSignal(QStringLiteral("clicked(bool)"));
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.selectable = true;
        state.selected = static_cast<const AvailableSectionRow*>(widget())->isFocusedBlock();
        return state;
    }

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
    setFocusPolicy(Qt::TabFocus);
    setFixedHeight(34);
    // Spoken as one element: the name, whether it is played, its passes and its length.
    QStringList spoken{localizedScoreSectionName(block.label)};
    if (!played)
        spoken << localized("scores.sections.unplayed");
    if (block.passes >= 2)
        spoken << localizedFormat("a11y.sections.passes", {block.passes});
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
    p.setOpacity(played_ ? 1.0 : 0.55);
    if (focused_) {
        QPainterPath back;
        back.addRoundedRect(QRectF(rect()), 5, 5);
        p.fillPath(back, BrandColor::accent().color(this, 0.12));
    }
    // The handle keeps its place on an unnamed row, which cannot be dragged.
    if (block_.label)
        Symbols::paint(p, "line.3.horizontal", QPointF(padding + handleSize / 2, height() / 2.0), handleSize,
                       BrandColor::textTertiary().color(this), QFont::Bold);
    const double barX = padding + handleSize + spacing;
    QPainterPath bar;
    bar.addRoundedRect(QRectF(barX, (height() - 22) / 2.0, 4, 22), 2, 2);
    p.fillPath(bar, SectionChip::tint(block_.label).color(this));
    const double nameX = barX + 4 + spacing;
    QFont name = BrandType::font(13, focused_ ? QFont::Bold : QFont::DemiBold);
    p.setFont(name);
    p.setPen((focused_ ? BrandColor::text() : BrandColor::textSecondary()).color(this));
    const QString shown = localizedScoreSectionName(block_.label);
    p.drawText(QRectF(nameX, 0, width() - nameX, height()), Qt::AlignVCenter | Qt::AlignLeft, shown);
    const double x = nameX + QFontMetricsF(name).horizontalAdvance(shown) + spacing;
    if (!played_) {
        p.setFont(BrandType::font(9, QFont::DemiBold));
        p.setPen(BrandColor::textTertiary().color(this));
        p.drawText(QRectF(x, 0, width() - x, height()), Qt::AlignVCenter | Qt::AlignLeft,
                   localized("scores.sections.unplayed"));
    }
    const std::int64_t bars = block_.measures.last - block_.measures.first + 1;
    const QString trailing = QString::fromStdString(localizedCount("scores.sections.bars", bars));
    p.setFont(BrandType::font(10, QFont::Normal));
    p.setPen(BrandColor::textTertiary().color(this));
    const QRectF right(0, 0, width() - padding, height());
    p.drawText(right, Qt::AlignVCenter | Qt::AlignRight, trailing);
    if (block_.passes >= 2) {
        const double barsWidth = QFontMetricsF(p.font()).horizontalAdvance(trailing);
        p.setFont(BrandType::monospacedDigits(BrandType::font(10, QFont::ExtraBold)));
        p.setPen(BrandColor::music().color(this));
        p.drawText(right.adjusted(0, 0, -barsWidth - spacing, 0), Qt::AlignVCenter | Qt::AlignRight,
                   QStringLiteral("\u00D7") + localizedFormat("%lld", {block_.passes}));
    }
}

} // namespace qv
