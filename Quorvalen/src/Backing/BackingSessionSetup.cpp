/*
 * Builds the application's session and wires it to the audio host and the bass samples. Both are
 * captured by reference, so they have to outlive the callbacks that use them.
 */
#include "Backing/BackingSessionSetup.h"

#include "Audio/AudioHostService.h"
#include "Audio/BassSampleLibrary.h"
#include "Backing/BackingSession.h"
#include "Backing/BassSnapshotTaking.h"

#include "QuorvalenBacking/Samples/BackingResources.h"
#include "QuorvalenBacking/Session/SampledRenderWork.h"

namespace qv {

std::unique_ptr<BackingSession> makeApplicationBackingSession(DefaultsStore& defaults, AudioHostService& host,
                                                              BassSampleLibrary& bassSamples)
{
    auto session = std::make_unique<BackingSession>(
        defaults, std::make_unique<SampledRenderWork>(BackingResources::folder()), &host.host(),
        BackingSession::Role::player);
    // The instruments load and the song renders when the backing is first opened or played,
    // not at start.
    session->deferRendersUntilWanted();
    session->setAudioStarter([&host] { return host.ensureStarted(); });
    BackingSession* target = session.get();
    const auto takeSnapshot = [target, &bassSamples] {
        if (auto snapshot = takeBassSnapshot(bassSamples))
            target->setBassSnapshot(std::move(snapshot));
    };
    // With the session as context object, Qt drops this connection when the session is destroyed,
    // so the raw pointer is not used after that.
    QObject::connect(&bassSamples, &BassSampleLibrary::loadedChanged, target, takeSnapshot);
    // Samples that finished loading before the connection was made send no further signal, so they
    // are picked up here.
    takeSnapshot();
    return session;
}

} // namespace qv
