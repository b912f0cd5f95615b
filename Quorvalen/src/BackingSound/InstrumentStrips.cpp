/*
 * Assembles the instrument strips: a shared frame lays out an icon circle and controls above a
 * level knob and any further knobs, and a function for each instrument fills it from the session.
 * The instruments tab arranges keys, guitar, bass and strings by the room its presentation gives,
 * and the brass tab holds a single strip of limited width. Widgets are built from the session as
 * it stands, so a later change shows once the tab is built again.
 */
#include "BackingSound/InstrumentStrips.h"

#include "Backing/BackingSession.h"
#include "BackingSound/InstrumentControls.h"
#include "BackingSound/SectionQueries.h"
#include "BackingSound/SoundLayouts.h"
#include "BackingSound/SoundPanelContext.h"
#include "BackingSound/SoundPanelParts.h"
#include "BackingWidgets/BalancedRows.h"
#include "BackingWidgets/FitColumns.h"
#include "Shell/Localization/Localizer.h"
#include "Shell/Views/WrappingRow.h"

#include "QuorvalenBacking/Brass/BrassStyle.h"
#include "QuorvalenBacking/Guitar/GuitarTone.h"
#include "QuorvalenBacking/Strings/StringsSection.h"
#include "QuorvalenDesign/AccessibleControl.h"
#include "QuorvalenDesign/BackingIconKnob.h"
#include "QuorvalenDesign/BrandGlyphs.h"
#include "QuorvalenDesign/BrandSurfaces.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace qv {

namespace {

using Group = BackingRenderer::Group;

// What a strip function hands to the frame. It is filled by position in braces, so the order of
// the fields matters. nameKey and topic are plain pointers whose text is not copied, so they need
// text that outlives the call, such as the literals used here.
struct InstrumentStrip {
    std::string icon;
    bool isOn = false;
    const char* nameKey = "";
    Group group = Group::keys;
    std::vector<QWidget*> controls;
    std::vector<QWidget*> knobs;
    const char* topic = "";
};

QWidget* instrumentStripFrame(BackingSession& session, InstrumentStrip strip)
{
    const QString name = localized(strip.nameKey);
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14);
    // Both rows go on to a new line where the strip is too narrow, so no control is cut.
    auto* controls = new WrappingRow(8, 8);
    auto* circle = new BrandIconCircle(strip.icon, 30, strip.isOn);
    circle->setToolTip(name);
    controls->addWidget(circle);
    for (QWidget* control : strip.controls)
        controls->addWidget(control);
    column->addLayout(controls);
    auto* knobs = new WrappingRow(10, 10);
    knobs->addWidget(SoundPanelParts::levelKnob(session, strip.group));
    for (QWidget* knob : strip.knobs)
        knobs->addWidget(knob);
    column->addLayout(knobs);
    // Takes up spare height below the rows, so they stay at the top when a neighbouring strip is
    // taller.
    column->addStretch();
    auto* panel = new BrandPanel(content);
    panel->setAccessibleName(name);
    markAsGroup(*panel);
    SoundPanelParts::reportHover(*panel, QString::fromUtf8(strip.topic));
    return panel;
}

QWidget* keysStrip(SoundPanelContext& context)
{
    BackingSession& session = context.session;
    const bool isSequencer = session.keys() == BackingResources::Keys::sequencer;
    return instrumentStripFrame(session,
                                {"icone-clavier",
                                 !session.mutedTracks().contains(Group::keys),
                                 "backing.mixer.keys",
                                 Group::keys,
                                 keysControls(context, isSequencer),
                                 {SoundPanelParts::brightnessKnob(session, &BackingSound::keysBright)},
                                 "guide.backing.sound.keys"});
}

QWidget* guitarStrip(SoundPanelContext& context)
{
    BackingSession& session = context.session;
    const auto& toneID = session.sound().guitarTone;
    // A stored tone counts if it names a known style; an unset or unknown one falls back to the
    // song's style. The icon and the locked drive toggle follow this tone, whereas the play
    // choices follow the song's own style.
    const std::string toneStyle = toneID && BackingStyle::named(*toneID) ? *toneID : session.style().id;
    const bool heavyDrive = GuitarTone::forStyle(toneStyle).heavyDrive;
    return instrumentStripFrame(
        session,
        {heavyDrive ? "icone-guitare-v" : "icone-guitare", !session.mutedTracks().contains(Group::guitar),
         "backing.mixer.guitar", Group::guitar,
         guitarControls(context, guitarPlayChoices(session.style(), session.chart().meter), heavyDrive),
         guitarKnobs(context), "guide.backing.sound.guitar"});
}

