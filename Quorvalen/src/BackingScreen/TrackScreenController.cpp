#include "BackingScreen/TrackScreenController.h"

#include "Backing/BackingSession.h"
#include "BackingScreen/ChartReading.h"
#include "BackingScreen/TrackPlayhead.h"
#include "BackingScreen/TrackScreenSettings.h"
#include "BackingScreen/TrackSong.h"
#include "BackingScreen/VolumeKnobScale.h"

namespace qv {

TrackScreenController::TrackScreenController(BackingSession& session, TrackSong& song,
                                             TrackPlayhead& playhead, DefaultsStore& defaults,
                                             QObject* parent)
    : QObject(parent), session_(session), song_(song), playhead_(playhead), defaults_(defaults),
      scaleRule_(TrackScreenSettings::scaleRule(defaults)),
      neckDisplay_(TrackScreenSettings::neckDisplay(defaults)),
      tuningChoice_(TrackScreenSettings::tuningChoice(defaults))
{
    connect(&session_, &BackingSession::statusChanged, this, [this] {
        const auto status = session_.status();
        if (status == BackingSession::Status::playing || status == BackingSession::Status::failed)
            startPending_ = false;
    });
}

void TrackScreenController::select(std::int64_t bar, std::int64_t beat)
{
    if (bar == selectedBar_ && beat == selectedBeat_)
        return;
    selectedBar_ = bar;
    selectedBeat_ = beat;
    emit selectionChanged();
}

void TrackScreenController::setScaleRule(const BackingScaleRule& rule)
{
    if (rule == scaleRule_)
        return;
    scaleRule_ = rule;
    TrackScreenSettings::setScaleRule(defaults_, rule);
    emit neckChanged();
}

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
    return ChartReading::playedBars(session_.chart());
}

bool TrackScreenController::isPlaying() const
{
    return session_.status() == BackingSession::Status::playing;
}

FretboardNow TrackScreenController::fretboardNow() const
{
    const auto order = playedBars();
    return FretboardNow::make(
        {session_.chart(), session_.key(), scaleRule_, order, selectedBar_, selectedBeat_}, playhead_);
}

void TrackScreenController::playOrStop()
{
    if (isPlaying() || startPending_) {
        startPending_ = false;
        session_.stop();
        return;
    }
    startPending_ = true;
    session_.play();
    if (isPlaying())
        startPending_ = false;
}

void TrackScreenController::stepTransposition(int step)
{
    song_.setTransposition(song_.transposition() + step);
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

void TrackScreenController::setBackingVolume(double position)
{
    session_.setVolumeDB(VolumeKnobScale::backingDB(position));
}

} // namespace qv
