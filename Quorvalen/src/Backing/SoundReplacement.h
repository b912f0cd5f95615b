#pragma once

#include "QuorvalenBacking/Percussion/BackingSound.h"

#include <QObject>
#include <QTimer>

#include <optional>
#include <vector>

namespace qv {

class BackingSession;

// What a template load replaced in a session: the sound and the level trims in force before,
// kept for 8 seconds so that the user can bring them back. One keeper per session, made on
// first use. [main thread]
class SoundReplacement : public QObject {
    Q_OBJECT
public:
    static constexpr int keptMs = 8000;

    explicit SoundReplacement(BackingSession& session);
    static SoundReplacement& of(BackingSession& session);

    // After a template replaced the sound and the trims: keeps what was there before, unless it
    // was the standard sound (whatever its drum play) with every trim at 0 dB. Starts a fresh
    // 8 seconds either way, cancelling the previous ones.
    void record(const BackingSound& previousSound, const std::vector<double>& previousTrims);
    // Puts the kept sound back with the drum play now in force, and the kept trims; nothing
    // when nothing is kept.
    void restore();
    // Forgets what is kept (a song was loaded).
    void drop();

    const std::optional<BackingSound>& sound() const { return sound_; }
    const std::optional<std::vector<double>>& trims() const { return trims_; }
    bool isExpiring() const { return expiry_.isActive(); }
    int expiryMs() const { return expiry_.interval(); }

signals:
    void changed();

private:
    BackingSession& session_;
    std::optional<BackingSound> sound_;
    std::optional<std::vector<double>> trims_;
    QTimer expiry_;
};

} // namespace qv
