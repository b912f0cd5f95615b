/*
 * Builds a whole arrangement from a chart, a style and a drum take. arrange() prepares the takes
 * and hands them to one ArrangementRun, whose run() unfolds the chart, lays bars and drums on the
 * tick timeline, reads chords and song form, and then writes keys, guitar, bass, brass, strings
 * and percussion. The phases share result_ and the members beside it, and later ones read or
 * rework what earlier ones left there, so their order in run() is part of the result. Charts
 * without bars and songs over the bar cap end in an ArrangementError.
 */
#include "QuorvalenBacking/Arrangement/BackingArrangement.h"
#include "QuorvalenBacking/Arrangement/BassPart.h"
#include "QuorvalenBacking/Arrangement/CompingPhrasing.h"
#include "QuorvalenBacking/Arrangement/Interplay.h"
#include "QuorvalenBacking/Arrangement/SectionDynamics.h"
#include "QuorvalenBacking/Bass/BassLine.h"
#include "QuorvalenBacking/Chart/ChartUnfolding.h"
#include "QuorvalenBacking/Chart/ChordChart.h"
#include "QuorvalenBacking/Comping/DrumAccents.h"
#include "QuorvalenBacking/Core/ArrangementError.h"
#include "QuorvalenBacking/Core/EventOrder.h"
#include "QuorvalenBacking/Drums/DrumHandChoice.h"
#include "QuorvalenBacking/Drums/DrumPolyphony.h"
#include "QuorvalenBacking/Drums/GrooveAnalysis.h"
#include "QuorvalenBacking/Guitar/GuitarTone.h"
#include "QuorvalenBacking/Percussion/PercussionChoices.h"
#include "QuorvalenBacking/Percussion/PercussionComposer.h"
#include "QuorvalenBacking/Percussion/PercussionKit.h"

#include "Arrangement/ArrangerContext.h"
#include "Arrangement/ArrangerTiming.h"
#include "Arrangement/BrassPhase.h"
#include "Arrangement/ChordToneLookup.h"
#include "Arrangement/DrumTimeline.h"
#include "Arrangement/EventSelection.h"
#include "Arrangement/GuitarBassClashes.h"
#include "Arrangement/GuitarPhase.h"
#include "Arrangement/GuitarVoicings.h"
#include "Arrangement/KeysPhase.h"
#include "Arrangement/SectionRanges.h"
#include "Arrangement/SectionVariants.h"
#include "Arrangement/StopWindows.h"
#include "Arrangement/StringsPhase.h"

#include <algorithm>

