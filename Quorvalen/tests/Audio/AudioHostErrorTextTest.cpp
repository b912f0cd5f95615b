#include "Audio/AudioHostErrorText.h"

#include <gtest/gtest.h>

#include <optional>
#include <utility>

namespace qv {
namespace {

// The alerts that say the audio could not start name the cause in the app's language; the
// driver's own English words stay out of them.
TEST(AudioHostErrorTextTest, TheCauseIsWordedInTheAppLanguage)
{
    const Localizer french({{"fr", Localizer::readTable(QStringLiteral(":/l10n/fr.json"))}}, {"fr"});
    const std::pair<AudioHostErrorCode, const char*> cases[] = {
        {AudioHostErrorCode::noDevice, "aucun périphérique audio n’est disponible"},
        {AudioHostErrorCode::deviceBusy, "le périphérique est occupé ou refuse de s’ouvrir"},
        {AudioHostErrorCode::startFailed, "le flux audio n’a pas démarré"},
        {AudioHostErrorCode::notAnswering, "le serveur audio ne répond pas"},
    };
    for (const auto& [code, told] : cases) {
        const AudioHostError error{code, "RtApiJack::probeDeviceOpen: the JACK server is not running."};
        EXPECT_EQ(localizedAudioHostError(error, french).toStdString(), told);
    }
    EXPECT_EQ(localizedAudioHostError(std::nullopt, french).toStdString(), "le flux audio n’a pas démarré");
}

} // namespace
} // namespace qv
