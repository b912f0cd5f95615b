/*
 * Holds the song being edited with its mix and display settings, and turns changes into render
 * requests, player settings and signals. Song setters compare with the old value, store, emit
 * songChanged even when nothing differs, and ask for a render only on a real change. Mix setters
 * go straight to the player, if there is one, without a new render. makeRequest() gathers the
 * current state for the renderer. An editor copy reads the same stored settings at the start but
 * does not write them back.
 */
#include "Backing/BackingSession.h"

#include "Backing/BackingSessionParts.h"
#include "Backing/BackingSessionSettings.h"
#include "Backing/BassLineStore.h"
#include "BackingPlayer/BackingPlayer.h"
#include "QuorvalenBacking/Editing/ChartTransposition.h"
#include "QuorvalenBacking/Editing/SongKeys.h"
#include "Scores/ScoreLibrary.h"

#include "QuorvalenBacking/Library/BackingTemplate.h"
#include "QuorvalenBacking/Session/BackingRender.h"
#include "QuorvalenBacking/Session/BackingRenderService.h"
#include "QuorvalenPlatform/Defaults/DefaultsStore.h"

#include <algorithm>
#include <cmath>

namespace qv {

namespace {

// The song a session holds before anything is loaded: the catalogue's first blues, twelve
// bars in F, whose chart always builds.
ChordChart startingBluesChart()
{
    return BackingTemplate::initial().chart().value();
}

// Keeps pitch class and mode only, so F sharp major and G flat major are the same key to a
// request.
SongKey songKeyOf(const KeySignature& key)
{
    return {key.tonicPitchClass(), key.isMinor()};
}

} // namespace

BackingSession::BackingSession(DefaultsStore& defaults, std::unique_ptr<BackingRenderService::Work> work,
                               AudioHost* host, Role role, QObject* parent)
    : QObject(parent), defaults_(defaults), isEditorCopy_(role == Role::editorCopy),
      rendering_(std::make_unique<Rendering>()), chart_(startingBluesChart()), written_(chart_),
      swapWait_([this] { return playerTime(); }), headWait_([this] { return playerTime(); })
{
    // Without work there is no render service, and without a host no player; the session still
    // holds and edits the song.
    if (work)
        rendering_->service = std::make_unique<BackingRenderService>(std::move(work));
    if (host)
        player_ = std::make_unique<BackingPlayer>(*host);
    host_ = host;
    // Assigned to the members directly: going through the setters would emit signals, ask for
    // renders and write the values back.
    const auto settings = BackingSessionSettings::read(defaults_);
    volumeDB_ = settings.volumeDB;
    keysPlay_ = settings.keysPlay;
    guitarDrive_ = settings.guitarDrive;
    guitarPlay_ = settings.guitarPlay;
    showBassNotes_ = settings.showBassNotes;
    scaleRule_ = settings.scaleRule;
    applyVolume();
    renderDelay_.setSingleShot(true);
    renderDelay_.setInterval(renderDelayMs);
    connect(&renderDelay_, &QTimer::timeout, this, &BackingSession::startRender);
    markLoaded();
    // An editor copy does not follow changes to the shared bass line library.
    if (!isEditorCopy_)
        connect(&BackingBassLineStore::shared().library(), &ScoreLibrary::changed, this,
                &BackingSession::refreshCustomBassLine);
}

BackingSession::~BackingSession()
{
    // Cancelled before the service is reset, to shorten the wait for a running job.
    if (rendering_->job)
        rendering_->job->cancel();
    // The service waits for a running job; its answer finds no session and is dropped.
    rendering_->service.reset();
}

const BackingRender* BackingSession::render() const
{
    // Points into the session's own state: callers must not keep it past the next change of
    // render.
    return rendering_->render ? &*rendering_->render : nullptr;
}

namespace {

BackingSession* sharedSession = nullptr;

} // namespace

BackingSession& BackingSession::shared()
{
    if (sharedSession != nullptr)
        return *sharedSession;
    // Before the application sets its own, a session that holds and edits the song
    // without sound.
    static BackingSession silent(DefaultsStore::standard(), nullptr, nullptr, Role::player);
    return silent;
}

void BackingSession::setShared(BackingSession* session)
{
    // The session is not owned here. Its owner must set null or another session before destroying
    // it, or shared() would return a dangling reference.
    sharedSession = session;
}

void BackingSession::setAudioStarter(std::function<bool()> start)
{
    startAudio_ = std::move(start);
}

void BackingSession::setChart(ChordChart chart)
{
    const bool changed = chart != chart_;
    // The chart arrives as transposed, and the edit is carried back to the written chart. This
    // needs the previous chart, so it must come before chart_ is replaced. During a sync the
    // written chart is left alone.
    if (!syncing_)
        written_ = ChartTransposition::writtenFromTransposedEdit(chart, chart_, written_, transposition_,
                                                                 writtenKey_.fifths());
    chart_ = std::move(chart);
    emit songChanged();
    if (changed)
        requestRender();
}

void BackingSession::setKey(KeySignature key)
{
    if (!syncing_) {
        // Undoes the transposition by going up the rest of the octave: at transposition 3, E flat
        // goes up 9 semitones to C.
        const KeySignature written = transposition_ == 0 ? key : transposedSimplest(key, 12 - transposition_);
        // The same key spelled otherwise is no change: the written spelling stays.
        if (written.isMinor() != writtenKey_.isMinor()
            || written.tonicPitchClass() != writtenKey_.tonicPitchClass())
            writtenKey_ = written;
    }
    key_ = key;
    emit songChanged();
}

void BackingSession::setStyle(BackingStyle style)
{
    // Compared before the move, after which the parameter no longer holds the style.
    const bool changed = !(style == style_);
    style_ = std::move(style);
    emit songChanged();
    if (changed)
        requestRender();
}

void BackingSession::setTempo(double bpm)
{
    // A tempo that is not a number is no tempo: a request carrying it would never equal
    // itself, and its render would be dropped and started again without end.
    if (std::isnan(bpm))
        return;
    const double tempo = ChordChart::clampedTempo(bpm);
    // Compared after clamping, so a second value beyond the same limit asks for no render.
    const bool changed = tempo != tempo_;
    tempo_ = tempo;
    emit songChanged();
    if (changed)
        requestRender();
}

void BackingSession::setKeys(BackingResources::Keys keys)
{
    const bool changed = keys != keys_;
    keys_ = keys;
    emit songChanged();
    if (changed)
        requestRender();
}

void BackingSession::setBassMode(BassMode mode)
{
    const bool changed = mode != bassMode_;
    bassMode_ = mode;
    emit songChanged();
    if (changed)
        requestRender();
}

void BackingSession::setBassVersion(std::int64_t version)
{
    const bool changed = version != bassVersion_;
    bassVersion_ = version;
    emit songChanged();
    if (changed)
        requestRender();
}

void BackingSession::setSound(BackingSound sound)
{
    const bool changed = !(sound == sound_);
    sound_ = std::move(sound);
    emit songChanged();
    if (changed)
        requestRender();
}

void BackingSession::setKeysPlay(KeysPlay play)
{
    const bool changed = play != keysPlay_;
    keysPlay_ = play;
    emit songChanged();
    if (!changed)
        return;
    // The play style is a stored preference as well as part of the song, and an editor copy must
    // not overwrite the player's.
    if (!isEditorCopy_)
        storeKeysPlay(defaults_, play);
    requestRender();
}

void BackingSession::setGuitarPlay(GuitarPlay play)
{
    const bool changed = play != guitarPlay_;
    guitarPlay_ = play;
    emit songChanged();
    if (!changed)
        return;
    if (!isEditorCopy_)
        storeGuitarPlay(defaults_, play);
    requestRender();
}

void BackingSession::setGuitarDrive(bool drive)
{
    const bool changed = drive != guitarDrive_;
    guitarDrive_ = drive;
    emit songChanged();
    if (!changed)
        return;
    writeSetting(storeGuitarDrive, drive);
    requestRender();
}

void BackingSession::setBassSnapshot(std::shared_ptr<const BassSnapshot> bass)
{
    // Compares pointers, not contents: an equal snapshot held in another object is rendered again.
    if (bass == bass_)
        return;
    bass_ = std::move(bass);
    requestRender();
}

void BackingSession::setShowBassNotes(bool shows)
{
    showBassNotes_ = shows;
    emit displayChanged();
    // Affects the display only, so no render is asked for.
    writeSetting(storeShowBassNotes, shows);
}

// Takes one of the settings' store functions and keeps the editor copy check in one place for the
// on/off settings.
void BackingSession::writeSetting(void (*store)(DefaultsStore&, bool), bool value)
{
    if (!isEditorCopy_)
        store(defaults_, value);
}

void BackingSession::setTrims(std::vector<double> trims)
{
    // Pads with 0 or drops extras, so that applyTrims() can index by any group.
    trims.resize(BackingRenderer::groupCount, 0.0);
    trims_ = std::move(trims);
    emit mixChanged();
    applyTrims();
}

void BackingSession::setMutedTracks(std::set<BackingRenderer::Group> groups)
{
    mutedTracks_ = std::move(groups);
    emit mixChanged();
    applyMutes();
}

void BackingSession::setBassMuted(bool muted)
{
    bassMuted_ = muted;
    emit mixChanged();
    if (player_)
        player_->setMuted(BackingRenderer::Group::bass, muted);
}

void BackingSession::setVolumeDB(double db)
{
    volumeDB_ = db;
    emit mixChanged();
    applyVolume();
    if (!isEditorCopy_)
        storeBackingVolume(defaults_, db);
}

void BackingSession::setShowsCarnet(bool shows)
{
    showsCarnet_ = shows;
    emit displayChanged();
}

void BackingSession::applyTrims()
{
    if (!player_)
        return;
    for (const auto group : BackingRenderer::allGroups)
        player_->setTrim(group, trims_[static_cast<std::size_t>(group)]);
}

// Converts decibels to linear gain: -20 dB gives 0.1, while 0 and +6 both give 1. NaN and
// infinities give silence, as they must not reach the player as a gain. volumeDB_ itself keeps the
// value it was given.
void BackingSession::applyVolume()
{
    // The knob's top is 0 dB: a louder value plays at the top.
    if (player_)
        player_->setMasterGain(std::isfinite(volumeDB_) ? std::pow(10.0, std::min(volumeDB_, 0.0) / 20)
                                                        : 0.0);
}

void BackingSession::applyMutes()
{
    if (!player_)
        return;
    using BackingRenderer::Group;
    // The bass is left out because it has its own flag, set by setBassMuted(); a bass entry in
    // mutedTracks_ does not reach the player.
    for (const auto group : {Group::drums, Group::keys, Group::guitar})
        player_->setMuted(group, mutedTracks_.contains(group));
}

// A setting that should change the rendered sound must be copied here, and its setter must ask for
// a render.
BackingRequest BackingSession::makeRequest() const
{
    BackingRequest request;
    request.chart = chart_;
    request.style = style_;
    request.tempo = tempo_;
    request.countIn = BackingArrangement::CountIn::hiHat;
    request.keys = keys_;
    request.bassMode = bassMode_;
    request.bassVersion = bassVersion_;
    request.customBass = customBass();
    request.bassScales = bassScales();
    request.brassScales = brassScales();
    request.guitarScales = guitarScales();
    request.guitarPlay = guitarPlay_;
    request.keysPlay = keysPlay_;
    request.guitarDrive = guitarDrive_;
    request.sound = sound_;
    request.key = songKeyOf(key_);
    request.bass = bass_;
    // Before the host first runs its rate is a guess; a start renders again when it differs.
    if (host_)
        request.sampleRate = host_->sampleRate();
    return request;
}

void BackingSession::setStatus(Status status, std::string failure)
{
    // A new failure text under the same status still counts as a change and is announced.
    if (status == status_ && failure == failure_)
        return;
    status_ = status;
    failure_ = std::move(failure);
    emit statusChanged();
}

} // namespace qv