namespace qv {
namespace {

/// The unfolded chart played `choruses` times; refused when it plays longer than an
/// arrangement may hold.
std::vector<PlayedBar> playedBars(const ChordChart& chart, std::int64_t choruses)
{
    UnfoldedChart unfolded = unfold(chart, playedBarLimit);
    // Later phases take the front and back of the played bars without checking, so an empty chart
    // has to stop here.
    if (unfolded.bars.empty()) {
        throw ArrangementError::empty();
    }
    const auto count = static_cast<std::int64_t>(unfolded.bars.size());
    const std::int64_t times = std::max<std::int64_t>(1, choruses);
    // Dividing the cap keeps count * times from overflowing on a huge chorus count. With a cap of
    // 1000 and 3 choruses the limit is 333 bars, as 334 would play 1002.
    if (unfolded.truncated || count > BackingArrangement::maxBars / times) {
        throw ArrangementError::tooLong(BackingArrangement::maxBars);
    }
    std::vector<PlayedBar> bars;
    bars.reserve(static_cast<std::size_t>(count * times));
    for (std::int64_t pass = 0; pass < times; ++pass) {
        bars.insert(bars.end(), unfolded.bars.begin(), unfolded.bars.end());
    }
    return bars;
}

std::int64_t barEnd(const std::vector<ArrangedBar>& bars, std::size_t index, std::int64_t endTick)
{
    return index + 1 < bars.size() ? bars[index + 1].start : endTick;
}

/// One segment per chord of every bar, up to the next chord, the next bar or the end.
std::vector<ChordSegment> chordSegments(const std::vector<ArrangedBar>& bars, std::int64_t division,
                                        std::int64_t endTick, ChordToneLookup& lookup)
{
    std::vector<ChordSegment> segments;
    for (std::size_t i = 0; i < bars.size(); ++i) {
        const ArrangedBar& bar = bars[i];
        const std::int64_t ticksPerPulse = bar.meter.ticksPerPulse(division);
        for (std::size_t c = 0; c < bar.chords.size(); ++c) {
            // Beats count in pulses of the bar's own meter. At 480 ticks per pulse, chords on
            // beats 0 and 2 of a bar starting at 1920 give segments from 1920 to 2880 and from
            // 2880 to the bar's end. A bar without chords adds no segment.
            const std::int64_t start = bar.start + bar.chords[c].beat * ticksPerPulse;
            const std::int64_t end = c + 1 < bar.chords.size()
                                         ? bar.start + bar.chords[c + 1].beat * ticksPerPulse
                                         : barEnd(bars, i, endTick);
            // A symbol that gives no tones still gets its segment, so readers of the segments
            // check the tones before using them.
            segments.push_back({start, end, lookup.tones(bar.chords[c].symbol)});
        }
    }
    return segments;
}

bool usesLetterSections(const BackingStyle& style, const SongAnalysis& analysis)
{
    const auto family = style.key();
    return family == StyleKind::jazz || family == StyleKind::bossa || family == StyleKind::samba
           || analysis.form == SongAnalysis::Form::aaba;
}

/// One arrangement call: its working state and its phases in the order they draw at random.
class ArrangementRun {
public:
    // The chart, takes and options are held by reference and must outlive the run. Members are
    // initialised in declaration order, grooves_ ahead of waltzTake_, so grooves_ is built from
    // the parameters and not from the members.
    ArrangementRun(const ChordChart& chart, const BackingStyle& style, const DrumPerformance& take,
                   const std::optional<DrumPerformance>& waltzTake,
                   const BackingArrangement::Options& options, double tempo, const DrumFillLibrary* fills)
        : chart_(chart), take_(take), options_(options), fills_(fills),
          grooves_(take, waltzTake ? &*waltzTake : nullptr, style.takeHalfTime), waltzTake_(waltzTake)
    {
        result_.division = take.division;
        result_.tempo = tempo;
        result_.style = style;
        result_.sound = options.sound;
        // The option can only switch heavy drive on; when it is off, the song's guitar tone still
        // decides.
        result_.guitarDrive =
            options.guitarDrive || GuitarTone::forSong(style.id, options.sound.guitarTone).heavyDrive;
    }

