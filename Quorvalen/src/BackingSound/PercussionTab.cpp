/*
 * Builds the percussion tab as new widgets from the session's present state. buildPercussionTab
 * first takes a PercussionBoard from the style, the sound and the chart, and the rows and columns
 * read that one snapshot, so switches, marks and dimming agree. Edits go the other way: the
 * callbacks hold the session by reference and write through SoundEdits, so the session must
 * outlive the tab. Nothing here refreshes a widget after an edit; new state shows when the tab is
 * built again.
 */
#include "BackingSound/PercussionTab.h"

#include "Backing/BackingSession.h"
#include "BackingSound/KnobFormats.h"
#include "BackingSound/SectionQueries.h"
#include "BackingSound/SoundEdits.h"
#include "BackingSound/SoundKnob.h"
#include "BackingSound/SoundLabels.h"
#include "BackingSound/SoundLayouts.h"
#include "BackingSound/SoundPanelContext.h"
#include "BackingSound/SoundPanelParts.h"
#include "BackingWidgets/BalancedRows.h"
#include "Shell/Localization/Localizer.h"

#include "QuorvalenBacking/Percussion/PercussionKit.h"
#include "QuorvalenDesign/AccessibleControl.h"
#include "QuorvalenDesign/BackingIconControls.h"
#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/BrandGlyphs.h"
#include "QuorvalenDesign/BrandType.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace qv {

