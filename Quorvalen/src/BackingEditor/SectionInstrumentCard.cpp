/*
 * Builds the card of one instrument from a setup: picture and name, the part buttons, and in
 * advanced mode a level knob and a row of menus, with chips for percussion. The constructor lays
 * these out once from the settings passed in, and the card keeps no SectionDrums to refresh them
 * from. Changes leave through actions_: edit receives a function that alters the settings, while
 * the knob reports its drag and its release separately. A control's new value therefore reaches
 * the rest of the card when a card is built from the changed settings.
 */
#include "BackingEditor/SectionInstrumentCard.h"

#include "BackingEditor/SectionCardParts.h"
#include "BackingEditor/SectionSound.h"
#include "BackingSound/SoundPanelParts.h"
#include "Shell/Localization/Localizer.h"
#include "Shell/Views/WrappingRow.h"

#include <QuorvalenBacking/Brass/BrassStyle.h>
#include <QuorvalenBacking/Percussion/PercussionKit.h>
#include <QuorvalenDesign/AccessibleControl.h>
#include <QuorvalenDesign/BackingIconControls.h>
#include <QuorvalenDesign/BackingKnob.h>
#include <QuorvalenDesign/BrandColor.h>
#include <QuorvalenDesign/BrandType.h>
#include <QuorvalenDesign/RoundedFrame.h>
#include <QuorvalenDesign/SpokenElement.h>

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace qv {

namespace {

// An empty part is a choice too, apart from tacet: it means the instrument has no part set for
// itself.
struct PartChoice {
    std::optional<SectionPart> part;
    const char* symbol;
    const char* textKey;
};

// The order here is the order of the buttons in the segment and in parts_.
constexpr std::array<PartChoice, 4> partChoices{{
    {std::nullopt, "equal", "backing.part.asSection"},
    {SectionPart::soft, "speaker.wave.1.fill", "backing.energy.soft"},
    {SectionPart::full, "speaker.wave.3.fill", "backing.energy.full"},
    {SectionPart::tacet, "speaker.slash.fill", "backing.part.tacet"},
}};

// The dimming of the advanced controls of a silent instrument.
constexpr double tacetOpacity = 0.35;
constexpr double unavailableOpacity = 0.4;
// Menus and the crash toggle stand in areas of this one size, so they line up whatever their own
// sizes are.
constexpr QSize cellSize{42, 30};

// The well the part buttons stand in, rimmed with a hairline in the line colour.
class PartWell : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        paintRoundedFrame(painter, QRectF(rect()), 7, BrandColor::well().color(this),
                          BrandColor::line().color(this), 1, CornerStyle::continuous);
    }
};

// The raw value ends the text key, so a new instrument needs its own backing.mixer text.
QString instrumentName(SectionInstrument instrument)
{
    return localized(std::string("backing.mixer.") + std::string(rawValue(instrument)));
}

// A choice without a value travels through the menu as an invalid QVariant, and choiceOf turns it
// back into an empty choice. The two must stay each other's inverse.
QVariant variantOf(const SectionChoice& choice)
{
    return choice ? QVariant(QString::fromStdString(*choice)) : QVariant();
}

SectionChoice choiceOf(const QVariant& value)
{
    return value.isNull() ? std::nullopt : std::optional(value.toString().toStdString());
}

// Passing the owner to the layout installs it there; the default margins are cleared so that
// nested rows add no space.
QHBoxLayout* bareRow(QWidget* owner, int spacing)
{
    auto* row = new QHBoxLayout(owner);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(spacing);
    return row;
}

// A clear area of the cell size with its control centred on it.
QWidget* fixedCell(QWidget* control)
{
    auto* cell = new QWidget;
    cell->setFixedSize(cellSize);
    control->setParent(cell);
    // Bounded to the cell, so the offsets below cannot go negative. A control 30 wide gets (42 -
    // 30) / 2 = 6 px on its left.
    control->resize(control->sizeHint().boundedTo(cellSize));
    control->move((cellSize.width() - control->width()) / 2, (cellSize.height() - control->height()) / 2);
    return cell;
}

} // namespace

