/*
 * Adds a sample player to the shared host on construction, removes it on destruction and switches
 * its running flag in between.
 */
#include "Audio/HostPlayerClient.h"

#include "Audio/AudioHostService.h"

namespace qv {

HostPlayerClient::HostPlayerClient(AudioHostService& service, int voiceCount, float gain)
    : service_(service), player_(std::make_shared<SamplePlayer>(voiceCount)),
      handle_(service_.host().addClient(player_, true, gain))
{
}

HostPlayerClient::~HostPlayerClient()
{
    service_.host().removeClient(handle_);
}

bool HostPlayerClient::ensureRunning()
{
    const bool started = service_.ensureStarted();
    service_.host().setClientRunning(handle_, true);
    return started;
}

void HostPlayerClient::pause()
{
    // Only this client stops; the host keeps running for the others that sound through it.
    service_.host().setClientRunning(handle_, false);
}

bool HostPlayerClient::isRunning() const
{
    return service_.host().isRunning() && service_.host().isClientRunning(handle_);
}

} // namespace qv