    BackingArrangement run()
    {
        played_ = playedBars(chart_, options_.choruses);
        phraseEnds_ = sectionPhraseEnds(played_);
        placeCountIn();
        layTimeline();
        analyse();
        phraseBars_ = phraseCounters(static_cast<std::int64_t>(played_.size()), analysis_.bars);
        const auto stylePhraseEnds = phraseEnds(played_, analysis_.bars);
        // Bars, drums, segments and the analysis are held by reference, while division, song
        // start, end tick, tempo, swing and grid are copied at this point, so layTimeline and
        // analyse must both have run.
        const ArrangerContext context{.style = result_.style,
                                      .options = options_,
                                      .bars = result_.bars,
                                      .played = played_,
                                      .segments = segments_,
                                      .drums = result_.drums,
                                      .analysis = analysis_,
                                      .places = places_,
                                      .phraseEnds = phraseEnds_,
                                      .fills = fillFlags_,
                                      .division = result_.division,
                                      .songStart = result_.songStart,
                                      .endTick = result_.endTick,
                                      .tempo = result_.tempo,
                                      .swing = swing_,
                                      .grid = compingGrid(),
                                      .stylePhraseBars = phraseBars_,
                                      .stylePhraseEnds = stylePhraseEnds};
        AccentGrid accents(context);
        // One fixed-seed generator serves the keys, the final chord, the stops and the brass in
        // turn. An extra draw or a swapped phase changes what the later ones get.
        CompingRandom random{CompingRandom::keysSeed};
        ChordHumanizer humanizer(
            options_.humanize, ticksPerSecond_, result_.songStart,
            [this](const Meter& meter) { return grooves_.builtMeterPerformance(meter); });
        // Carries the latest keys voicing from keysPart to the final chord and the stop hits, each
        // of which hands it to fourVoices and then stores its own.
        std::optional<std::vector<int>> lastVoicing;
        result_.comping = keysPart(context, accents, humanizer, random, lastVoicing);
        result_.guitar =
            guitarPart(context, accents, humanizer, voicings_, result_.comping, result_.guitarDrive);
        // Also fills bassRequest_, which the second bass pass further down reads again.
        writeBass();
        playFinalChord(humanizer, random, lastVoicing);
        playStops(humanizer, random, lastVoicing);
        shapeSections();
        if (result_.style.leslieFast) {
            result_.fastLeslie = chorusRanges(result_.bars, places_, result_.endTick);
        }
        // Strums can only be checked against the bass once its line exists and the stops and
        // sections have changed it.
        if (namesGuitarSchool(played_, options_.sound.guitarSchool)) {
            for (GuitarStrum& strum : result_.guitar) {
                strum = dropBassClashes(strum, result_.bass, result_.division);
            }
        }
        result_.brass = brassPart(context, accents, random, {result_.comping, result_.guitar, result_.bass});
        fitBandToBrass(result_, segments_, options_.sound);
        fitKeysAndGuitar();
        result_.strings = stringsPart(result_, segments_, played_, options_.sound);
        writePercussion();
        result_.sectionLevels = sectionLevels(result_.bars, played_, result_.endTick);
        // The line is passed on once more with the request that writeBass stored, so this step
        // can't move ahead of writeBass.
        result_.bass = bassFollowingDrums(std::move(result_.bass), bassRequest_);
        countInOnRoot();
        // Reference drums and section variants start from the finished result, so they come last
        // and are left out when playVariant is set.
        if (!options_.playVariant) {
            const VariantRequest request{chart_, take_, waltzTake_, options_, fills_, played_};
            result_.referenceDrums = referenceDrums(result_, request);
            applySectionVariants(result_, request);
        }
        // A member isn't moved from implicitly on return, so the move is spelled out. It leaves
        // result_ in a moved-from state, so a run object serves for one call.
        return std::move(result_);
    }

private:
    // The first played bar's meter sets the count-in. Two bars of 4 pulses at 480 ticks give a
    // songStart of 3840; without a count-in the song starts at tick 0.
    void placeCountIn()
    {
        const Meter& meter = played_.front().meter;
        ticksPerPulse_ = meter.ticksPerPulse(result_.division);
        pulses_ = meter.pulses;
        const bool counts = options_.countIn != BackingArrangement::CountIn::none;
        // A negative count-in counts nothing; one that would play past the bar cap with the
        // song is refused like a song that long.
        countInBars_ = counts ? std::max<std::int64_t>(0, options_.countInBars) : 0;
        // Comparing with the room left avoids adding to a count that could be huge. playedBars has
        // already kept the song within the cap, so the difference isn't negative.
        if (countInBars_ > BackingArrangement::maxBars - static_cast<std::int64_t>(played_.size())) {
            throw ArrangementError::tooLong(BackingArrangement::maxBars);
        }
        result_.songStart = countInBars_ * pulses_ * ticksPerPulse_;
    }