SectionInstrumentCard::SectionInstrumentCard(const SectionCardSetup& setup, Actions actions, QWidget* parent)
    : QWidget(parent), instrument_(setup.instrument), actions_(std::move(actions))
{
    const SectionDrums& drums = setup.drums;
    // True only when the part is set to tacet itself; an instrument with no part set counts as
    // playing here.
    const bool tacet = drums.part(instrument_) == SectionPart::tacet;
    const BackingStyle* style = setup.context.style;
    // Only brass can be unavailable, and only under a known style that has no default brass play.
    // Without a style the card stays available.
    unavailable_ = instrument_ == SectionInstrument::brass && style != nullptr && !defaultBrassPlay(*style);
    // An advanced card outlines the values the section has set, so the dot is kept for the card
    // without those controls. This has to be set before header() runs, which reads it for both the
    // picture and the spoken value.
    tuned_ = !setup.advanced && sectionsound::isTuned(drums, instrument_);
    setAccessibleName(instrumentName(instrument_));
    markAsGroup(*this);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(10, 10, 10, 10);
    column->setSpacing(8);
    auto* top = new QHBoxLayout;
    top->setSpacing(8);
    top->addWidget(header(setup, tacet));
    top->addStretch();
    if (setup.advanced)
        top->addWidget(knob(setup, tacet));
    column->addLayout(top);
    // The part buttons stay outside the advanced block, which is dimmed while tacet, so the
    // instrument can still be given another part.
    column->addWidget(partSegment(drums), 0, Qt::AlignLeft);
    if (setup.advanced) {
        advancedBlock_ = new QWidget(this);
        auto* block = new QVBoxLayout(advancedBlock_);
        block->setContentsMargins(0, 0, 0, 0);
        block->setSpacing(8);
        block->addWidget(advancedRow(setup), 0, Qt::AlignLeft);
        if (instrument_ == SectionInstrument::percussion)
            block->addWidget(chipRow(setup));
        SoundPanelParts::setPresence(*advancedBlock_, tacet ? tacetOpacity : 1, !tacet);
        column->addWidget(advancedBlock_);
    }
    // Takes up spare height, so the content stays at the top of a card that is stretched.
    column->addStretch();
    // Comes last and covers the whole card, part buttons included, whatever the part is.
    if (unavailable_) {
        setToolTip(localized("backing.brass.unavailable"));
        SoundPanelParts::setPresence(*this, unavailableOpacity, false);
    }
}

QWidget* SectionInstrumentCard::header(const SectionCardSetup& setup, bool tacet)
{
    // Picture and name are heard as one element, telling whether the section tunes the
    // instrument.
    auto* header = new SpokenElement(instrumentName(instrument_), this);
    header->setObjectName(QStringLiteral("cardHeader"));
    // Empty for an untuned card, so that only the name is left to be heard.
    header->setSpokenValue(tuned_ ? localized("backing.section.settings.tuned") : QString());
    QHBoxLayout* row = bareRow(header, 8);
    row->addWidget(new SectionCardIcon(setup.image, !tacet, tuned_, header));
    auto* name =
        SoundPanelParts::styledLabel(instrumentName(instrument_), BrandType::control(),
                                     tacet ? BrandColor::textTertiary() : BrandColor::text(), header);
    QFont font = name->font();
    font.setWeight(QFont::DemiBold);
    name->setFont(font);
    row->addWidget(name);
    return header;
}