namespace {

using namespace SoundPanelParts;
using Group = BackingRenderer::Group;

// The columns' order: the shaker and the tambourine first, the drums of the hands last.
constexpr std::array<PercussionInstrument, 9> percussionDisplayOrder{
    PercussionInstrument::shaker, PercussionInstrument::tambourine, PercussionInstrument::cabasa,
    PercussionInstrument::agogo,  PercussionInstrument::cowbell,    PercussionInstrument::claves,
    PercussionInstrument::guiro,  PercussionInstrument::bongos,     PercussionInstrument::congas};

// The state of percussion when the tab was built. `on` and `bySection` are never both true, and
// both are false when the style does not allow percussion; `played` is filled in either way.
struct PercussionBoard {
    bool allows = false;
    bool on = false;
    bool bySection = false;
    PercussionInstrumentSet played;
};

PercussionBoard percussionBoardState(const BackingSession& session)
{
    const BackingStyle& style = session.style();
    PercussionBoard board;
    board.allows = allowsPercussion(style);
    // Without a stored choice, percussion is on just when the style has a percussion kit. A style
    // that does not allow percussion stays off even if the sound stores a yes.
    board.on = board.allows && session.sound().percussion.value_or(hasPercussionKit(style));
    board.bySection = board.allows && !board.on
                      && SectionQueries::playsInSomeSection(session.chart(), SectionInstrument::percussion);
    board.played = SoundEdits::playedPercussion(session);
    return board;
}

// Makes the controls without a parent, so the caller must put them in a layout. Each form calls
// this for a set of its own, since a widget can have only one parent.
std::vector<QWidget*> percussionControlRow(BackingSession& session, const PercussionBoard& board)
{
    const BackingSound& sound = session.sound();
    const auto styleKit = percussionKitFromRawValue(session.style().id);
    auto* icon = new BrandIconCircle("icone-percussions", 30, board.on);
    // The switch is marked in two cases: it is off but some section plays percussion, or it is on
    // but some section silences it.
    BackingIconToggle* power = powerToggle(
        localized("backing.mixer.percussion"), board.on,
        board.bySection
            || (board.on && SectionQueries::tacetSomewhere(session.chart(), SectionInstrument::percussion)),
        false, [&session](bool on) { SoundEdits::setPercussionOn(session, on); });
    power->setToolTip(
        localized(board.bySection ? "backing.percussion.bySection" : "backing.mixer.percussion"));

    // The empty entry stands for the style's own kit. It is selected when the sound stores no kit,
    // and choosing it makes chooseText clear the field, so the kit follows the style again.
    std::vector<std::string> kits{""};
    for (PercussionKit kit : allPercussionKits)
        kits.emplace_back(rawValue(kit));
    BackingIconMenu* kitMenu = textMenu({
        localized("backing.percussion.kit"),
        kits,
        sound.percussionKit.value_or(std::string()),
        [styleKit](const std::string& raw) {
            return SoundLabels::percussionKitIcon(raw.empty() ? styleKit : percussionKitFromRawValue(raw));
        },
        [styleKit](const std::string& raw) {
            if (raw.empty())
                return localizedFormat("backing.percussion.kit.style",
                                       {SoundLabels::percussionKitName(styleKit).toStdString()});
            return SoundLabels::percussionKitName(percussionKitFromRawValue(raw));
        },
        std::nullopt,
        [&session](const std::string& raw) {
            SoundEdits::chooseText(session, &BackingSound::percussionKit, raw);
        },
    });
    BackingIconMenu* densityMenu = textMenu({
        localized("backing.percussion.density"),
        {"rich", "sober"},
        sound.richPercussion() ? "rich" : "sober",
        [](const std::string& raw) {
            return std::string(raw == "sober" ? "icone-perc-sobre" : "icone-perc-etoffe");
        },
        [](const std::string& raw) {
            return SoundLabels::percussionDensityName(
                percussionDensityFromRawValue(raw).value_or(PercussionDensity::rich));
        },
        std::nullopt,
        [&session](const std::string& raw) {
            // Rich is the absent value: choosing it clears the field, while choosing sober stores
            // the word.
            SoundEdits::chooseText(session, &BackingSound::percussionDensity, raw, "rich");
        },
    });
    // The menus stay usable with the switch off if some section plays percussion. The instrument
    // columns are stricter: dimmedUnlessPlaying looks at `on` alone.
    const bool menusApply = board.on || board.bySection;
    for (QWidget* menu : {static_cast<QWidget*>(kitMenu), static_cast<QWidget*>(densityMenu)}) {
        setPresence(*menu, menusApply ? 1 : 0.35, menusApply);
        reportHover(*menu, QStringLiteral("guide.backing.sound.percussion"));
    }
    return {icon, power, kitMenu, densityMenu};
}

QWidget* percussionColumn(BackingSession& session, PercussionInstrument instrument,
                          const PercussionBoard& board)
{
    const bool played = board.played.contains(instrument);
    const QString name = localized(std::string("backing.percussion.") + std::string(rawValue(instrument)));
    auto* column = new QWidget;
    column->setMinimumWidth(84);
    column->setAccessibleName(name);
    markAsGroup(*column);
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 12, 0, 12);
    layout->setSpacing(10);
    QLabel* label =
        styledLabel(name, BrandType::control(), played ? BrandColor::text() : BrandColor::textTertiary());
    layout->addWidget(label, 0, Qt::AlignHCenter);
    layout->addWidget(powerToggle(name, played, false, false,
                                  [&session, instrument](bool on) {
                                      SoundEdits::setPercussionInstrument(session, instrument, on);
                                  }),
                      0, Qt::AlignHCenter);
    SoundKnob::Setup setup;
    setup.label = localized("backing.sound.knob.level");
    // The middle of the knob prints 0 dB, from (0.5 − 0.5) × 24. setPercussionLevel keeps no entry
    // for a level of 0.
    setup.reset = 0.5F;
    setup.text = KnobFormats::decibelText;
    setup.spokenValue = KnobFormats::decibelSpokenValue;
    setup.context = name;
    setup.size = 28;
    setup.onChange = [&session, instrument](float position) {
        SoundEdits::setPercussionLevel(session, instrument, position);
    };
    auto* knob = new SoundKnob(std::move(setup), SoundEdits::percussionLevelPosition(session, instrument));
    // Dimmed but still usable, so the level of a silent instrument can be set before it is
    // switched on.
    if (!played)
        setPresence(*knob, 0.35, true);
    layout->addWidget(knob, 0, Qt::AlignHCenter);
    return column;
}

// Lays out `count` columns from place `first` of the display order, with dividers only between
// them. The range must stay within the nine instruments, as the array is indexed without a check:
// (5, 4) takes places 5 to 8, claves to congas.
QWidget* percussionRow(BackingSession& session, const PercussionBoard& board, std::size_t first,
                       std::size_t count)
{
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (std::size_t at = first; at < first + count; ++at) {
        if (at != first)
            layout->addWidget(divider(Qt::Vertical));
        layout->addWidget(percussionColumn(session, percussionDisplayOrder[at], board), 1);
    }
    return row;
}