    void layTimeline()
    {
        DrumTimeline timeline = layDrums(played_, phraseEnds_, result_.songStart, grooves_, fills_,
                                         snareMedianVelocity(take_.hits));
        result_.bars = std::move(timeline.bars);
        result_.endTick = timeline.endTick;
        fillFlags_ = std::move(timeline.fills);
        std::vector<DrumHit>& drums = timeline.hits;
        if (options_.countIn == BackingArrangement::CountIn::hiHat) {
            // One pedal hit per pulse from tick 0 up to songStart, the first of each bar louder at
            // 100 against 80. The root note count-in is written near the end of run(), as notes
            // instead of hits.
            for (std::int64_t i = 0; i < countInBars_ * pulses_; ++i) {
                drums.push_back(DrumHit::struck(i * ticksPerPulse_, 44, DrumVoice::hatPedal,
                                                i % pulses_ == 0 ? 100 : 80));
            }
        }
        if (options_.ending) {
            const Meter& last = played_.back().meter;
            // The waltz take's ending is used only when the last bar is exactly 3/4 and that take
            // has ending hits; otherwise the main take's ending plays, whatever the meter.
            const bool waltz = last == Meter::threeFour && waltzTake_ && !waltzTake_->ending.empty();
            const std::vector<DrumHit>& ending = waltz ? waltzTake_->ending : take_.ending;
            for (const DrumHit& hit : ending) {
                // Ending hits count their ticks from the end of the song, so a hit at tick 0 lands
                // on endTick, just outside the last bar.
                drums.push_back(hit.rebuiltAt(result_.endTick + hit.tick));
            }
            if (ending.empty()) {
                drums.push_back(DrumHit::struck(result_.endTick, 36, DrumVoice::kick, 110));
                drums.push_back(DrumHit::struck(result_.endTick, 49, DrumVoice::crash, 110));
            }
        }
        drums = SectionDynamics::applyToDrums(std::move(drums), result_.bars, played_);
        // Count-in hits were appended behind the song's hits, so the list has to be sorted before
        // chokes and polyphony are worked out. AccentGrid later bisects it by tick as well.
        sortByTick(drums);
        DrumHit::applyHiHatChokes(drums, 0, true);
        DrumPolyphony::apply(drums);
        result_.drums = std::move(drums);
    }

    void analyse()
    {
        ChordToneLookup lookup;
        segments_ = chordSegments(result_.bars, result_.division, result_.endTick, lookup);
        // The lookup gathers the symbols it couldn't read while the segments are built, so the
        // list is complete only now.
        result_.unreadSymbols = lookup.unreadSymbols();
        const auto offbeat = GrooveAnalysis::analyze(take_).offbeatMedian;
        // Swing is the point where the offbeat falls, as a share of the division: 240 of 480 gives
        // 0.5, which is straight, and 320 gives about 0.67. A take without a measured offbeat
        // counts as straight.
        swing_ = static_cast<double>(offbeat.value_or(result_.division / 2))
                 / static_cast<double>(result_.division);
        ticksPerSecond_ = static_cast<double>(result_.division) * result_.tempo / 60;
        // played_ repeats one chorus, so an even split gives its length: of 64 bars in 2 choruses,
        // the first 32 are analysed. The count is held to at least 1 as in playedBars, which also
        // keeps the divisor off zero.
        const auto choruses = static_cast<std::size_t>(std::max<std::int64_t>(1, options_.choruses));
        const auto chorusEnd = played_.begin() + static_cast<std::ptrdiff_t>(played_.size() / choruses);
        analysis_ = SongAnalysis::analyze({played_.begin(), chorusEnd}, options_.key);
        std::vector<std::optional<std::string>> sections;
        sections.reserve(result_.bars.size());
        for (const ArrangedBar& bar : result_.bars) {
            sections.push_back(bar.section);
        }
        // The choice of letter sections reads the form in analysis_, so this has to follow the
        // song analysis.
        places_ = SectionPlace::analyze(sections, played_, phraseEnds_,
                                        usesLetterSections(result_.style, analysis_));
    }

