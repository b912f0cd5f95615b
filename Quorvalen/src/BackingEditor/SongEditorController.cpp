/*
 * Holds the draft of a song being edited, with the cursor and the chosen section, and carries it
 * to and from the session or the library. Chart edits change draft_, then bring the cursor back
 * into the chart, then emit changed(), so listeners do not see a cursor outside it. In current
 * mode edits stay pending until they are written to the session, and are measured against
 * baseline_ and baselineKey_. In library mode the draft itself knows its changes, and saving
 * stores the song and may load it into the session.
 */
#include "BackingEditor/SongEditorController.h"

#include "Backing/BackingSongLibrary.h"
#include "BackingEditor/SidebarLook.h"
#include "QuorvalenBacking/Editing/ChartSectionEdits.h"
#include "QuorvalenBacking/Editing/SongKeys.h"

#include <algorithm>

namespace qv {

std::unique_ptr<SongEditorController> SongEditorController::forCurrentSong(Ports ports)
{
    BackingSong song = ports.session->song();
    SongDraft draft(song, song, ports.untitled);
    return std::unique_ptr<SongEditorController>(
        new SongEditorController(Mode::current, std::move(ports), std::move(draft)));
}

std::unique_ptr<SongEditorController>
SongEditorController::forLibrarySong(Ports ports, std::optional<BackingSong> stored, Timestamp now)
{
    // The song is copied out of stored before stored is moved into the draft. A draft made without
    // a stored song is what save() treats as new.
    BackingSong song = stored ? *stored : makeBlankSong(now);
    SongDraft draft(std::move(song), std::move(stored), ports.untitled);
    return std::unique_ptr<SongEditorController>(
        new SongEditorController(Mode::library, std::move(ports), std::move(draft)));
}

// The baselines are read from draft_, because the parameter has been moved from by then. Members
// are initialised in the order of their declaration, so draft_ must be declared before both.
SongEditorController::SongEditorController(Mode mode, Ports ports, SongDraft draft)
    : mode_(mode), ports_(std::move(ports)), draft_(std::move(draft)), baseline_(draft_.song().chart),
      baselineKey_(draft_.song().key)
{
}

void SongEditorController::select(std::int64_t bar, std::int64_t beat)
{
    // A section chosen in the sidebar stays shown wherever the cursor goes: only another
    // choice there, or the loss of its label, changes it.
    selectedBar_ = bar;
    selectedBeat_ = beat;
    keepSelectionInChart();
    publish();
}

void SongEditorController::selectBlock(const SectionBlock& block)
{
    // A block without a label clears the choice, and selectedBlock() then goes by the cursor,
    // which is put on the block's first bar.
    chosenSection_ = block.label;
    selectedBar_ = block.first;
    selectedBeat_ = 0;
    keepSelectionInChart();
    publish();
}

std::optional<SectionBlock> SongEditorController::selectedBlock() const
{
    return sidebarlook::selectedBlock(draft_.chart(), chosenSection_, selectedBar_);
}

bool SongEditorController::hasPendingChanges() const
{
    if (mode_ == Mode::library)
        return draft_.hasChanges();
    // Only chart and key count in current mode; a new title has already gone to the session.
    return !(draft_.song().chart == baseline_) || !(draft_.song().key == baselineKey_);
}

std::string SongEditorController::pendingMessageKey() const
{
    if (mode_ == Mode::library || !hasPendingChanges())
        return {};
    // A change made outside takes precedence over the playing message, whether or not the session
    // is playing.
    if (changedOutside_)
        return "backing.editor.pending.outside";
    return ports_.session->isPlaying() ? "backing.editor.pending.playing" : "backing.editor.pending";
}

std::string SongEditorController::shownTitle() const
{
    if (mode_ == Mode::library)
        return composedTitle();
    std::string title = fieldTitle();
    return title.empty() ? ports_.untitled : title;
}

std::string SongEditorController::fieldTitle() const
{
    return mode_ == Mode::current ? ports_.session->title() : draft_.title();
}

void SongEditorController::setTitle(std::string title)
{
    // The playing song is renamed at once: its title is no pending edit.
    if (mode_ == Mode::current)
        ports_.session->setTitle(title);
    draft_.setTitle(std::move(title));
    publish();
}

void SongEditorController::setChart(const ChordChart& shown)
{
    draft_.setChart(shown);
    keepSelectionInChart();
    publish();
}

void SongEditorController::setKey(const KeySignature& shown)
{
    draft_.setKey(shown);
    publish();
}

void SongEditorController::editSong(const std::function<void(SongDraft&)>& change)
{
    change(draft_);
    keepSelectionInChart();
    publish();
}

bool SongEditorController::editChart(const std::function<void(ChordChart&)>& mutation)
{
    // In an empty chart the cursor rests on bar 0, which does not exist, so the edit is refused
    // here before the mutation can index a bar.
    if (selectedBar_ < 0 || selectedBar_ >= static_cast<std::int64_t>(draft_.chart().bars.size()))
        return false;
    return applyChartEdit(mutation);
}

// Runs the mutation on a copy, so a result that validate() objects to leaves the draft untouched
// and nothing is published. The form is pruned first, so that validation judges the chart as it
// would be stored. A valid edit that changes nothing is still published but answers false.
bool SongEditorController::applyChartEdit(const std::function<void(ChordChart&)>& mutation)
{
    ChordChart edited = draft_.chart();
    mutation(edited);
    chartedit::pruneForm(edited);
    if (edited.validate())
        return false;
    const BackingSong before = draft_.song();
    draft_.setChart(edited);
    keepSelectionInChart();
    publish();
    return !(draft_.song() == before);
}

void SongEditorController::copy()
{
    const ChordChart shown = draft_.chart();
    if (selectedBar_ < 0 || selectedBar_ >= static_cast<std::int64_t>(shown.bars.size()))
        return;
    // Only the chords are copied, as a list of one bar.
    ports_.clipboard->setBars({shown.bars[static_cast<std::size_t>(selectedBar_)].chords});
}

void SongEditorController::cut()
{
    // The chords must reach the clipboard before the edit clears them. The index made below is
    // used only inside the mutation, which editChart() runs only for a bar that exists.
    copy();
    const auto bar = static_cast<std::size_t>(selectedBar_);
    editChart([bar](ChordChart& chart) { chart.bars[bar].chords.clear(); });
}

void SongEditorController::paste()
{
    const auto bars = ports_.clipboard->bars();
    editChart([&](ChordChart& chart) { chartedit::pasteBars(chart, bars, selectedBar_); });
}

void SongEditorController::deleteChord()
{
    editChart([this](ChordChart& chart) { chartedit::removeChord(chart, selectedBar_, selectedBeat_); });
}

void SongEditorController::nudge(std::int64_t by)
{
    // Filled in by the mutation; it stays empty when editChart() refuses to run it, and the cursor
    // then stays where it is.
    std::optional<chartedit::BarBeat> landed;
    editChart(
        [&](ChordChart& chart) { landed = chartedit::nudgeChord(chart, selectedBar_, selectedBeat_, by); });
    if (landed)
        select(landed->bar, landed->beat);
}

void SongEditorController::moveBarByOne(std::int64_t bar, std::int64_t by)
{
    // The bar is an argument and need not be the cursor's, so the cursor check of editChart() is
    // bypassed. After a change the cursor follows the bar: bar 3 moved by 1 selects bar 4.
    if (!applyChartEdit([&](ChordChart& chart) { chartedit::moveBarByOne(chart, bar, by); }))
        return;
    const auto last = static_cast<std::int64_t>(draft_.chart().bars.size()) - 1;
    select(std::clamp<std::int64_t>(bar + by, 0, last), selectedBeat_);
}

bool SongEditorController::setMeter(const Meter& meter)
{
    ChordChart edited = draft_.chart();
    chartedit::setMeter(edited, meter);
    chartedit::pruneForm(edited);
    // True means the meter was valid, even if it was the same as before, unlike applyChartEdit(),
    // which reports a change.
    if (edited.validate())
        return false;
    setChart(edited);
    return true;
}

void SongEditorController::undo()
{
    draft_.undo();
    // Undoing can bring back a shorter chart or shorter bars, so the cursor may need pulling back.
    keepSelectionInChart();
    publish();
}

void SongEditorController::moveSelection(Move move)
{
    const auto count = static_cast<std::int64_t>(draft_.chart().bars.size());
    if (count == 0)
        return;
    switch (move) {
    case Move::up:
        // Up and down move by four bars and stop at the ends: up from bar 2 lands on bar 0, and
        // down from bar 8 of 10 on bar 9. The beat is kept unless the new bar is shorter, so beat
        // 3 becomes 2 in a bar of 3 pulses.
        selectedBar_ = std::max<std::int64_t>(0, selectedBar_ - 4);
        selectedBeat_ = std::min(selectedBeat_, pulsesOf(selectedBar_) - 1);
        break;
    case Move::down:
        selectedBar_ = std::min(selectedBar_ + 4, count - 1);
        selectedBeat_ = std::min(selectedBeat_, pulsesOf(selectedBar_) - 1);
        break;
    case Move::left:
        // At the first beat the cursor steps back to the last beat of the previous bar. The bar is
        // decreased inside the call, so the pulses are those of the bar just entered.
        if (selectedBeat_ > 0)
            --selectedBeat_;
        else if (selectedBar_ > 0)
            selectedBeat_ = pulsesOf(--selectedBar_) - 1;
        break;
    case Move::right:
        // Past the last beat the cursor goes to beat 0 of the next bar; at the end of the last bar
        // it stays.
        if (selectedBeat_ < pulsesOf(selectedBar_) - 1)
            ++selectedBeat_;
        else if (selectedBar_ < count - 1) {
            ++selectedBar_;
            selectedBeat_ = 0;
        }
        break;
    }
    publish();
}

bool SongEditorController::save()
{
    if (mode_ == Mode::current) {
        applyToSession();
        return true;
    }
    // Must be read before didSave(), which hands the stored song to the draft.
    const bool isNew = !draft_.saved().has_value();
    const auto stored = ports_.library->save(draft_.composedSong());
    // A failed save leaves the draft as it was, so the user can try again.
    if (!stored)
        return false;
    draft_.didSave(*stored);
    SongEditorSession& session = *ports_.session;
    if (isNew) {
        // Loading replaces whatever the session holds: its own unsaved edits are not
        // dropped without asking. A song just made goes to the player.
        if (!session.hasUnsavedEdits() || ports_.questions->replaceSessionEdits()) {
            session.load(*stored);
            session.showPlayer();
        }
    } else if (session.songID() == stored->id && !session.hasUnsavedEdits() && !session.isPlaying()) {
        session.load(*stored);
    }
    publish();
    return true;
}

SongEditorController::ApplyOutcome SongEditorController::applyToSession()
{
    // Whatever the session plays now takes the draft's chart and key, another song loaded
    // meanwhile too: the pending row has said that the playing song changed.
    const BackingSong playing = ports_.session->song();
    const BackingSong& song = draft_.song();
    const bool same = playing.chart == song.chart && playing.key == song.key;
    if (!same)
        ports_.session->write(song.chart, song.key);
    // Done even when nothing was written, so the draft and baselines restart from what the session
    // holds.
    adoptSessionSong();
    return same ? ApplyOutcome::unchanged : ApplyOutcome::applied;
}

void SongEditorController::adoptSessionSong()
{
    BackingSong song = ports_.session->song();
    // The baselines are copied before the song is moved into the draft.
    baseline_ = song.chart;
    baselineKey_ = song.key;
    draft_.reset(std::move(song));
    // If writing to the session calls sessionChartChanged() before the baselines are renewed, the
    // flag is set by the editor's own change; clearing it here removes that too.
    changedOutside_ = false;
    keepSelectionInChart();
    publish();
}

void SongEditorController::sessionChartChanged()
{
    if (mode_ != Mode::current)
        return;
    BackingSong song = ports_.session->song();
    // A session still at the baseline has brought nothing new, so no update is published.
    if (song.chart == baseline_ && song.key == baselineKey_)
        return;
    // Pending edits are not overwritten by an outside change, only flagged, and the baselines
    // stay. Without pending edits the draft simply takes over the session's song.
    if (hasPendingChanges()) {
        changedOutside_ = true;
    } else {
        baseline_ = song.chart;
        baselineKey_ = song.key;
        draft_.reset(std::move(song));
        keepSelectionInChart();
    }
    publish();
}

void SongEditorController::sessionTranspositionChanged(std::int64_t transposition)
{
    if (mode_ != Mode::current)
        return;
    // The draft follows the session's transposition at once; the baselines are not touched.
    draft_.syncTransposition(transposition);
    publish();
}

std::int64_t SongEditorController::pulsesOf(std::int64_t bar) const
{
    const auto meters = draft_.chart().barMeters();
    // Bars can have meters of their own. A bar outside the chart gets the chart's meter, which
    // keepSelectionInChart() relies on when there are no bars.
    if (bar < 0 || bar >= static_cast<std::int64_t>(meters.size()))
        return draft_.chart().meter.pulses;
    return meters[static_cast<std::size_t>(bar)].pulses;
}

void SongEditorController::keepSelectionInChart()
{
    const auto count = static_cast<std::int64_t>(draft_.song().chart.bars.size());
    // The bar is settled first because the beat's limit depends on it: bar 9, beat 3 in a chart of
    // 8 bars with 3 pulses becomes bar 7, beat 2. The inner max keeps the upper limit from falling
    // below 0, which std::clamp does not allow, so an empty chart gives bar 0.
    selectedBar_ = std::clamp<std::int64_t>(selectedBar_, 0, std::max<std::int64_t>(count - 1, 0));
    selectedBeat_ =
        std::clamp<std::int64_t>(selectedBeat_, 0, std::max<std::int64_t>(pulsesOf(selectedBar_) - 1, 0));
}

void SongEditorController::publish()
{
    emit changed();
}

} // namespace qv
