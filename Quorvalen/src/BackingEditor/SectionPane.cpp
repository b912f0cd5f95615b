/*
 * Builds the editor for the block selected in the controller and keeps its widgets in step with
 * the chart. The constructor stacks the rows once, and refresh() then fills them from the chart,
 * so the pane holds widgets but no copy of the section's data. The header, repeat and energy
 * controls write through applyChartEdit. The controller's changed signal leads back to refresh(),
 * and the repeat and energy handlers also call it themselves. The window's bar grid arrives later
 * through placeBars(), at a position noted during construction.
 */
#include "BackingEditor/SectionPane.h"

#include "BackingEditor/SectionInstruments.h"
#include "BackingEditor/SectionRepeatChoices.h"
#include "BackingEditor/SongEditorController.h"
#include "BackingSound/SoundPanelParts.h"
#include "BackingWidgets/SectionLook.h"
#include "QuorvalenBacking/Editing/ChartSectionEdits.h"
#include "QuorvalenDesign/AccessibleControl.h"
#include "Shell/Localization/LocalizedNames.h"
#include "Shell/Localization/Localizer.h"
#include "Shell/Views/ReadingOrder.h"

#include "QuorvalenDesign/ContinuousCorners.h"

#include <QuorvalenBacking/Library/BackingPassage.h>
#include <QuorvalenDesign/BrandChoice.h>
#include <QuorvalenDesign/BrandColor.h>
#include <QuorvalenDesign/BrandSegment.h>
#include <QuorvalenDesign/BrandType.h>
#include <QuorvalenDesign/Symbols.h>

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QSpacerItem>
#include <QVBoxLayout>

#include <algorithm>