    /// Grid steps per pulse the comping leans on: eighths when the groove swings or moves.
    int compingGrid() const { return DrumAccents::stepsPerPulse(swing_ > 0.58, result_.tempo); }

    /// Stop bars silence keys and bass after their hit; where nothing plays the hit, they add it.
    void playStops(ChordHumanizer& humanizer, CompingRandom& random,
                   std::optional<std::vector<int>>& lastVoicing)
    {
        const auto windows = stopWindows(result_.bars, played_, result_.endTick, result_.division);
        // Silencing comes first, so that the checks below find only the hits that survived it.
        applyStops(result_.comping, windows);
        applyStops(result_.guitar, windows);
        applyStops(result_.bass, windows);
        for (const StopWindow& window : windows) {
            const auto index = segmentIndex(window.start, segments_);
            // With no readable chord at the stop there is nothing to strike, and the window stays
            // as applyStops left it.
            if (!index || !segments_[*index].tones) {
                continue;
            }
            const ChordTones& tones = *segments_[*index].tones;
            const std::int64_t length = window.end - window.start;
            // An event counts as the hit only when it starts in the first half of the window, and
            // an added hit lasts three quarters of it. A window of 1920 ticks gives 960 and 1440.
            const std::int64_t w = length / 2;
            const std::int64_t d = length * 3 / 4;
            const auto startsInWindow = [&](const auto& event) {
                return event.tick >= window.start && event.tick < window.start + w;
            };
            if (std::none_of(result_.comping.begin(), result_.comping.end(), startsInWindow)) {
                const auto notes = fourVoices(tones, lastVoicing);
                lastVoicing = notes;
                const auto played =
                    humanizer.chord(notes, 105, window.start, result_.bars[window.bar], random);
                result_.comping.push_back(
                    {played.tick, d, notes, 105, tones.symbol, played.offsets, played.velocities});
            }
            if (std::none_of(result_.guitar.begin(), result_.guitar.end(), startsInWindow)) {
                strikeGuitar(tones, window.start, d, 105);
            }
            if (std::none_of(result_.bass.begin(), result_.bass.end(), startsInWindow)) {
                // The added bass note is the chord's root close to an earlier bass note, or close
                // to 33 when nothing starts before the window.
                std::int64_t near = 33;
                for (const NoteEvent& note : result_.bass) {
                    if (note.tick < window.start) {
                        near = note.midi;
                    }
                }
                result_.bass.push_back({window.start, d, BassLine::nearestNote(tones.root, near), 110});
            }
        }
        sortByTick(result_.comping);
        sortByTick(result_.guitar);
        sortByTick(result_.bass);
    }

    /// A full chord struck down and left ringing, where the song stops or ends.
    void strikeGuitar(const ChordTones& tones, std::int64_t tick, std::int64_t duration,
                      std::uint8_t velocity)
    {
        auto grip = voicings_.grip(tones, GuitarVoicer::Style::full, std::nullopt);
        // Without a grip for the chord the guitar adds nothing.
        if (!grip) {
            return;
        }
        GuitarStrum strum;
        strum.tick = tick;
        strum.duration = duration;
        strum.notes = std::move(*grip);
        strum.velocity = velocity;
        strum.symbol = tones.symbol;
        // Appended without regard to tick order; both callers sort the guitar afterwards.
        result_.guitar.push_back(std::move(strum));
    }

    /// Keys and guitar heard together: keys notes rubbing against the band move or go, a
    /// suspended keys chord meets the guitar's third, and last the chord left behind is cut
    /// where one of them anticipates the next, so that the suspensions are weighed over the
    /// chords as they were written and an anticipation copies the guitar's settled chord.
    void fitKeysAndGuitar()
    {
        result_.comping = Interplay::repairKeysVoicings(result_.comping, result_.brass, result_.guitar,
                                                        result_.bass, segments_);
        std::vector<std::int64_t> barStarts;
        barStarts.reserve(result_.bars.size());
        for (const ArrangedBar& bar : result_.bars) {
            barStarts.push_back(bar.start);
        }
        // The guitar comes back first and the keys second, the reverse of the order in which
        // cutAtAnticipations takes them.
        auto [guitar, keys] = Interplay::resolveSuspensions(result_.guitar, result_.comping, barStarts,
                                                            result_.division, segments_);
        result_.guitar = std::move(guitar);
        result_.comping = std::move(keys);
        Interplay::cutAtAnticipations(result_.comping, result_.guitar, result_.bars, result_.division);
    }

