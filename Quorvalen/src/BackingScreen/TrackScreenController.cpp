/*
 * Holds the selection and neck settings of the playing screen and passes transport and document
 * commands on to the session. Session signals come in through followSong and followCursor, which
 * work out a new selection and hand it to select, the one place that emits selectionChanged. Neck
 * changes are written to the defaults and then announced. Loading goes through the unsaved-edits
 * question before the session's song is replaced.
 */
#include "BackingScreen/TrackScreenController.h"

#include "Backing/BackingSession.h"
#include "Backing/BackingSongLibrary.h"
#include "Backing/CarnetEntries.h"
#include "BackingLibrary/UnsavedSongQuestion.h"
#include "BackingScreen/TrackScreenSettings.h"
#include "BackingScreen/VolumeKnobScale.h"

#include "QuorvalenBacking/Library/BackingTemplate.h"
#include "QuorvalenBacking/Session/BackingRender.h"

#include <algorithm>

namespace qv {

// The bar count, metre and song id start from the session's present song, so the first signal is
// compared with real values and an unchanged song does not move the selection.
TrackScreenController::TrackScreenController(BackingSession& session, BackingSongLibrary& library,
                                             DefaultsStore& defaults, UnsavedSongQuestion& question,
                                             QObject* parent)
    : QObject(parent), session_(session), library_(library), defaults_(defaults), question_(question),
      neckDisplay_(TrackScreenSettings::neckDisplay(defaults)),
      tuningChoice_(TrackScreenSettings::tuningChoice(defaults)), barCount_(session.chart().bars.size()),
      meter_(session.chart().meter), songID_(session.songID())
{
    for (const auto signal : {&BackingSession::songChanged, &BackingSession::documentChanged})
        connect(&session_, signal, this, &TrackScreenController::followSong);
    connect(&session_, &BackingSession::cursorChanged, this, &TrackScreenController::followCursor);
}

// Stores the pair as given, without a range check; callers pass a bar of the chart and a beat of
// its metre. An unchanged pair emits nothing.
void TrackScreenController::select(std::int64_t bar, std::int64_t beat)
{
    if (bar == selectedBar_ && beat == selectedBeat_)
        return;
    selectedBar_ = bar;
    selectedBeat_ = beat;
    emit selectionChanged();
}

// Works on local copies and calls select once at the end, so a change of bars, metre and song
// together gives at most one signal. The song check comes last because its reset to 0, 0 must win
// over the clamped values.
void TrackScreenController::followSong()
{
    const ChordChart& chart = session_.chart();
    std::int64_t bar = selectedBar_;
    std::int64_t beat = selectedBeat_;
    if (chart.bars.size() != barCount_) {
        barCount_ = chart.bars.size();
        // Going from 16 bars to 12 moves a selected bar 14 to 11. An empty chart gives -1 from the
        // inner min, which the outer max lifts to 0.
        bar = std::max<std::int64_t>(std::min(bar, static_cast<std::int64_t>(barCount_) - 1), 0);
    }
    if (!(chart.meter == meter_)) {
        meter_ = chart.meter;
        beat = std::min(beat, meter_.pulses - 1);
    }
    // A song saved for the first time is still the song held: it keeps its place, which the
    // timeline shows too.
    if (session_.songID() != songID_) {
        songID_ = session_.songID();
        bar = 0;
        beat = 0;
    }
    select(bar, beat);
}

// The cursor counts played bars while the selection counts chart bars, so it is translated through
// the playing order. With order 0, 1, 0, 1, 2, cursor 3 selects chart bar 1. A cursor outside the
// order is ignored.
void TrackScreenController::followCursor()
{
    const auto order = playedBars();
    const std::int64_t cursor = session_.cursor();
    // A press on a beat of the cursor's bar keeps its beat.
    if (cursor < 0 || cursor >= static_cast<std::int64_t>(order.size())
        || order[static_cast<std::size_t>(cursor)] == selectedBar_)
        return;
    select(order[static_cast<std::size_t>(cursor)], 0);
}

// An equal display returns early, which spares a write to the defaults and a repaint signal.
void TrackScreenController::setNeckDisplay(const BackingNeckDisplay& display)
{
    if (display == neckDisplay_)
        return;
    neckDisplay_ = display;
    TrackScreenSettings::setNeckDisplay(defaults_, display);
    emit neckChanged();
}

void TrackScreenController::setTuningChoice(const std::string& id)
{
    if (id == tuningChoice_)
        return;
    tuningChoice_ = id;
    TrackScreenSettings::setTuningChoice(defaults_, id);
    emit neckChanged();
}

std::vector<std::int64_t> TrackScreenController::playedBars() const
{
    return session_.playedBars();
}

bool TrackScreenController::isPlaying() const
{
    return session_.status() == BackingSession::Status::playing;
}

// Joins two groups of values read at the time of the call: the song with its selection, and the
// session's place in playback. Nothing is cached, so a view has to ask again to follow the
// playing.
FretboardNow TrackScreenController::fretboardNow() const
{
    const auto order = playedBars();
    return FretboardNow::make(
        {session_.chart(), session_.key(), session_.scaleRule(), order, selectedBar_, selectedBeat_},
        {session_.position(), session_.countInBeat(), session_.cursor()});
}

void TrackScreenController::playOrStop()
{
    session_.playOrStop();
}

// The sum is handed over unreduced; no wrapping takes place in this method.
void TrackScreenController::stepTransposition(int step)
{
    session_.setTransposition(session_.transposition() + step);
}

void TrackScreenController::setTempo(double bpm)
{
    if (bpm != session_.tempo())
        session_.setTempo(bpm);
}

double TrackScreenController::backingVolume() const
{
    return VolumeKnobScale::backingPosition(session_.volumeDB());
}

// The session keeps the volume in decibels, and the knob position is converted on each read and
// write instead of being stored here.
void TrackScreenController::setBackingVolume(double position)
{
    session_.setVolumeDB(VolumeKnobScale::backingDB(position));
}

bool TrackScreenController::mayDropEdits(const QString& incoming) const
{
    return mayReplaceSong(session_, question_, incoming);
}

bool TrackScreenController::loadSong(const BackingSong& song)
{
    return loadSongAskingFirst(session_, question_, song);
}

bool TrackScreenController::loadTemplate(const BackingTemplate& backingTemplate)
{
    // The chart is checked first, so the user is not asked to give up edits for a template that
    // has none to play.
    if (!backingTemplate.chart() || !mayDropEdits(carnet::templateTitle(backingTemplate)))
        return false;
    session_.loadTemplate(backingTemplate);
    return true;
}

// Songs and templates go to their own loaders, which ask about unsaved edits themselves. Only the
// remaining sources are asked about here, so no path puts the question twice.
bool TrackScreenController::open(const carnet::Entry& entry)
{
    if (const auto* song = std::get_if<BackingSong>(&entry.source))
        return loadSong(*song);
    if (const auto* backingTemplate = std::get_if<BackingTemplate>(&entry.source))
        return loadTemplate(*backingTemplate);
    if (!mayDropEdits(entry.title))
        return false;
    // The score's own title, which may be empty: the notebook's dash only stands for it there.
    const auto* score = std::get_if<carnet::ScoreSource>(&entry.source);
    session_.loadChart(entry.chart, score ? score->score.title : entry.title.toStdString(), entry.key);
    return true;
}

bool TrackScreenController::save()
{
    return session_.saveToLibrary(library_).has_value();
}

void TrackScreenController::revert()
{
    session_.revertToSaved(library_);
}

} // namespace qv