// Dims and disables the instruments as one block when percussion is off. It returns the widget it
// was given, so the call can stand inside an addWidget.
QWidget* dimmedUnlessPlaying(QWidget* instruments, const PercussionBoard& board)
{
    if (!board.on)
        setPresence(*instruments, 0.45, false);
    return instruments;
}

// Offers the nine columns in one row or folded in two. At 84 or more per column, one row needs at
// least 9 × 84 = 756 besides its dividers, the folded form 5 × 84 = 420. Both are built at once,
// so each instrument gets two columns.
QWidget* percussionWithChoice(BackingSession& session, const PercussionBoard& board)
{
    auto* folded = new QWidget;
    auto* rows = new QVBoxLayout(folded);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    rows->addWidget(percussionRow(session, board, 0, 5));
    rows->addWidget(divider(Qt::Horizontal));
    rows->addWidget(percussionRow(session, board, 5, 4));
    return new SoundWidthChoice(percussionRow(session, board, 0, percussionDisplayOrder.size()), folded);
}

QWidget* percussionWideForm(BackingSession& session, const PercussionBoard& board, QWidget* instruments)
{
    QWidget* cell = controlCell(
        percussionControlRow(session, board),
        groupSoundKnob(session, Group::percussion, localized("backing.mixer.percussion")), {112, 170});

    auto* content = new QWidget;
    auto* layout = new QHBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(cell);
    layout->addWidget(divider(Qt::Vertical));
    layout->addWidget(dimmedUnlessPlaying(instruments, board), 1);
    return widePanel(content, 0);
}

// Puts the controls in a bar above the instruments, which then have the full width. The columns go
// to BalancedRows one by one, without the dividers of percussionRow.
QWidget* percussionStackedForm(BackingSession& session, const PercussionBoard& board)
{
    auto* content = new QWidget;
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(16, 10, 16, 10);
    bar->setSpacing(8);
    for (QWidget* control : percussionControlRow(session, board))
        bar->addWidget(control);
    bar->addSpacing(12);
    bar->addStretch();
    bar->addWidget(groupSoundKnob(session, Group::percussion, localized("backing.mixer.percussion")));
    layout->addLayout(bar);
    layout->addWidget(divider(Qt::Horizontal));
    std::vector<QWidget*> cells;
    for (PercussionInstrument instrument : percussionDisplayOrder)
        cells.push_back(percussionColumn(session, instrument, board));
    layout->addWidget(dimmedUnlessPlaying(arrangedCells(new BalancedRows(92, 0, 0), cells), board));
    return widePanel(content, 0);
}

} // namespace

QWidget* buildPercussionTab(SoundPanelContext& context)
{
    BackingSession& session = context.session;
    const PercussionBoard board = percussionBoardState(session);
    // A window can swap the whole layout between side by side and stacked. Elsewhere the controls
    // stay beside the instruments, and only the instruments fold, five over four.
    QWidget* boardWidget =
        context.presentation == SoundPanelPresentation::window
            ? static_cast<QWidget*>(new SoundWidthChoice(
                percussionWideForm(session, board,
                                   percussionRow(session, board, 0, percussionDisplayOrder.size())),
                percussionStackedForm(session, board)))
            : percussionWideForm(session, board, percussionWithChoice(session, board));
    auto* tab = new QWidget;
    auto* layout = new QVBoxLayout(tab);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    // `on` is false here too, so the instruments are already disabled; this also takes out the
    // switch, the menus and the group level. The caption is added outside the board and is not
    // dimmed with it.
    if (!board.allows)
        setPresence(*boardWidget, 0.4, false);
    layout->addWidget(boardWidget);
    if (!board.allows)
        layout->addWidget(styledLabel(localized("backing.percussion.unavailable"), BrandType::caption(),
                                      BrandColor::textTertiary()));
    reportHover(*tab, QStringLiteral("guide.backing.sound.percussion"));
    return tab;
}

} // namespace qv