QWidget* bassStrip(SoundPanelContext& context)
{
    BackingSession& session = context.session;
    const bool isOn = !session.bassMuted();
    // Beside the level: the custom line's controls over the button that makes the song a score.
    std::vector<QWidget*> block = bassLineBlock(context, isOn);
    // The callable may be empty, so it is tested before the call; the editor presentation goes
    // without the button even when one is set.
    if (context.toScoresButton && context.presentation != SoundPanelPresentation::editor)
        block.push_back(context.toScoresButton());
    std::vector<QWidget*> afterLevel;
    // With nothing to stack, the frame gets an empty list and shows the level knob alone rather
    // than an empty column beside it.
    if (!block.empty()) {
        auto* column = new QWidget;
        auto* stack = new QVBoxLayout(column);
        stack->setContentsMargins(0, 0, 0, 0);
        stack->setSpacing(5);
        for (QWidget* widget : block)
            stack->addWidget(widget, 0, Qt::AlignLeft);
        afterLevel.push_back(column);
    }
    return instrumentStripFrame(session, {"icone-basse-electrique", isOn, "backing.mixer.bass", Group::bass,
                                          bassControls(context, isOn), std::move(afterLevel),
                                          "guide.backing.sound.bass"});
}

QWidget* stringsStrip(SoundPanelContext& context)
{
    BackingSession& session = context.session;
    const bool on = session.sound().strings.value_or(hasStrings(session.style()));
    // Asked for while the strings are off for the song. The play control still applies if some
    // section brings them in, so apply is true in both cases; with strings off and no such
    // section, both flags are false.
    const bool bySection =
        !on && SectionQueries::playsInSomeSection(session.chart(), SectionInstrument::strings);
    return instrumentStripFrame(session, {"icone-cordes",
                                          on,
                                          "backing.mixer.strings",
                                          Group::strings,
                                          stringsControls(context, on, bySection, on || bySection),
                                          {},
                                          "guide.backing.sound.strings"});
}

std::vector<QWidget*> instrumentStrips(SoundPanelContext& context)
{
    return {keysStrip(context), guitarStrip(context), bassStrip(context), stringsStrip(context)};
}

// The single row of strips in the window is used only where at least this much is offered.
constexpr int instrumentColumnsWidth = 880;

} // namespace

QWidget* buildInstrumentsTab(SoundPanelContext& context)
{
    QWidget* columns = arrangedCells(new FitColumns(14), instrumentStrips(context));
    if (context.presentation != SoundPanelPresentation::window)
        return columns;
    columns->setMinimumWidth(instrumentColumnsWidth);
    // A widget can have one parent, so the narrow arrangement needs its own second set of strips.
    // Both sets work on the same session.
    return new SoundWidthChoice(columns,
                                arrangedCells(new BalancedRows(250, 14, 14), instrumentStrips(context)),
                                instrumentColumnsWidth);
}

// Three cases set the flags. Brass that is on for the song is lit whatever brassNow says. Brass
// that is off but brought in by a section has working controls and is lit while brassNow is true.
// Otherwise, including a style without a brass play, the flags stay false.
QWidget* buildBrassTab(SoundPanelContext& context, bool brassNow)
{
    BackingSession& session = context.session;
    const BackingStyle& style = session.style();
    const bool available = defaultBrassPlay(style).has_value();
    BrassFlags flags;
    bool lit = false;
    if (available) {
        flags.on = session.sound().brass.value_or(hasBrass(style));
        if (flags.on) {
            flags.apply = true;
            lit = true;
        } else {
            flags.bySection = SectionQueries::playsInSomeSection(session.chart(), SectionInstrument::brass);
            // flags.lit covers the by-section case alone; the local lit covers both cases and
            // drives the icon circle.
            flags.lit = flags.bySection && brassNow;
            flags.apply = flags.bySection;
            lit = flags.lit;
        }
    }
    QWidget* strip = instrumentStripFrame(
        session, {"icone-cuivres", lit, "backing.mixer.brass", Group::brass, brassControls(context, flags),
                  brassKnobs(context, flags.apply), "guide.backing.sound.brass"});
    if (!available)
        SoundPanelParts::setPresence(*strip, 0.4, false);
    strip->setMinimumWidth(420);
    strip->setMaximumWidth(560);
    auto* tab = new QWidget;
    auto* layout = new QHBoxLayout(tab);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(strip, 1, Qt::AlignTop);
    // Takes the width left once the strip has reached its maximum of 560, which keeps the strip at
    // the leading edge.
    layout->addStretch(0);
    return tab;
}

} // namespace qv
