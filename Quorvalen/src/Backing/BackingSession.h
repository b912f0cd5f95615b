#pragma once

#include "QuorvalenBacking/Arrangement/BackingStyle.h"
#include "QuorvalenBacking/Chart/ChordChart.h"
#include "QuorvalenBacking/Render/StemGroup.h"
#include "QuorvalenBacking/Arrangement/KeysPlay.h"
#include "QuorvalenBacking/Bass/BassMode.h"
#include "QuorvalenBacking/Guitar/GuitarPlay.h"
#include "QuorvalenBacking/Keys/KeysInstrument.h"
#include "QuorvalenBacking/Render/BackingSound.h"
#include "QuorvalenModels/Score/KeySignature.h"

#include <QObject>
#include <QTimer>

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace qv {

class AudioHost;
class BackingPlayer;
class BackingRenderWork;
class DefaultsStore;
struct BackingRender;
struct BackingRequest;
struct RenderError;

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

    // Without `work` the session holds and edits a song but renders nothing; without `host`
    // it renders but plays nothing.
    BackingSession(DefaultsStore& defaults, std::unique_ptr<BackingRenderWork> work, AudioHost* host,
                   bool isEditorCopy, QObject* parent = nullptr);
    ~BackingSession() override;

    static BackingSession& shared();

    bool isEditorCopy() const { return isEditorCopy_; }

    const ChordChart& chart() const { return chart_; }
    void setChart(ChordChart chart);
    // The key as shown; the next render request carries it, no render of its own.
    const KeySignature& key() const { return key_; }
    void setKey(KeySignature key);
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
    const BackingSound& sound() const { return sound_; }
    void setSound(BackingSound sound);
    KeysPlay keysPlay() const { return keysPlay_; }
    void setKeysPlay(KeysPlay play);
    GuitarPlay guitarPlay() const { return guitarPlay_; }
    void setGuitarPlay(GuitarPlay play);
    bool guitarDrive() const { return guitarDrive_; }
    void setGuitarDrive(bool drive);
    bool showBassNotes() const { return showBassNotes_; }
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
    const std::vector<std::string>& unreadSymbols() const { return unreadSymbols_; }
    // The installed render, if any.
    const BackingRender* render() const;
    bool showsCarnet() const { return showsCarnet_; }
    void setShowsCarnet(bool shows);

    // What a render of the present state depends on.
    BackingRequest makeRequest() const;
    // Renders the present state after a short quiet time; nothing for an editor copy or a
    // session without render work.
    void requestRender();

    // Starts playing as soon as a render of the present state is installed.
    void play();
    // Stops playing, or a start still waiting for its render: `playing` becomes `ready`.
    void stop();

signals:
    void statusChanged();
    void songChanged();
    void mixChanged();
    void renderInstalled();
    void displayChanged();

private:
    void startRender();
    // Exactly one of `render` and `error` is given.
    void finishRender(const BackingRequest& request, BackingRender* render, const RenderError* error);
    void install(BackingRender&& render);
    void startPlaying();
    void setStatus(Status status, std::string failure = {});
    void applyTrims();
    void applyMutes();
    void writeSetting(void (*store)(DefaultsStore&, bool), bool value);

    DefaultsStore& defaults_;
    const bool isEditorCopy_;
    // The render service, the installed render and the running job.
    struct Rendering;
    std::unique_ptr<Rendering> rendering_;
    std::unique_ptr<BackingPlayer> player_;

    ChordChart chart_{};
    KeySignature key_{-1, false};
    BackingStyle style_ = BackingStyle::blues();
    double tempo_ = BackingStyle::blues().nativeTempo;
    BackingResources::Keys keys_ = BackingResources::Keys::piano;
    BassMode bassMode_ = BassMode::style;
    std::int64_t bassVersion_ = 0;
    BackingSound sound_{};
    KeysPlay keysPlay_ = KeysPlay::chords;
    GuitarPlay guitarPlay_ = GuitarPlay::open;
    bool guitarDrive_ = false;
    bool showBassNotes_ = false;

    std::vector<double> trims_ = std::vector<double>(BackingRenderer::groupCount, 0.0);
    std::set<BackingRenderer::Group> mutedTracks_{};
    bool bassMuted_ = true;
    double volumeDB_ = 0;

    Status status_ = Status::idle;
    std::string failure_{};
    std::vector<std::string> unreadSymbols_{};
    bool showsCarnet_ = true;

    QTimer renderDelay_{};
    bool playWhenReady_ = false;
};

} // namespace qv
