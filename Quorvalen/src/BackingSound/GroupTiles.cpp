/*
 * Works out the seven group tiles anew from the session's sound, style and chart, keeping nothing
 * between calls. Drums, keys and guitar start from a shared helper that treats them as on unless
 * their track is muted, while percussion, strings and brass follow an optional switch in the sound
 * and fall back to what the style brings. The customised marks come from optional choices that are
 * set or values that differ from the standard sound, and the section marks from asking the chart.
 */
#include "BackingSound/GroupTiles.h"

#include "Backing/BackingSession.h"
#include "BackingSound/SectionQueries.h"

#include "QuorvalenBacking/Brass/BrassStyle.h"
#include "QuorvalenBacking/Percussion/PercussionKit.h"
#include "QuorvalenBacking/Strings/StringsSection.h"

namespace qv {

namespace {

using Group = BackingRenderer::Group;

// drumPlay counts as soon as it holds a value, whereas the remaining fields count when they differ
// from the standard sound. A drum field added to the sound needs a term here, or changing it
// leaves the tile unmarked.
bool drumsSoundCustomised(const BackingSound& s, const BackingSound& standard)
{
    return s.kick != standard.kick || s.snare != standard.snare || s.toms != standard.toms
           || s.hiHat != standard.hiHat || s.ride != standard.ride || s.crash != standard.crash
           || s.hand != standard.hand || s.drumPlay || s.drumSeed != standard.drumSeed;
}

bool guitarSoundCustomised(const BackingSound& s, const BackingSound& standard)
{
    return s.guitarSchool || s.guitarScale || s.guitarTone || s.guitarBright != standard.guitarBright
           || s.guitarSpread != standard.guitarSpread;
}

bool brassSoundCustomised(const BackingSound& s, const BackingSound& standard)
{
    return s.brassSchool || s.brassFormation || s.brassLevel || s.brassScale
           || s.brassOrnaments != standard.brassOrnaments || s.brassActivity != standard.brassActivity;
}

// On for the whole song: the section mark tells where sections silence it; off: where
// sections bring it in.
bool sectionMark(const ChordChart& chart, SectionInstrument instrument, bool on)
{
    return on ? SectionQueries::tacetSomewhere(chart, instrument)
              : SectionQueries::playsInSomeSection(chart, instrument);
}

GroupTile mutedGroupTileOf(const BackingSession& session, Group group, SectionInstrument instrument,
                           std::string icon, std::string nameKey)
{
    GroupTile tile{group, std::move(icon), std::move(nameKey)};
    tile.on = !session.mutedTracks().contains(group);
    // A muted group gets no section mark, since a section that silences it changes nothing then.
    tile.bySection = tile.on && SectionQueries::tacetSomewhere(session.chart(), instrument);
    return tile;
}

} // namespace

std::array<GroupTile, 7> groupTiles(const BackingSession& session)
{
    const BackingSound& s = session.sound();
    const BackingSound& standard = BackingSound::standard;
    const BackingStyle& style = session.style();
    const ChordChart& chart = session.chart();

    GroupTile drums = mutedGroupTileOf(session, Group::drums, SectionInstrument::drums, "icone-batteur-rock",
                                       "backing.mixer.drums");
    drums.customised = drumsSoundCustomised(s, standard);

    GroupTile percussion{Group::percussion, "icone-percussions", "backing.mixer.percussion"};
    percussion.available = allowsPercussion(style);
    // A stored choice wins over the style: with no choice a style that has a kit gives on, a
    // stored false gives off even then, and a style that does not allow percussion gives off
    // whatever is stored.
    percussion.on = percussion.available && s.percussion.value_or(hasPercussionKit(style));
    percussion.bySection =
        percussion.available && sectionMark(chart, SectionInstrument::percussion, percussion.on);
    percussion.customised = s.percussionOn || s.percussionLevels || s.percussionKit || s.percussionDensity;

    GroupTile keys = mutedGroupTileOf(session, Group::keys, SectionInstrument::keys, "icone-clavier",
                                      "backing.mixer.keys");
    keys.customised = s.keysSchool || s.keysBright != standard.keysBright;

    GroupTile guitar = mutedGroupTileOf(session, Group::guitar, SectionInstrument::guitar, "icone-guitare",
                                        "backing.mixer.guitar");
    guitar.customised = guitarSoundCustomised(s, standard);

    // Bass gets no section or sound mark; both stay at their false defaults.
    GroupTile bass{Group::bass, "icone-basse-electrique", "backing.mixer.bass"};
    bass.on = !session.bassMuted();

    GroupTile strings{Group::strings, "icone-cordes", "backing.mixer.strings"};
    strings.on = s.strings.value_or(hasStrings(style));
    strings.bySection = sectionMark(chart, SectionInstrument::strings, strings.on);
    strings.customised = s.stringsPlay.has_value();

    GroupTile brass{Group::brass, "icone-cuivres", "backing.mixer.brass"};
    brass.available = defaultBrassPlay(style).has_value();
    brass.on = brass.available && s.brass.value_or(hasBrass(style));
    brass.bySection = brass.available && sectionMark(chart, SectionInstrument::brass, brass.on);
    brass.customised = brassSoundCustomised(s, standard);

    return {drums, percussion, keys, guitar, bass, strings, brass};
}

bool soundIsModified(const BackingSession& session)
{
    // Works on a copy, so the session keeps its drum play. A drum play that is set therefore marks
    // the drums tile as customised without counting as a modification here.
    BackingSound withoutPlay = session.sound();
    withoutPlay.drumPlay.reset();
    return withoutPlay != BackingSound::standard;
}

} // namespace qv