QWidget* SectionInstrumentCard::partSegment(const SectionDrums& drums)
{
    auto* well = new PartWell(this);
    QHBoxLayout* row = bareRow(well, 0);
    row->setContentsMargins(3, 3, 3, 3);
    const auto current = drums.part(instrument_);
    for (const auto& choice : partChoices) {
        // Compared as optionals, so with no part set the first button is the chosen one.
        auto* button =
            new SectionPartButton(choice.symbol, localized(choice.textKey), choice.part == current, well);
        // The click does not check the button by itself; it only sends the edit. The part is
        // captured by value, as the lambda outlives the loop.
        connect(button, &QAbstractButton::clicked, this, [this, part = choice.part] {
            actions_.edit([this, part](SectionDrums& settings) { settings.setPart(part, instrument_); });
        });
        row->addWidget(button);
        parts_.push_back(button);
    }
    return well;
}

// The knob's position and its outline come from different sources: the position prefers the draft
// of a running drag, while the outline tells only whether a level is stored.
QWidget* SectionInstrumentCard::knob(const SectionCardSetup& setup, bool tacet)
{
    const std::string key(rawValue(instrument_));
    const auto& levels = setup.drums.levels;
    // Both a missing level table and a table without this instrument count as no stored level.
    const auto stored = levels && levels->contains(key) ? std::optional(levels->at(key)) : std::nullopt;
    // With a draft of 3 and another level stored, the knob stands at 3. Without a draft the
    // position comes from the stored level, and positionOfLevel also answers when there is none.
    const auto position = static_cast<float>(
        setup.levelDraft.value_or(static_cast<float>(sectionsound::positionOfLevel(stored))));
    // The outline lies over the padded knob and dims with it: a bright rim round a silent
    // knob would tell of a level that does not play.
    auto* frame = new QWidget(this);
    QHBoxLayout* outer = bareRow(frame, 0);
    auto* holder = new QWidget(frame);
    outer->addWidget(holder);
    QHBoxLayout* row = bareRow(holder, 0);
    row->setContentsMargins(4, 0, 4, 0);
    knob_ =
        new BackingKnob(localizedFormat("backing.section.level", {instrumentName(instrument_).toStdString()}),
                        position, 14, {-12, 12}, true, false, AmpSkin::thunder(), holder);
    connect(knob_, &BackingKnob::valueChanged, this, [this](float value) { actions_.dragLevel(value); });
    connect(knob_, &BackingKnob::released, this, [this] { actions_.releaseLevel(); });
    row->addWidget(knob_);
    // The holder is outlined rather than the knob, so the rim includes the 4 px at each side. The
    // layout has not placed the holder yet; the outline follows it when it does.
    new SectionOutline(*holder, stored.has_value());
    SoundPanelParts::setPresence(*frame, tacet ? tacetOpacity : 1, !tacet);
    return frame;
}

// Every instrument starts with one menu, the drums with their own and the others with the play
// menu. The switch then adds what belongs to the instrument; strings have nothing more.
QWidget* SectionInstrumentCard::advancedRow(const SectionCardSetup& setup)
{
    const SectionSoundContext& context = setup.context;
    const SectionDrums& drums = setup.drums;
    auto* row = new QWidget(this);
    QHBoxLayout* layout = bareRow(row, 6);
    const bool isDrums = instrument_ == SectionInstrument::drums;
    layout->addWidget(menuCell(isDrums ? sectionmenus::drums(context, drums)
                                       : sectionmenus::play(context, instrument_, drums)));
    switch (instrument_) {
    case SectionInstrument::drums:
        layout->addWidget(crashCell(drums));
        break;
    case SectionInstrument::keys:
        layout->addWidget(menuCell(sectionmenus::school(context, instrument_, drums)));
        break;
    case SectionInstrument::guitar:
        layout->addWidget(menuCell(sectionmenus::school(context, instrument_, drums)));
        layout->addWidget(menuCell(sectionmenus::drive(context, drums)));
        break;
    case SectionInstrument::brass:
        layout->addWidget(menuCell(sectionmenus::school(context, instrument_, drums)));
        layout->addWidget(menuCell(sectionmenus::formation(context, drums)));
        break;
    case SectionInstrument::percussion:
        layout->addWidget(menuCell(sectionmenus::density(context, drums)));
        break;
    case SectionInstrument::strings:
        break;
    }
    return row;
}