    /// Sections that leave instruments out, or ask them to play soft or full.
    void shapeSections()
    {
        SectionDynamics::Context context;
        context.bars = result_.bars;
        context.played = played_;
        context.division = result_.division;
        context.endTick = result_.endTick;
        context.steadyGroove = result_.style.isSteadyGroove();
        context.keysPlayChords = options_.keysPlay == KeysPlay::chords;
        // Custom mode without a custom bass still counts as generated.
        context.generatedBass = !(options_.bassMode == BassMode::custom && options_.customBass);
        SectionDynamics::applyToAccompaniment({result_.comping, result_.guitar, result_.bass}, context);
    }

    void writeBass()
    {
        // A reference to the member, so that the request filled in here is still there for
        // bassFollowingDrums.
        BassPartRequest& request = bassRequest_;
        request.bars = result_.bars;
        for (const ArrangedBar& bar : result_.bars) {
            request.labelled.push_back(bar.section.has_value());
        }
        request.hasEnding = options_.ending;
        request.places = places_;
        request.timeline = segments_;
        request.style = result_.style;
        request.options = options_;
        request.arrangement.division = result_.division;
        request.arrangement.endTick = result_.endTick;
        request.offbeatMedian = GrooveAnalysis::analyze(take_).offbeatMedian;
        request.drummer.hits = result_.drums;
        request.drummer.performances = grooves_.meterPerformances();
        request.drummer.tempo = result_.tempo;
        request.drummer.songStart = result_.songStart;
        result_.bass = bassPart(request);
        if (options_.effectiveBassMode() == BassMode::style) {
            result_.bass = addBassApproaches(std::move(result_.bass), result_.bars, played_, result_.division,
                                             phraseBars_, result_.style, swing_);
        }
    }

    /// The closing chord on the ending: keys and bass hold the last chord for three pulses.
    void playFinalChord(ChordHumanizer& humanizer, CompingRandom& random,
                        std::optional<std::vector<int>>& lastVoicing)
    {
        // Needs the ending option and a readable last chord. That chord may come from an earlier
        // bar when the last bar holds none.
        if (!options_.ending || segments_.empty() || !segments_.back().tones) {
            return;
        }
        const ChordTones& tones = *segments_.back().tones;
        const ArrangedBar& lastBar = result_.bars.back();
        // Three pulses of the last bar's meter, 1440 ticks at 480 per pulse. The chord is placed
        // at endTick, so it sounds beyond the last bar.
        const std::int64_t length = 3 * lastBar.meter.ticksPerPulse(result_.division);
        const auto notes = fourVoices(tones, lastVoicing);
        lastVoicing = notes;
        const auto played = humanizer.chord(notes, 100, result_.endTick, lastBar, random);
        result_.comping.push_back(
            {played.tick, length, notes, 100, tones.symbol, played.offsets, played.velocities});
        const std::int64_t near = result_.bass.empty() ? 33 : result_.bass.back().midi;
        result_.bass.push_back({result_.endTick, length, BassLine::nearestNote(tones.root, near), 105});
        strikeGuitar(tones, result_.endTick, length, 100);
        sortByTick(result_.comping);
        sortByTick(result_.guitar);
        sortByTick(result_.bass);
    }

