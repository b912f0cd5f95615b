/*
 * Builds the token in one fixed spelling, because tokens are compared as plain strings.
 */
#include "Pedalboard/LoadedPlugin.h"

#include "QuorvalenAudio/Pedalboard/PedalChain.h"

namespace qv {

std::string LoadedPlugin::token() const
{
    return std::string(PedalChain::pluginPrefix) + id.toString(QUuid::WithoutBraces).toUpper().toStdString();
}

} // namespace qv
