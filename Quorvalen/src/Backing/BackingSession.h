#pragma once

#include "QuorvalenBacking/Bass/BassMode.h"
#include "QuorvalenBacking/Bass/BassModeLine.h"
#include "QuorvalenBacking/Bass/CustomBassLine.h"
#include "QuorvalenBacking/Chart/ChordChart.h"
#include "QuorvalenBacking/Core/BackingStyle.h"
#include "QuorvalenBacking/Core/KeysPlay.h"
#include "QuorvalenBacking/Core/StemGroup.h"
#include "QuorvalenBacking/Guitar/GuitarPlay.h"
#include "QuorvalenBacking/Keys/KeysInstrument.h"
#include "QuorvalenBacking/Library/BackingSong.h"
#include "QuorvalenBacking/Percussion/BackingSound.h"
#include "QuorvalenBacking/Session/SessionPosition.h"
#include "QuorvalenModels/Score/KeySignature.h"
#include "QuorvalenModels/Storage/Uuid.h"

#include "Backing/BackingScaleRule.h"
#include "Backing/PlayerWait.h"

#include <QObject>
#include <QTimer>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace qv {

class AudioHost;
class BackingPlayer;
class BackingRenderWork;
class BackingSongLibrary;
class DefaultsStore;
struct BackingRender;
struct BassSnapshot;
struct BackingTemplate;
struct BackingRequest;
struct HeadRender;
struct RenderError;
struct SwapPoint;

// The backing song being played and everything the Backing tab and its windows share about
// it: the song's settings, the mix, the state of the pending render and of the transport.
// A change the sound depends on asks for a render; changes that come in a burst give one
// render, made by the render service away from the main thread. A render that is no longer
// what the session would ask for is dropped and the current state rendered instead, so the
// transport never waits for a render that will not come. Editor copies hold the same state
// but never render and never write the user's settings. [main thread]
class BackingSession : public QObject {
    Q_OBJECT

public:
    enum class Status { idle, preparing, ready, playing, failed };

    // Quiet time after a change before the render starts: a burst of edits renders once.
    static constexpr int renderDelayMs = 50;
    // Seconds ahead of the next bar start at which a new render takes over while playing.
    static constexpr double swapLeadSeconds = 0.15;
    // An edit while playing is first heard from the next boundary this far ahead, through a
    // head render swapped in this close to it.
    static constexpr double headLeadSeconds = 0.25;
    static constexpr double headSwapLeadSeconds = 0.02;
    // A full render takes over from a head no earlier than this after the head began.
    static constexpr double afterHeadSeconds = 0.03;

    // Beat positions of a render: the loop frame of every beat of every played bar, in
    // playing order, and the played bar each belongs to.
    struct BeatFrames {
        std::vector<std::int64_t> frames{};
        std::vector<std::int64_t> bars{};
        bool operator==(const BeatFrames&) const = default;
    };
    static BeatFrames beatBoundaryFrames(const BackingRender& render);

    // Whether the session is the one the app plays and remembers in the defaults, or a song
    // editor's private copy, which stores nothing of its own.
    enum class Role { player, editorCopy };

    // Without `work` the session holds and edits a song but renders nothing; without `host`
    // it renders but plays nothing.
    BackingSession(DefaultsStore& defaults, std::unique_ptr<BackingRenderWork> work, AudioHost* host,
                   Role role, QObject* parent = nullptr);
    ~BackingSession() override;

    // The session the application plays through; a silent one until one is set.
    static BackingSession& shared();
    // Makes `session` the shared one (none: back to the silent one); the caller keeps it.
    static void setShared(BackingSession* session);

    // Asked before every start: brings the audio host up; false when it cannot run.
    void setAudioStarter(std::function<bool()> start);

