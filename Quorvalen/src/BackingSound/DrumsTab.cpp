/*
 * Builds the drums tab: a group of controls (power, playing hand, drum play, another take), the
 * level knob, and a column of four knobs for each of the six kit pieces. Widgets read the
 * session's sound when built and send changes through SoundEdits. Small builders make a knob, a
 * column, then a row, and the forms place these side by side or stacked. Alternative arrangements
 * are complete sets of widgets, handed in pairs to a SoundWidthChoice. The session must outlive
 * the tab, as the callbacks hold it by reference.
 */
#include "BackingSound/DrumsTab.h"

#include "Backing/BackingSession.h"
#include "BackingSound/DrumDrawButton.h"
#include "BackingSound/DrumPieceKnobs.h"
#include "BackingSound/KnobFormats.h"
#include "BackingSound/SectionQueries.h"
#include "BackingSound/SoundEdits.h"
#include "BackingSound/SoundKnob.h"
#include "BackingSound/SoundLabels.h"
#include "BackingSound/SoundLayouts.h"
#include "BackingSound/SoundPanelContext.h"
#include "BackingSound/SoundPanelParts.h"
#include "BackingSound/SoundRanges.h"
#include "BackingSound/TakeHand.h"
#include "BackingWidgets/BalancedRows.h"
#include "Shell/Localization/Localizer.h"

#include "QuorvalenBacking/Catalogue/DrumVersion.h"
#include "QuorvalenBacking/Drums/StyleDrumVersion.h"
#include "QuorvalenDesign/BackingIconControls.h"
#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/BrandSurfaces.h"
#include "QuorvalenDesign/BrandType.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

