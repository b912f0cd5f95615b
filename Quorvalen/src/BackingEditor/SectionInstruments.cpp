/*
 * Lays out the band of the selected section as a grid of instrument cards under a title row with
 * the advanced switch. Cards are thrown away rather than updated: refresh gathers what they would
 * show, compares it with the snapshot of the last build, and makes new cards when the two differ.
 * Choices travel the other way, from a card's actions through edit or commitLevel into the chart
 * held by the controller, whose changed signal calls refresh again. A knob position being dragged
 * is kept here, outside the cards, so it outlives a rebuild until the release stores it.
 */
#include "BackingEditor/SectionInstruments.h"

#include "BackingEditor/SectionCardParts.h"
#include "BackingEditor/SectionInstrumentCard.h"
#include "BackingEditor/SectionSound.h"
#include "BackingEditor/SongEditorController.h"
#include "BackingSound/SoundPanelOptions.h"
#include "BackingSound/SoundPanelParts.h"
#include "BackingWidgets/TileGrid.h"
#include "QuorvalenBacking/Editing/ChartSectionEdits.h"
#include "Shell/Localization/Localizer.h"

#include <QuorvalenDesign/BrandChoice.h>
#include <QuorvalenDesign/BrandColor.h>
#include <QuorvalenDesign/BrandType.h>

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace qv {

namespace {

// Refresh builds one card per entry of the table below, so an instrument left out of it gets no
// card and card() returns null for it.
struct CardImage {
    SectionInstrument instrument;
    const char* image;
};

// The cards in the order they show.
constexpr std::array<CardImage, 6> cardImages{{
    {SectionInstrument::drums, "icone-batteur-rock"},
    {SectionInstrument::percussion, "icone-percussions"},
    {SectionInstrument::keys, "icone-clavier"},
    {SectionInstrument::guitar, "icone-guitare"},
    {SectionInstrument::brass, "icone-cuivres"},
    {SectionInstrument::strings, "icone-cordes"},
}};

} // namespace

SectionInstruments::SectionInstruments(SongEditorController& controller, DefaultsStore& defaults,
                                       ContextSource context, std::optional<bool> previewAdvanced,
                                       QWidget* parent)
    : QWidget(parent), controller_(controller), defaults_(defaults), context_(std::move(context)),
      previewAdvanced_(previewAdvanced)
{
    SoundPanelParts::addPanelSymbols();
    addSectionSymbols();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);

    auto* header = new QHBoxLayout;
    header->setSpacing(14);
    QLabel* title = SoundPanelParts::styledLabel(
        BrandType::styledText(BrandType::label(), localized("backing.instruments")), BrandType::label(),
        BrandColor::textTertiary(), this);
    // The visible text went through styledText, so the accessible name is set from the plain
    // localized string.
    title->setAccessibleName(localized("backing.instruments"));
    header->addWidget(title);
    header->addStretch();
    toggle_ = new BrandToggle("slider.horizontal.3", std::nullopt, localized("backing.sound.advanced"),
                              advanced(), this);
    toggle_->setToolTip(localized("backing.sound.advanced.help"));
    SoundPanelParts::reportHover(*toggle_, QStringLiteral("guide.backing.sound.advanced"));
    connect(toggle_, &QAbstractButton::clicked, this, &SectionInstruments::toggleAdvanced);
    header->addWidget(toggle_);
    column->addLayout(header);

    tiles_ = new QWidget(this);
    // As many cards side by side as the pane's width holds, each as wide as the widest card
    // needs at its narrowest.
    grid_ = new TileGrid(8, 8, tiles_);
    column->addWidget(tiles_);

    auto* note = SoundPanelParts::styledLabel(localized("backing.instruments.note") + QLatin1Char(' ')
                                                  + localized("backing.instruments.playNote")
                                                  + QLatin1Char(' ') + localized("backing.drums.note.break"),
                                              BrandType::caption(), BrandColor::textTertiary(), this);
    note->setFont(BrandType::font(10, BrandWeight::regular));
    note->setWordWrap(true);
    column->addWidget(note);

    // In a preview the shared flag has no say in advanced(), so its changes need no rebuild there.
    connect(&SoundPanelOptions::of(defaults_), &SoundPanelOptions::changed, this, [this] {
        if (!previewAdvanced_)
            refresh();
    });
    connect(&controller_, &SongEditorController::changed, this, [this] { refresh(); });
    // shown_ is still empty at this point, so this call gets past the comparison and builds the
    // first cards.
    refresh();
}

// The first value present wins: the preview's toggled value, the preview's fixed value, then the
// shared option. previewToggle_ is filled only in a preview, so elsewhere the shared option
// decides.
bool SectionInstruments::advanced() const
{
    if (previewToggle_)
        return *previewToggle_;
    if (previewAdvanced_)
        return *previewAdvanced_;
    return SoundPanelOptions::of(defaults_).advanced();
}

// Flips the effective flag. In a preview fixed to false, the first click stores true in
// previewToggle_ and the second stores false, and the user's defaults stay untouched.
void SectionInstruments::toggleAdvanced()
{
    const bool on = !advanced();
    if (previewAdvanced_)
        previewToggle_ = on;
    else
        SoundPanelOptions::of(defaults_).setAdvanced(on);
    refresh(true);
}