    // The chart as shown: the written chart moved by the transposition. Setting it is an edit
    // of the shown chart, which the written chart takes in its own spelling.
    const ChordChart& chart() const { return chart_; }
    void setChart(ChordChart chart);
    // The key as shown; the next render request carries it, no render of its own.
    const KeySignature& key() const { return key_; }
    void setKey(KeySignature key);
    // The chart and key as written, and the semitones (0…11) that show them higher.
    const ChordChart& writtenChart() const { return written_; }
    const KeySignature& writtenKey() const { return writtenKey_; }
    int transposition() const { return transposition_; }
    // Replaces the written side and shows it moved by `semitones` (brought into 0…11).
    void setWritten(ChordChart chart, KeySignature key, int semitones);
    // Shows the written chart moved by `semitones`, brought into 0…11.
    void setTransposition(int semitones);
    const BackingStyle& style() const { return style_; }
    void setStyle(BackingStyle style);
    double tempo() const { return tempo_; }
    // Brought into the playable range; a tempo that is not a number is ignored.
    void setTempo(double bpm);
    BackingResources::Keys keys() const { return keys_; }
    void setKeys(BackingResources::Keys keys);
    BassMode bassMode() const { return bassMode_; }
    void setBassMode(BassMode mode);
    std::int64_t bassVersion() const { return bassVersion_; }
    void setBassVersion(std::int64_t version);
    // The user's own bass line, a score of the shared bass-line store, played in custom mode.
    const std::optional<Uuid>& bassLineID() const { return bassLineID_; }
    void setBassLineID(std::optional<Uuid> id);
    // The line the request carries: in custom mode, the saved line score fitted to the
    // written chart (lines are written in the song's own key) and moved by the transposition
    // by the nearer interval; none when it is missing or cannot be played.
    std::optional<CustomBassLine> customBass() const;
    // Renders again in custom mode when the line may have changed (its library was listed
    // again) and the request now differs from the installed render's.
    void refreshCustomBassLine();
    const BackingSound& sound() const { return sound_; }
    void setSound(BackingSound sound);
    KeysPlay keysPlay() const { return keysPlay_; }
    void setKeysPlay(KeysPlay play);
    GuitarPlay guitarPlay() const { return guitarPlay_; }
    void setGuitarPlay(GuitarPlay play);
    bool guitarDrive() const { return guitarDrive_; }
    void setGuitarDrive(bool drive);
    bool showBassNotes() const { return showBassNotes_; }
    // Which scale the neck shows over each chord; in bass modes scale and line it also
    // chooses the notes of the bass. Remembered in the user's settings.
    const BackingScaleRule& scaleRule() const { return scaleRule_; }
    void setScaleRule(const BackingScaleRule& rule);
    // Per chord symbol of the shown chart, the pitch classes `rule` allows over it; a symbol
    // the rule finds no scale for has no entry.
    BassScales scaleMap(const BackingScaleRule& rule) const;
    // The maps the bass, brass and guitar parts keep to; none where no rule applies: the
    // bass in modes other than scale and line (and line with the chord rule), brass and
    // guitar while the song's sound names no rule for them.
    std::optional<BassScales> bassScales() const;
    std::optional<BassScales> brassScales() const;
    std::optional<BassScales> guitarScales() const;
    // Written on every call, changed or not.
    void setShowBassNotes(bool shows);

    // Mix: one trim in dB per group, the muted groups (only drums, keys and guitar are
    // muted from here; the bass follows `bassMuted`), the master volume in dB.
    const std::vector<double>& trims() const { return trims_; }
    void setTrims(std::vector<double> trims);
    const std::set<BackingRenderer::Group>& mutedTracks() const { return mutedTracks_; }
    void setMutedTracks(std::set<BackingRenderer::Group> groups);
    bool bassMuted() const { return bassMuted_; }
    void setBassMuted(bool muted);
    double volumeDB() const { return volumeDB_; }
    void setVolumeDB(double db);

    Status status() const { return status_; }
    // The localisation key of the message while `failed`.
    const std::string& failure() const { return failure_; }
    // The groups that cannot sound: those the installed render played without, or while
    // `failed` for want of sounds, the drums the song needs before anything plays.
    std::vector<BackingRenderer::Group> missingSounds() const;
    const std::vector<std::string>& unreadSymbols() const { return unreadSymbols_; }
    // The installed render, if any.
    const BackingRender* render() const;
    bool showsCarnet() const { return showsCarnet_; }
    void setShowsCarnet(bool shows);

    // Stops, then takes the song's chart, key and transposition, style, tempo (kept within
    // 40 to 300), keys, bass, sound and title; the song becomes the saved one, the cursor
    // goes back to the first bar, and a render follows.
    void loadSong(const BackingSong& song);
    // The same for a built-in template with the standard sound, its drum version and every
    // level trim at 0 dB, and no bass line of its own; the sound and trims it replaced can be
    // brought back for a few seconds. Nothing happens when its chart does not build.
    void loadTemplate(const BackingTemplate& backingTemplate);
    // Plays a chart (a score's) unsaved, in its key, keeping the other settings.
    void loadChart(ChordChart chart, std::string title, KeySignature key);