namespace qv {

namespace {

using Group = BackingRenderer::Group;
using namespace SoundPanelParts;

constexpr int drumPieceMinimumWidth = 118;

SoundKnob* drumPieceKnob(BackingSession& session, const DrumPiece& piece, const PieceKnob& spec,
                         const QString& context)
{
    SoundKnob::Setup setup;
    setup.label = localized(spec.labelKey);
    setup.reset = spec.reset;
    setup.text = spec.text;
    // Only the level knob has a spoken text in the table; for the others the setup's own default
    // stays.
    if (spec.spoken != nullptr)
        setup.spokenValue = spec.spoken;
    setup.context = context;
    setup.size = 28;
    const BackingSound shown = soundInKnobRanges(session.sound());
    // The piece and the spec are copied into the callback, so it doesn't depend on the references
    // passed in.
    setup.onChange = [&session, piece, spec](float position) {
        SoundEdits::editSound(session, [&](BackingSound& s) {
            // Two pointers to members are chained: the first picks the piece within the sound, the
            // second the value within that piece. The same chain reads the start position below,
            // with the same range, so reading and writing must stay in step.
            s.*piece.field.*spec.field = KnobFormats::fieldValue(position, spec.low, spec.high);
        });
    };
    auto* knob = new SoundKnob(
        std::move(setup), KnobFormats::fieldPosition(shown.*piece.field.*spec.field, spec.low, spec.high));
    return knob;
}

QWidget* drumPieceColumn(BackingSession& session, const DrumPiece& piece)
{
    const QString name = localized(std::string("backing.sound.piece.") + std::string(piece.name));
    auto* column = new QWidget;
    auto* layout = new QVBoxLayout(column);
    // A margin on each side keeps the captions of neighbouring columns apart.
    layout->setContentsMargins(8, 12, 8, 12);
    layout->setSpacing(10);
    layout->addWidget(styledLabel(name, BrandType::control(), BrandColor::text()), 0, Qt::AlignHCenter);
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(12);
    const auto& knobs = pieceKnobs();
    // Two knobs to a row: index 1 goes to row 0, column 1, and index 2 to row 1, column 0.
    for (std::size_t at = 0; at < knobs.size(); ++at)
        grid->addWidget(drumPieceKnob(session, piece, knobs[at], name), static_cast<int>(at / 2),
                        static_cast<int>(at % 2));
    layout->addLayout(grid);
    layout->setAlignment(grid, Qt::AlignHCenter);
    layout->addStretch();
    // As wide as the knobs' captions in the app's language ask, so that no caption runs into
    // its neighbour; never narrower than the English column.
    column->setMinimumWidth(std::max(drumPieceMinimumWidth, layout->sizeHint().width()));
    reportHover(*column, QStringLiteral("guide.backing.sound.drums.pieces"));
    return column;
}

// Lays out the pieces from `first` up to, but not including, `first + count`, with a divider
// before each but the first. The range must stay within drumPieces, as nothing here checks it.
// Equal stretch shares the spare width among the columns.
QWidget* drumPieceRow(BackingSession& session, std::size_t first, std::size_t count)
{
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (std::size_t at = first; at < first + count; ++at) {
        if (at != first)
            layout->addWidget(divider(Qt::Vertical));
        layout->addWidget(drumPieceColumn(session, drumPieces[at]), 1);
    }
    return row;
}

// Offers the same six pieces as one row or as two rows of three. Both versions are built, so each
// piece has two columns with knobs of their own. The literal ranges, 0 to 2 and 3 to 5, must be
// adapted if the list of pieces changes length.
QWidget* drumPiecesWithChoice(BackingSession& session)
{
    auto* folded = new QWidget;
    auto* rows = new QVBoxLayout(folded);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    rows->addWidget(drumPieceRow(session, 0, 3));
    rows->addWidget(divider(Qt::Horizontal));
    rows->addWidget(drumPieceRow(session, 3, 3));
    return new SoundWidthChoice(drumPieceRow(session, 0, drumPieces.size()), folded);
}

std::vector<QWidget*> drumsControls(SoundPanelContext& context)
{
    BackingSession& session = context.session;
    const BackingSound& sound = session.sound();
    const BackingStyle& style = session.style();
    // "On" is simply the group's absence from the muted tracks; the toggle's callback negates in
    // the same way.
    const bool on = !session.mutedTracks().contains(Group::drums);
    std::vector<QWidget*> widgets;
    widgets.push_back(
        powerToggle(localized("backing.mixer.drums"), on,
                    on && SectionQueries::tacetSomewhere(session.chart(), SectionInstrument::drums), false,
                    [&session](bool isOn) { SoundEdits::setGroupMuted(session, Group::drums, !isOn); }));

    // The style as it sounds with the chosen drum version. The default hand and the number of
    // takes are read from it, not from the plain style, since they may differ between versions.
    const BackingStyle played = withDrumVersion(style, sound.drumPlay);
    const DrumHand takeHand = TakeHand::of(played);
    static constexpr std::array<DrumHand, 3> hands{DrumHand::hiHat, DrumHand::ride, DrumHand::tom};
    std::vector<QVariant> handOptions;
    for (DrumHand hand : hands)
        handOptions.emplace_back(static_cast<int>(hand));
    // Without a stored hand, the menu shows the one the take itself uses.
    auto* handMenu = new BackingIconMenu(
        localized("backing.sound.hand"), handOptions, static_cast<int>(sound.hand.value_or(takeHand)),
        [](const QVariant& option) {
            // The index is the enumerator's integer value, so these icons must follow DrumHand's
            // own numbering, not the order of the options above.
            static constexpr std::array<const char*, 3> icons{"icone-charley", "icone-ride", "icone-tom"};
            return std::string(icons[static_cast<std::size_t>(option.toInt())]);
        },
        [](const QVariant& option) {
            return localized(std::string("backing.sound.hand.")
                             + std::string(rawValue(static_cast<DrumHand>(option.toInt()))));
        });
    QObject::connect(handMenu, &BackingIconMenu::selected, handMenu,
                     [&session, takeHand](const QVariant& option) {
                         // The take's hand goes along with the choice. It is the one worked out
                         // when the menu was built, not looked up again at the time of the press.
                         SoundEdits::chooseHand(session, static_cast<DrumHand>(option.toInt()), takeHand);
                     });
    reportHover(*handMenu, QStringLiteral("guide.backing.sound.drums.hand"));
    widgets.push_back(handMenu);

    std::vector<std::string> plays;
    for (const DrumVersion& version : drumVersions(style.id))
        plays.push_back(version.id);
    // Keeps front() below valid for a style without versions. The menu then holds a single empty
    // entry and, having fewer than two, gets the text saying there is nothing to choose.
    if (plays.empty())
        plays.emplace_back();
    const std::string first = plays.front();
    // A stored play may not exist in the present style. It then counts as unknown and the menu
    // shows the style's first version, leaving the stored value alone.
    const bool known =
        sound.drumPlay && std::find(plays.begin(), plays.end(), *sound.drumPlay) != plays.end();
    // The callbacks take copies of the style's id and of the first version, because the locals
    // they come from are gone by the time the menu is used.
    BackingIconMenu* playMenu = textMenu({
        localized("backing.sound.drumPlay"),
        plays,
        known ? *sound.drumPlay : first,
        [](const std::string& id) { return SoundLabels::drumPlayIconName(id); },
        [styleID = style.id](const std::string& id) {
            return localized(std::string("backing.drumPlay.") + styleID + "." + id);
        },
        plays.size() < 2 ? std::optional(localized("backing.drumPlay.none")) : std::nullopt,
        [&session, first](const std::string& id) { SoundEdits::chooseDrumPlay(session, id, first); },
    });
    reportHover(*playMenu, QStringLiteral("guide.backing.sound.drums.play"));
    widgets.push_back(playMenu);

    // Another take needs at least two loop variants: with one, the button gets a reason and draws
    // nothing; with two, it works.
    auto* take = new DrumDrawButton(loopVariantCount(played.id, played.take) < 2
                                        ? std::optional(localized("backing.drumPlay.another.none"))
                                        : std::nullopt,
                                    localized("backing.drumPlay.another.help"));
    // Picks up the light of a press made just before the panel was rebuilt.
    take->keepFlashIn(context.drawFlashes);
    QObject::connect(take, &DrumDrawButton::drawn, take,
                     [&session] { SoundEdits::anotherTake(session, &BackingSound::drumSeed); });
    reportHover(*take, QStringLiteral("guide.backing.sound.drums.take"));
    widgets.push_back(take);
    return widgets;
}

SoundKnob* drumsLevelKnob(BackingSession& session)
{
    SoundKnob* knob = groupSoundKnob(session, Group::drums, localized("backing.mixer.drums"));
    reportHover(*knob, QStringLiteral("guide.backing.sound.drums.level"));
    return knob;
}

QWidget* drumsControlCell(SoundPanelContext& context)
{
    return controlCell(drumsControls(context), drumsLevelKnob(context.session), {112, 0});
}

// Puts the controls at the left and the pieces at the right, where the pieces take the spare
// width. The layout makes `pieces` a child of the panel, so the caller passes a widget that isn't
// used elsewhere.
QWidget* drumsWideForm(SoundPanelContext& context, QWidget* pieces)
{
    auto* content = new QWidget;
    auto* layout = new QHBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(drumsControlCell(context));
    layout->addWidget(divider(Qt::Vertical));
    layout->addWidget(pieces, 1);
    return widePanel(content, 0);
}

// Puts the controls and the level knob in a bar above the pieces. It builds its own controls and
// columns rather than sharing the wide form's, since a widget can have only one parent.
QWidget* drumsStackedForm(SoundPanelContext& context)
{
    BackingSession& session = context.session;
    auto* content = new QWidget;
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(16, 10, 16, 10);
    bar->setSpacing(8);
    for (QWidget* control : drumsControls(context))
        bar->addWidget(control);
    bar->addSpacing(12);
    bar->addStretch();
    bar->addWidget(drumsLevelKnob(session));
    layout->addLayout(bar);
    layout->addWidget(divider(Qt::Horizontal));
    std::vector<QWidget*> cells;
    // All cells get the width of the neediest column, so that the rows line up. Starting from 118,
    // columns asking for 118, 131 and 124 give 131.
    int widest = drumPieceMinimumWidth;
    for (const DrumPiece& piece : drumPieces) {
        cells.push_back(drumPieceColumn(session, piece));
        widest = std::max(widest, cells.back()->minimumWidth());
    }
    layout->addWidget(arrangedCells(new BalancedRows(widest, 0, 0), cells));
    return widePanel(content, 0);
}

} // namespace

QWidget* buildDrumsTab(SoundPanelContext& context)
{
    BackingSession& session = context.session;
    auto* tab = new QWidget;
    auto* layout = new QVBoxLayout(tab);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    layout->addWidget(new BrandSectionLabel(localized("backing.sound.kit")));
    // In a window the whole tab changes form: six pieces in one row beside the controls, or
    // everything stacked. Elsewhere the controls stay at the side and only the pieces fold into
    // two rows.
    if (context.presentation == SoundPanelPresentation::window)
        layout->addWidget(new SoundWidthChoice(
            drumsWideForm(context, drumPieceRow(session, 0, drumPieces.size())), drumsStackedForm(context)));
    else
        layout->addWidget(drumsWideForm(context, drumPiecesWithChoice(session)));
    return tab;
}

} // namespace qv