// The pointer is good until the next rebuild, which schedules the card for deletion, so callers
// should ask again rather than keep it.
SectionInstrumentCard* SectionInstruments::card(SectionInstrument instrument) const
{
    for (auto* card : cards_)
        if (card->instrument() == instrument)
            return card;
    return nullptr;
}

void SectionInstruments::refresh(bool force)
{
    const auto block = controller_.selectedBlock();
    // With no block selected the cards are still built, from default settings.
    const SectionDrums drums =
        block ? chartedit::sectionDrums(controller_.chart(), block->index) : SectionDrums{};
    const SectionSoundContext context = context_();
    // Whatever a card draws from the chart or the context has to be part of this snapshot, or a
    // change to it would stop at the comparison below and leave stale cards. The level drafts are
    // left out, so a drag alone causes no rebuild.
    Shown shown{block ? std::optional(block->index) : std::nullopt,
                drums,
                advanced(),
                context.style != nullptr ? context.style->id : std::string(),
                context.songPlays,
                context.sound,
                context.chartMeter,
                context.blockMeter};
    if (!force && shown_ == shown)
        return;
    // Stored before any widget is touched, so an unforced refresh that arrives during the rebuild
    // with the same values returns at once.
    shown_ = shown;
    toggle_->setOn(shown.advanced);
    // A control of an old card keeping the focus would hand it on when hidden, and the
    // scroll area would jump to wherever it lands: the block holds it while the cards are
    // rebuilt, then the same control of the new card takes it.
    const auto focusPlace = focusedControl();
    if (focusPlace)
        setFocus(Qt::OtherFocusReason);
    // The old cards may be inside the signal that asked for this rebuild: they go later.
    for (auto* card : cards_) {
        // Deletion waits for the event loop, so the card is hidden and taken out of the grid now;
        // otherwise it would still take up a place beside the new ones.
        card->hide();
        grid_->removeWidget(card);
        card->deleteLater();
    }
    cards_.clear();
    for (const auto& [instrument, image] : cardImages) {
        SectionCardSetup setup{instrument, image, drums, context, shown.advanced, std::nullopt};
        if (const auto draft = levelDraft_.find(instrument); draft != levelDraft_.end())
            setup.levelDraft = draft->second;
        // Given in the field order of Actions: edit, dragLevel, releaseLevel. Dragging just
        // records the position; the chart changes on release.
        SectionInstrumentCard::Actions actions{
            [this](const SectionInstrumentCard::Change& change) { edit(change); },
            [this, instrument](float position) { levelDraft_[instrument] = position; },
            [this, instrument] { commitLevel(instrument); }};
        auto* card = new SectionInstrumentCard(setup, std::move(actions), tiles_);
        grid_->addWidget(card);
        card->show();
        cards_.push_back(card);
    }
    // The place is an index, so it may not exist in the new card: place 5 on a card that now has 2
    // controls, after leaving advanced mode, is skipped. The card itself exists, since old and new
    // ones come from the same table.
    if (focusPlace) {
        const auto controls = focusableControls(*card(focusPlace->first));
        if (focusPlace->second < controls.size())
            controls[focusPlace->second]->setFocus(Qt::OtherFocusReason);
    }
}

// Goes by focus policy alone, so hidden and disabled controls count too. Two cards built alike
// list their controls in the same order, which is what lets refresh carry an index from one to the
// other.
std::vector<QWidget*> SectionInstruments::focusableControls(const SectionInstrumentCard& card)
{
    std::vector<QWidget*> controls;
    for (QWidget* child : card.findChildren<QWidget*>())
        if (child->focusPolicy() != Qt::NoFocus)
            controls.push_back(child);
    return controls;
}

std::optional<std::pair<SectionInstrument, std::size_t>> SectionInstruments::focusedControl() const
{
    QWidget* focused = QApplication::focusWidget();
    for (const auto* card : cards_) {
        if (focused == nullptr || !card->isAncestorOf(focused))
            continue;
        const auto controls = focusableControls(*card);
        const auto found = std::ranges::find(controls, focused);
        return std::pair(card->instrument(), static_cast<std::size_t>(found - controls.begin()));
    }
    return std::nullopt;
}

// Reads the settings from the chart inside the edit instead of using the copy a card was built
// from, so fields the change leaves alone keep their current values. Does nothing without a
// selected block.
void SectionInstruments::edit(const std::function<void(SectionDrums&)>& change)
{
    const auto block = controller_.selectedBlock();
    if (!block)
        return;
    controller_.applyChartEdit([&](ChordChart& chart) {
        SectionDrums drums = chartedit::sectionDrums(chart, block->index);
        change(drums);
        chartedit::setSectionDrums(chart, drums, block->index);
    });
}

void SectionInstruments::commitLevel(SectionInstrument instrument)
{
    const auto draft = levelDraft_.find(instrument);
    if (draft == levelDraft_.end())
        return;
    const double level = sectionsound::levelOfPosition(draft->second);
    // The level is worked out first because erasing invalidates the iterator. The draft goes
    // before the edit, so a refresh set off by the edit shows the stored level and not the draft.
    levelDraft_.erase(draft);
    edit([&](SectionDrums& drums) { sectionsound::setLevel(drums, level, instrument); });
    // A release that stored nothing still brings the knob back to the stored level.
    refresh(true);
}

} // namespace qv