    // The song as a document: its title (every keystroke, no render), the stored song it
    // was loaded from or last saved as, and the song it would store now.
    const std::string& title() const { return title_; }
    void setTitle(std::string title);
    const std::optional<BackingSong>& saved() const { return saved_; }
    // The identity of the song held: the saved song's id, else one of its own that lasts
    // until the next load, so that a song never saved is still one song.
    const Uuid& songID() const { return songID_; }
    BackingSong makeSong(Timestamp now = std::chrono::system_clock::now()) const;
    // Nothing saved, or the song differs from the saved one.
    bool isModified() const;
    // A song was saved and the session differs from it.
    bool isModifiedSince() const { return saved_.has_value() && isModified(); }
    // Whether a load would drop edits: changes to the saved song, or, for a song never
    // saved (a template, a score's chart), changes made since it was loaded.
    bool hasUnsavedEdits() const;
    // Stores the song under its trimmed title (the untitled text when blank) and makes it
    // the saved one; none when the library failed, which then holds the error.
    std::optional<BackingSong> saveToLibrary(BackingSongLibrary& library);
    // Brings back the saved song, the library's copy when it has one, without stopping.
    void revertToSaved(const BackingSongLibrary& library);
    // The saved song renamed or linked elsewhere: taken when it is the same song.
    void adoptRenamedSong(const BackingSong& song);
    void linkSavedToScore(const BackingSong& song);

    // The recorded notes the bass line plays from; a new snapshot renders again.
    void setBassSnapshot(std::shared_ptr<const BassSnapshot> bass);

    // What a render of the present state depends on.
    BackingRequest makeRequest() const;
    // Renders the present state after a short quiet time; nothing for an editor copy or a
    // session without render work, nor before the song is wanted when renders wait for it.
    void requestRender();
    // Until the song is first shown or played, changes ask for no render: a backing nobody
    // has opened holds no instruments and no stems.
    void deferRendersUntilWanted();
    // The song is on screen: renders stop waiting, and the present state is rendered when
    // no render is installed.
    void wantRender();

    // Starts playing from the cursor bar with a count-in, at once when the installed render
    // is current, else as soon as a render of the present state is installed.
    void play();
    // Stops playing, or a start still waiting for its render: `playing` becomes `ready`, and
    // the cursor keeps the bar that was sounding.
    void stop();
    // A press of the play button or the play key: stops while playing, and cancels a start
    // still waiting for its render (a second press while the song is prepared), else plays.
    void playOrStop();
    // Whether a render asked for has not reached the session yet.
    bool isRendering() const { return renderBusy_; }
    // Does at once what waits for a player time that has come, rather than at the next look
    // the waits take at the player's clock.
    void followPlayer();

    // Played index of the bar the next start begins at.
    std::int64_t cursor() const { return cursor_; }
    // Moves the cursor (kept within the played bars) and, while playing, goes on from there.
    void seekToBar(std::int64_t bar);
    // Seconds from the song start of the cursor bar; 0 without a render.
    double cursorStartTime() const;
    // The chart bar of every played bar, in played order.
    std::vector<std::int64_t> playedBars() const;
    // Seconds into the loop that the listener hears now, output latency included; none
    // while stopped and during the count-in.
    std::optional<double> loopPosition() const;
    // The bar and beat heard now.
    std::optional<SessionPosition> position() const;
    // The beat (from 0) of the count-in heard now, in the metre of the first bar; none
    // once the song itself sounds, while stopped and after a start without count-in.
    std::optional<std::int64_t> countInBeat() const;

signals:
    void statusChanged();
    void songChanged();
    void mixChanged();
    void renderInstalled();
    void displayChanged();
    // The title or the saved song changed.
    void documentChanged();
    // The transposition moved to another value.
    void transpositionChanged();
    // The cursor moved (a seek, a stop, a load).
    void cursorChanged();
    void scaleRuleChanged();

private:
    struct HeadPoints;
    struct Transition;