QWidget* SectionInstrumentCard::menuCell(const SectionMenu& menu)
{
    std::vector<QVariant> options;
    for (const auto& option : menu.options)
        options.push_back(variantOf(option));
    // Icon, label and choose are copied into the lambdas because the menu is usually a temporary
    // of advancedRow, gone long before the control asks for a picture or reports a choice.
    auto* control = new BackingIconMenu(
        menu.name, std::move(options), variantOf(menu.selection),
        [icon = menu.icon](const QVariant& value) { return icon(choiceOf(value)); },
        [label = menu.label](const QVariant& value) { return label(choiceOf(value)); }, menu.unavailable);
    connect(control, &BackingIconMenu::selected, this, [this, choose = menu.choose](const QVariant& value) {
        // The inner function borrows choose from the lambda around it, so edit has to run it
        // before returning and must not store it.
        actions_.edit(
            [&choose, choice = choiceOf(value)](SectionDrums& settings) { choose(settings, choice); });
    });
    menus_.push_back(control);
    // The cell comes first, since fixedCell gives the control the parent in which the outline is
    // then placed.
    QWidget* cell = fixedCell(control);
    new SectionOutline(*control, menu.outlined());
    return cell;
}

QWidget* SectionInstrumentCard::crashCell(const SectionDrums& drums)
{
    crash_ =
        new BackingIconToggle("icone-crash", localized("backing.drums.crash"), drums.crash, false, false);
    // Writes the crash setting alone and leaves the rest of the settings as edit hands them over.
    connect(crash_, &BackingIconToggle::isOnChanged, this,
            [this](bool on) { actions_.edit([on](SectionDrums& settings) { settings.crash = on; }); });
    QWidget* cell = fixedCell(crash_);
    // Without a drum feel the toggle is dimmed on its own, even when the drums are not tacet and
    // the menu beside it stays bright.
    const bool off = drums.feel == DrumFeel::off;
    SoundPanelParts::setPresence(*cell, off ? tacetOpacity : 1, !off);
    return cell;
}

QWidget* SectionInstrumentCard::chipRow(const SectionCardSetup& setup)
{
    auto* holder = new QWidget(this);
    auto* row = new WrappingRow(6, 6, holder);
    row->setContentsMargins(0, 0, 0, 0);
    // What is lit is worked out from the context and the settings together, not read from the
    // stored percussion alone.
    const PercussionInstrumentSet chosen = sectionmenus::chosenPercussion(setup.context, setup.drums);
    for (const auto instrument : sectionmenus::chipOrder) {
        auto* chip =
            new SectionChip(localized(std::string("backing.percussion.") + std::string(rawValue(instrument))),
                            chosen.contains(instrument), holder);
        // A click starts from the set captured when the row was built and stores the whole
        // resulting set, not just the one change. The row must be built anew after an edit, or a
        // second click would start from the old set and drop the first change.
        connect(chip, &QAbstractButton::clicked, this, [this, chosen, instrument] {
            auto names = sectionmenus::toggledPercussion(chosen, instrument);
            actions_.edit(
                [names = std::move(names)](SectionDrums& settings) { settings.percussion = names; });
        });
        row->addWidget(chip);
        chips_.push_back(chip);
    }
    const BackingStyle* style = setup.context.style;
    // Disabling the holder disables the chips in it. Without a style they stay enabled.
    holder->setEnabled(style == nullptr || allowsPercussion(*style));
    return holder;
}

void SectionInstrumentCard::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The card paints its own plate, which therefore lies beneath its child widgets.
    paintRoundedFrame(painter, QRectF(rect()), 8.5, BrandColor::well().color(this),
                      BrandColor::line().color(this), 1, CornerStyle::continuous);
}

} // namespace qv