    void writePercussion()
    {
        const BackingStyle& style = result_.style;
        const BackingSound& settings = options_.sound;
        // Both tests must pass: the style has to allow percussion, and the bars and settings have
        // to ask for it. Otherwise the part stays empty.
        if (!allowsPercussion(style) || !percussionWanted(played_, style, settings)) {
            return;
        }
        PercussionRequest request;
        request.bars = result_.bars;
        request.style = style;
        request.division = result_.division;
        request.endTick = result_.endTick;
        // Percussion is seeded from the drum seed and not handed run()'s shared generator, so
        // writing it doesn't shift the draws of other parts.
        request.seed = static_cast<std::uint64_t>(settings.drumSeed);
        request.tempo = result_.tempo;
        request.swing = swing_;
        request.queries = percussionBarQueries(played_, style, settings);
        result_.percussion = composePercussionPart(request);
        applyPercussionLevels(result_.percussion, settings);
    }

    void countInOnRoot()
    {
        if (options_.countIn != BackingArrangement::CountIn::rootNote) {
            return;
        }
        // The chart's key wins. If it is missing or can't be read, the first chord of the first
        // bar that has chords stands in; no later chord is tried.
        std::optional<ChordTones> key = chart_.key ? ChordTones::make(*chart_.key) : std::nullopt;
        if (!key) {
            for (const PlayedBar& bar : played_) {
                if (!bar.chords.empty()) {
                    key = ChordTones::make(bar.chords.front().symbol);
                    break;
                }
            }
        }
        // Root 0 is the last resort. At 480 ticks per pulse, a root of 7 gives note 67 for 360
        // ticks on each pulse.
        const int root = key ? key->root : 0;
        for (std::int64_t i = 0; i < countInBars_ * pulses_; ++i) {
            result_.countInNotes.push_back({i * ticksPerPulse_, ticksPerPulse_ * 3 / 4, 60 + root,
                                            static_cast<std::uint8_t>(i % pulses_ == 0 ? 100 : 80)});
        }
    }

    const ChordChart& chart_;
    const DrumPerformance& take_;
    const BackingArrangement::Options& options_;
    const DrumFillLibrary* fills_;
    DrumGrooves grooves_;
    const std::optional<DrumPerformance>& waltzTake_;
    BackingArrangement result_;
    std::vector<PlayedBar> played_;
    std::vector<bool> phraseEnds_;
    std::vector<std::int64_t> phraseBars_;
    std::vector<bool> fillFlags_;
    std::vector<ChordSegment> segments_;
    SongAnalysis analysis_;
    std::vector<SectionPlace> places_;
    GuitarVoicings voicings_;
    BassPartRequest bassRequest_;
    std::int64_t ticksPerPulse_ = 480;
    std::int64_t pulses_ = 4;
    std::int64_t countInBars_ = 0;
    double swing_ = 0.5;
    // The preset matches a division of 480 at tempo 120: 480 * 120 / 60 = 960. analyse() replaces
    // it.
    double ticksPerSecond_ = 960;
};

} // namespace

BackingArrangement BackingArrangement::arrange(const ChordChart& chart, const BackingStyle& style,
                                               const DrumPerformance& take,
                                               const std::optional<DrumPerformance>& waltzTake,
                                               const Options& options, double tempo,
                                               const DrumFillLibrary* fills)
{
    // Without the option the drums play only the fills of their own take.
    if (!options.fillLibrary) {
        fills = nullptr;
    }
    if (!options.sound.hand) {
        return ArrangementRun(chart, style, take, waltzTake, options, tempo, fills).run();
    }
    // The song's chosen hand keeps time: the take's hi-hats move to the ride or the toms.
    const DrumPerformance handTake = applyingHand(take, options.sound);
    const std::optional<DrumPerformance> handWaltz =
        waltzTake ? std::optional(applyingHand(*waltzTake, options.sound)) : std::nullopt;
    // handTake and handWaltz are locals that the run only refers to, so run() has to finish before
    // this function returns.
    return ArrangementRun(chart, style, handTake, handWaltz, options, tempo, fills).run();
}

} // namespace qv