    void startRender();
    // Renders unless the installed render was made for the request the session makes now.
    void renderIfRequestChanged();
    void renderFull(const BackingRequest& request, std::uint64_t job);
    // Exactly one of `render` and `error` is given.
    void finishRender(const BackingRequest& request, std::uint64_t job, BackingRender* render,
                      const RenderError* error);
    bool canPlayHead(const BackingRequest& request) const;
    // Places the head at the next beat, or at the next bar start when not `atBeats`.
    void chooseHead(const BackingRequest& request, std::uint64_t job, bool atBeats);
    void requestHead(const BackingRequest& request, std::uint64_t job,
                     std::shared_ptr<const HeadPoints> points, int retries);
    void swapInHead(const BackingRequest& request, std::uint64_t job,
                    const std::shared_ptr<const HeadPoints>& points, const SwapPoint& at, int retries,
                    HeadRender* head);
    // Whether a result of job `job` for `request` is still wanted; a stale one starts the
    // render of the present state, so that nothing waits for a render that will not come.
    bool isWanted(const BackingRequest& request, std::uint64_t job);
    void installRender(BackingRender render);
    bool swapIntoLoop(BackingRender& render);
    void loadRender(BackingRender render);
    void completeTransition();
    std::optional<BackingRender> settleTransition();
    void afterInstall();
    void failRender(const RenderError& error);
    void startPlayback(bool countIn, double at, double lead);
    void clampCursor();
    // Player time heard now; none while the player is stopped.
    std::optional<std::int64_t> playerTime() const;
    std::int64_t afterHeadFrames() const;
    void setStatus(Status status, std::string failure = {});
    void applyTrims();
    void applyMutes();
    void applyVolume();
    void writeSetting(void (*store)(DefaultsStore&, bool), bool value);
    // Shows the written side moved by the transposition.
    void showWritten();
    void setCursor(std::int64_t cursor);
    // The song right after a load, against which a song never saved counts its edits; a
    // song never saved gets an identity of its own.
    void markLoaded();

    DefaultsStore& defaults_;
    const bool isEditorCopy_;
    // The render service, the installed render and the running job.
    struct Rendering;
    std::unique_ptr<Rendering> rendering_;
    std::unique_ptr<BackingPlayer> player_;
    AudioHost* host_ = nullptr;

    ChordChart chart_{};
    KeySignature key_{-1, false};
    ChordChart written_{};
    KeySignature writtenKey_{-1, false};
    int transposition_ = 0;
    // Set while the shown side is rebuilt from the written one.
    bool syncing_ = false;
    std::optional<BackingSong> saved_{};
    std::optional<BackingSong> loaded_{};
    Uuid songID_ = Uuid::random();
    Timestamp created_ = std::chrono::system_clock::now();
    BackingStyle style_ = BackingStyle::blues();
    double tempo_ = BackingStyle::blues().nativeTempo;
    BackingResources::Keys keys_ = BackingResources::Keys::piano;
    BassMode bassMode_ = BassMode::style;
    std::int64_t bassVersion_ = 0;
    std::optional<Uuid> bassLineID_{};
    BackingSound sound_{};
    KeysPlay keysPlay_ = KeysPlay::chords;
    GuitarPlay guitarPlay_ = GuitarPlay::open;
    bool guitarDrive_ = false;
    bool showBassNotes_ = false;
    BackingScaleRule scaleRule_{};

    std::vector<double> trims_ = std::vector<double>(BackingRenderer::groupCount, 0.0);
    std::set<BackingRenderer::Group> mutedTracks_{};
    bool bassMuted_ = true;
    double volumeDB_ = 0;

    Status status_ = Status::idle;
    std::string failure_{};
    std::vector<BackingRenderer::Group> failedSounds_{};
    std::vector<std::string> unreadSymbols_{};
    bool showsCarnet_ = false;

    QTimer renderDelay_{};
    bool playWhenReady_ = false;
    std::function<bool()> startAudio_{};
    std::int64_t cursor_ = 0;
    std::string title_{};
    std::shared_ptr<const BassSnapshot> bass_{};

    // Render jobs: each request counts one; the results of an older one are dropped.
    std::uint64_t jobCount_ = 0;
    bool renderBusy_ = false;
    bool rendersDeferred_ = false;
    // A render being swapped into the running loop, and the newest one waiting behind it.
    std::unique_ptr<Transition> transition_;
    std::unique_ptr<BackingRender> queued_;
    // Player time at which the last head render sounds, and the beats it was placed among.
    std::optional<std::int64_t> headStart_{};
    std::optional<std::vector<std::int64_t>> beatBoundaries_{};
    // Completes a swap or installs a head's timing once it sounds; a new swap replaces it.
    PlayerWait swapWait_;
    // Holds a full render back until a head has begun to sound.
    PlayerWait headWait_;
};

} // namespace qv