namespace qv {

namespace {

// The names the section name menu offers, in order; the empty name removes the label.
constexpr std::array<const char*, 10> sectionNameTable{"Intro", "Verse", "Chorus", "Bridge", "Solo",
                                                       "Outro", "A",     "B",      "C",      "D"};
// captionCell() measures each key listed here to find the common caption width. A new row's key
// has to join this table, or a longer caption would not fit the width computed without it.
constexpr std::array<const char*, 2> rowCaptions{"backing.repeat", "backing.energy"};

// The section's colour as a narrow rounded bar.
class ColorBar : public QWidget {
public:
    // The section's colour beside its name, which says it.
    explicit ColorBar(QWidget* parent) : QWidget(parent)
    {
        setFixedSize(5, 30);
        markAsDecorative(*this);
    }
    void setLabel(std::optional<std::string> label)
    {
        // The colour is looked up at paint time, so storing the label and asking for a repaint is
        // enough.
        label_ = std::move(label);
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(SectionLook::color(label_, this));
        painter.drawPath(continuousRoundedRect(QRectF(rect()), 2));
    }

private:
    std::optional<std::string> label_;
};

// The capsule button that opens the chart as text.
class TextButton : public QAbstractButton {
public:
    explicit TextButton(QWidget* parent) : QAbstractButton(parent)
    {
        // U+2026 is the ellipsis character.
        setText(localized("backing.text") + QChar(0x2026));
        QFont font = BrandType::font(BrandType::caption());
        font.setWeight(QFont::DemiBold);
        setFont(font);
        setCursor(Qt::PointingHandCursor);
    }
    QSize sizeHint() const override
    {
        // The width covers what paintEvent() lays out: text starts at 26 and stops 10 before the
        // right edge, which takes 36 of the 38 added here. A text 60 wide gives a hint of 98 and a
        // text area of 62. Changing the offsets in one method means changing the other.
        const QFontMetrics metrics(font());
        return {metrics.horizontalAdvance(text()) + 20 + 18, metrics.height() + 8};
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The half-pixel inset puts the centre of the 1-wide outline inside the widget, so that
        // its outer half is not clipped at the edges.
        const QRectF plate = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        painter.setPen(QPen(BrandColor::text().color(this, 0.3), 1));
        painter.drawRoundedRect(plate, plate.height() / 2, plate.height() / 2);
        const QColor ink = BrandColor::textSecondary().color(this);
        Symbols::paint(painter, "text.alignleft", QPointF(10 + 6, plate.center().y()), 11, ink,
                       QFont::DemiBold);
        painter.setPen(ink);
        painter.drawText(rect().adjusted(10 + 16, 0, -10, 0), Qt::AlignVCenter | Qt::AlignLeft, text());
    }
};

QLabel* noteLabel(const QString& text, QWidget* parent)
{
    auto* label =
        SoundPanelParts::styledLabel(text, BrandType::caption(), BrandColor::textTertiary(), parent);
    label->setFont(BrandType::font(10, BrandWeight::regular));
    return label;
}

// The layout installs itself on the owner, so the owner must not have one yet. The caller gets it
// back only to add widgets or change its spacing.
QHBoxLayout* paneRowLayout(QWidget* owner)
{
    auto* row = new QHBoxLayout(owner);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(14);
    return row;
}

} // namespace

SectionPane::SectionPane(SongEditorController& controller, DefaultsStore& defaults, SongPlaysSource songPlays,
                         QWidget* parent)
    : QWidget(parent), controller_(controller), songPlays_(std::move(songPlays))
{
    // This layout has to exist before header() runs, because arrangeHeader() reads the pane's
    // margins from it.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 14, 20, 14);
    layout->setSpacing(18);
    layout->addWidget(header());
    layout->addWidget(repeatRow(), 0, Qt::AlignLeft);
    layout->addWidget(energyRow(), 0, Qt::AlignLeft);

    // The context is passed as a function, so each call reads the style, song-wide plays, meters
    // and selection of that moment instead of those at construction.
    instruments_ = new SectionInstruments(
        controller_, defaults, [this] { return soundContext(); }, std::nullopt, this);
    instruments_->setAccessibleName(localized("backing.instruments"));
    SoundPanelParts::reportHover(*instruments_, QStringLiteral("guide.backing.editor.instruments"));
    layout->addWidget(instruments_);

    // The bars of the section go here once the window hands them over (placeBars).
    barsIndex_ = layout->count();
    hint_ = noteLabel(QString(), this);
    hint_->setWordWrap(true);
    layout->addWidget(hint_);
    layout->addWidget(textButtonRow());

    // The signal covers later changes only, so the first fill is called directly. It comes last
    // because refresh() dereferences widgets from all the rows.
    connect(&controller_, &SongEditorController::changed, this, &SectionPane::refresh);
    refresh();
}

// No selection gives 0, which is also the index of the first section. Code that must tell the two
// apart asks selectedBlock() itself, as the energy handler does.
std::int64_t SectionPane::block() const
{
    const auto shown = controller_.selectedBlock();
    return shown ? shown->index : 0;
}

// The result carries the address of the draft's style and not a copy, so it must not be kept
// beyond the life of that style.
SectionSoundContext SectionPane::soundContext() const
{
    const ChordChart chart = controller_.chart();
    // Both meters start as the chart's own. The block meter is replaced below only if the
    // section's first bar has an entry in barMeters(), so without a selection, or with a first bar
    // past the end, the chart's meter stays.
    SectionSoundContext context{&controller_.draft().style(), songPlays_(), controller_.draft().song().sound,
                                chart.meter, chart.meter};
    const auto shown = controller_.selectedBlock();
    const auto meters = chart.barMeters();
    if (shown && shown->first < static_cast<std::int64_t>(meters.size()))
        context.blockMeter = meters[static_cast<std::size_t>(shown->first)];
    return context;
}

// Entries carry the plain table name as their value, and only the shown text varies. If the
// section's label has the base name Verse, the Verse entry shows the whole label while the other
// nine show their table names. A label whose base name is not in the table changes no entry.
std::vector<BackingDropdown::Option> SectionPane::nameOptions() const
{
    const auto shown = controller_.selectedBlock();
    const auto label = shown ? shown->label : std::nullopt;
    const std::string base = label ? sectionBaseName(*label) : std::string();
    std::vector<BackingDropdown::Option> options;
    for (const char* name : sectionNameTable)
        options.push_back(BackingDropdown::option(
            QString::fromUtf8(name),
            SectionLook::name(label && base == name ? label : std::optional<std::string>(name))));
    // The empty value matches what the menu's getter in header() returns for a section without a
    // label, so the two must stay the same.
    options.push_back(BackingDropdown::option(QString(), localized("backing.section.none")));
    return options;
}

// Builds both groups first, then an empty layout, and lets arrangeHeader() put the groups into it.
// That method reads the size hints of both groups, so it can't be called earlier.
QWidget* SectionPane::header()
{
    auto* header = new QWidget(this);
    titleGroup_ = new QWidget(header);
    QHBoxLayout* title = paneRowLayout(titleGroup_);
    colorBar_ = new ColorBar(titleGroup_);
    title->addWidget(colorBar_);
    name_ = new BackingDropdown(localized("backing.section"), nameOptions(),
                                BackingDropdown::bind<QString>(
                                    [this] {
                                        const auto shown = controller_.selectedBlock();
                                        return shown && shown->label
                                                   ? QString::fromStdString(sectionBaseName(*shown->label))
                                                   : QString();
                                    },
                                    [this](const QString& chosen) {
                                        // The index is read before the edit starts, so the change
                                        // goes to the section that was selected when the name was
                                        // chosen.
                                        const auto index = block();
                                        controller_.applyChartEdit([&](ChordChart& chart) {
                                            chartedit::renameSection(chart, chosen.toStdString(), index);
                                        });
                                    }),
                                {.width = 160, .listWidth = 200, .showsTitle = false}, titleGroup_);
    title->addWidget(name_);
    barCount_ = SoundPanelParts::styledLabel(QString(), BrandType::control(), BrandColor::textSecondary(),
                                             titleGroup_);
    title->addWidget(barCount_);

    actionGroup_ = new QWidget(header);
    QHBoxLayout* actions = paneRowLayout(actionGroup_);
    actions->setSpacing(6);
    duplicate_ =
        new BrandIconButton("plus.square.on.square", localized("backing.section.duplicate"), actionGroup_);
    connect(duplicate_, &QAbstractButton::clicked, this, [this] {
        const auto index = block();
        controller_.applyChartEdit([index](ChordChart& chart) { chartedit::duplicateSection(chart, index); });
    });
    actions->addWidget(duplicate_);
    delete_ = new BrandIconButton("trash", localized("backing.section.delete"), actionGroup_);
    connect(delete_, &QAbstractButton::clicked, this, [this] {
        const auto index = block();
        controller_.applyChartEdit([index](ChordChart& chart) { chartedit::deleteSection(chart, index); });
        // The bar count is read after the deletion, because the selected bar may now lie past the
        // end. If 16 bars become 12 and the selected bar still reads 14, it is clamped to 11. The
        // inner max keeps the upper bound at 0 for a chart without bars, since std::clamp needs a
        // range that is not reversed.
        const auto bars = static_cast<std::int64_t>(controller_.chart().bars.size());
        controller_.select(
            std::clamp<std::int64_t>(controller_.selectedBar(), 0, std::max<std::int64_t>(bars - 1, 0)), 0);
    });
    actions->addWidget(delete_);
    for (QWidget* group : {titleGroup_, actionGroup_})
        SoundPanelParts::reportHover(*group, QStringLiteral("guide.backing.editor.type"));
    headerLayout_ = new QBoxLayout(QBoxLayout::LeftToRight, header);
    headerLayout_->setContentsMargins(0, 0, 0, 0);
    arrangeHeader();
    return header;
}

// The layout's direction is the only record of the current form, so there is no separate flag to
// keep in step.
bool SectionPane::headerIsWide() const
{
    return headerLayout_->direction() == QBoxLayout::LeftToRight;
}

// Chooses between one row and two stacked rows from the pane's width and the groups' size hints.
// The minimum width is set ahead of the early return, so it follows a longer or shorter title even
// when the form stays the same.
void SectionPane::arrangeHeader()
{
    const int title = titleGroup_->sizeHint().width();
    const int actions = actionGroup_->sizeHint().width();
    // The header asks only for the width of its stacked form, so that the pane can become
    // narrower than the single row and the groups then stand one above the other.
    headerLayout_->parentWidget()->setMinimumWidth(std::max(title, actions));
    // In one row the groups keep their spacing of 14 on both sides of a flexible space of at
    // least 8; the spacing stands once between the two groups, so the space holds the rest.
    constexpr int spacing = 14;
    constexpr int leastSpace = 8;
    // With a title of 300 and actions of 70, the row needs 300 + 36 + 70 = 406. The pane's margins
    // take 20 on each side, so the header is wide from a pane width of 446 and stacked at 445.
    const int needed = title + spacing + leastSpace + spacing + actions;
    const int available = width() - layout()->contentsMargins().left() - layout()->contentsMargins().right();
    const bool wide = width() == 0 || needed <= available;
    // An unchanged form needs no rebuilding, which matters because every resize comes through
    // here. The count lets the first call pass, when the layout is still empty and its direction
    // already says wide.
    if (headerLayout_->count() > 0 && wide == headerIsWide())
        return;
    // takeAt() hands over the layout item, which the caller must delete. Deleting it leaves the
    // widget alive as a child of the header, so both groups can be added again below.
    while (headerLayout_->count() > 0)
        delete headerLayout_->takeAt(0);
    headerLayout_->setDirection(wide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    headerLayout_->setSpacing(wide ? spacing : 10);
    headerLayout_->addWidget(titleGroup_, 0, Qt::AlignLeft | Qt::AlignVCenter);
    // The spacer's 22 and the layout's own spacing of 14 make up the 36 counted in the needed
    // width. The stacked form has no spacer.
    if (wide)
        headerLayout_->addSpacerItem(
            new QSpacerItem(leastSpace + spacing, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));
    headerLayout_->addWidget(actionGroup_, 0, Qt::AlignLeft | Qt::AlignVCenter);
}

void SectionPane::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    arrangeHeader();
}

// Each caption measures all the row captions for itself, so the rows agree on a width without
// sharing state and can be built in any order.
QWidget* SectionPane::captionCell(const char* key)
{
    auto* caption = SoundPanelParts::styledLabel(BrandType::styledText(BrandType::label(), localized(key)),
                                                 BrandType::label(), BrandColor::textTertiary(), this);
    // Assistive tools get the plain localised text, not the form styled for display.
    caption->setAccessibleName(localized(key));
    // As wide as the widest row caption, so that the rows' controls line up.
    int widest = 0;
    for (const char* other : rowCaptions)
        widest = std::max(widest, caption->fontMetrics().horizontalAdvance(
                                      BrandType::styledText(BrandType::label(), localized(other))));
    // The 2 extra pixels leave a little room beyond the measured text.
    caption->setFixedWidth(widest + 2);
    return caption;
}

QWidget* SectionPane::repeatRow()
{
    auto* row = new QWidget(this);
    QHBoxLayout* layout = paneRowLayout(row);
    layout->addWidget(captionCell("backing.repeat"));
    std::vector<BrandSegment::Option> options;
    const auto& choices = sectionRepeatChoices();
    // Each option's value is its position in sectionRepeatChoices(). The help text and the
    // selection handler index the same list with it, and refresh() selects by position too, so the
    // options must keep the list's order.
    for (std::size_t i = 0; i < choices.size(); ++i)
        options.push_back(
            {QVariant::fromValue(static_cast<int>(i)),
             QString::fromUtf8(choices[i].title.data(), static_cast<int>(choices[i].title.size()))});
    // Named by its caption, which a screen reader meets apart from it.
    repeat_ = new BrandSegment(localized("backing.repeat"), options, QVariant(), row);
    repeat_->setOptionsHelp([](const QVariant& value) {
        return localized(sectionRepeatChoices()[static_cast<std::size_t>(value.toInt())].helpKey);
    });
    connect(repeat_, &BrandSegment::selected, this, [this](const QVariant& value) {
        const SectionRepeat choice = sectionRepeatChoices()[static_cast<std::size_t>(value.toInt())].value;
        const auto index = block();
        controller_.applyChartEdit(
            [&](ChordChart& chart) { chartedit::setSectionRepeat(chart, choice, index); });
        // Reading the chart again makes the control show the stored repeat, whatever became of the
        // edit.
        refresh();
    });
    layout->addWidget(repeat_);
    customNote_ = noteLabel(localized("backing.repeat.custom"), row);
    layout->addWidget(customNote_);
    SoundPanelParts::reportHover(*row, QStringLiteral("guide.backing.editor.repeat"));
    return row;
}

QWidget* SectionPane::energyRow()
{
    auto* row = new QWidget(this);
    QHBoxLayout* layout = paneRowLayout(row);
    layout->addWidget(captionCell("backing.energy"));
    std::vector<BrandSegment::Option> options;
    // The option's value is the enumerator's number, which the handler casts back and refresh()
    // uses for the selection. The label's key ends in the enumerator's raw text.
    for (const auto energy : allSectionEnergies)
        options.push_back({QVariant(static_cast<int>(energy)),
                           localized(std::string("backing.energy.") + std::string(rawValue(energy)))});
    energy_ = new BrandSegment(localized("backing.energy"), options, QVariant(), row);
    connect(energy_, &BrandSegment::selected, this, [this](const QVariant& value) {
        const auto chosen = static_cast<SectionEnergy>(value.toInt());
        // The section itself is needed here for its label, so without a selection nothing is
        // edited, and the fallback index of block() is not used.
        const auto shown = controller_.selectedBlock();
        if (!shown)
            return;
        // Choosing the energy that the name already implies stores no value at all. The section
        // then keeps following its name: after a renaming, refresh() shows the default of the new
        // label. Any other choice is stored and outlasts a renaming.
        const SectionEnergy byName = defaultEnergy(shown->label);
        controller_.applyChartEdit([&](ChordChart& chart) {
            // The settings are read whole, changed in one field and written back, so the section's
            // other instrument settings survive.
            SectionDrums drums = chartedit::sectionDrums(chart, shown->index);
            drums.energy = chosen == byName ? std::nullopt : std::optional(chosen);
            chartedit::setSectionDrums(chart, drums, shown->index);
        });
        refresh();
    });
    layout->addWidget(energy_);
    energyNote_ = noteLabel(localized("backing.energy.byName"), row);
    layout->addWidget(energyNote_);
    row->setToolTip(localized("backing.energy.help"));
    row->setAccessibleName(localized("backing.energy"));
    SoundPanelParts::reportHover(*row, QStringLiteral("guide.backing.editor.energy"));
    return row;
}

QWidget* SectionPane::textButtonRow()
{
    text_ = new TextButton(this);
    // The click is passed on as the pane's own signal, and opening the text is left to whoever
    // connects to it.
    connect(text_, &QAbstractButton::clicked, this, &SectionPane::editText);
    SoundPanelParts::reportHover(*text_, QStringLiteral("guide.backing.editor.textgrid"));
    auto* row = new QWidget(this);
    QHBoxLayout* layout = paneRowLayout(row);
    layout->addWidget(text_);
    // The stretch takes up the rest of the row and keeps the button at the left.
    layout->addStretch();
    return row;
}

// Writes every section-dependent part from one reading of the chart and the selection. Without a
// selection the label is absent and the bar count is 0, while repeat and energy are read at index
// 0.
void SectionPane::refresh()
{
    const ChordChart chart = controller_.chart();
    const auto shown = controller_.selectedBlock();
    const auto label = shown ? shown->label : std::nullopt;
    const auto index = block();
    static_cast<ColorBar*>(colorBar_)->setLabel(label);

    // The options are rebuilt and not just reselected, because one of them may show this section's
    // whole label.
    name_->setOptions(nameOptions());
    // The end is exclusive: a section from bar 8 to end 12 has 4 bars.
    barCount_->setText(QString::fromStdString(
        localizedCount("backing.section.bars", shown ? shown->end - shown->first : std::int64_t{0})));
    // Deleting needs a second section, so this button can't remove the last one.
    delete_->setEnabled(sectionBlocks(chart).size() >= 2);
    // A new name or bar count changes the title's width without any resize of the pane, so the
    // form is checked here as well.
    arrangeHeader();

    const SectionRepeat repeat = chartedit::sectionRepeat(chart, index);
    const auto choice = matchingRepeatChoice(repeat);
    // A repeat that matches no offered choice gives an invalid QVariant in place of a position.
    // The note beside the control depends on the stored repeat being the custom alternative, not
    // on the failed match.
    repeat_->setSelection(choice ? QVariant(static_cast<int>(*choice)) : QVariant());
    customNote_->setVisible(std::holds_alternative<SectionRepeat::Custom>(repeat.choice));

    const SectionDrums drums = chartedit::sectionDrums(chart, index);
    // The control shows the energy in force, stored or implied by the name. The note is visible
    // only while nothing is stored, which tells the two cases apart.
    energy_->setSelection(QVariant(static_cast<int>(drums.energy.value_or(defaultEnergy(label)))));
    energyNote_->setVisible(!drums.energy);
    hint_->setText(localized(controller_.mode() == SongEditorController::Mode::current
                                 ? "backing.editor.hint.current"
                                 : "backing.editor.hint"));
}

// Meant for one call: a second widget would go in at the same index, above the first.
void SectionPane::placeBars(QWidget* bars)
{
    SoundPanelParts::reportHover(*bars, QStringLiteral("guide.backing.editor.bars"));
    // Header, repeat, energy and instruments fill positions 0 to 3, so the bars go in at 4 and
    // push the hint to 5. The cast holds because the constructor installs a QVBoxLayout.
    static_cast<QVBoxLayout*>(layout())->insertWidget(barsIndex_, bars);
    // The bars join the pane after the parts under them; a screen reader meets them in place.
    followLayoutOrder(*this);
    // Writing chords is what the pane is mostly for: the keyboard reaches the bars right
    // after the energy, before the section's instruments that stand above them.
    QWidget::setTabOrder(energy_->cells().back(), bars);
}

} // namespace qv
