#include "Audio/AlsaErrorLog.h"

#include <alsa/asoundlib.h>

#include <QLoggingCategory>
#include <QStringList>

#include <gtest/gtest.h>

namespace qv {
namespace {

QStringList logged;

void keepMessage(QtMsgType, const QMessageLogContext& context, const QString& message)
{
    if (QLatin1String(context.category) == QLatin1String("quorvalen.alsa"))
        logged << message;
}

// Opening a device that does not exist makes the library report an error, as a
// machine without a sound card does on every poll.
void openMissingDevice()
{
    snd_pcm_t* pcm = nullptr;
    ASSERT_LT(snd_pcm_open(&pcm, "qv-no-such-device", SND_PCM_STREAM_PLAYBACK, 0), 0);
}

TEST(AlsaErrorLogTest, LibraryErrorsGoToTheLogAndAreQuietByDefault)
{
    routeAlsaErrorsToLog();
    logged.clear();
    const QtMessageHandler previous = qInstallMessageHandler(&keepMessage);

    testing::internal::CaptureStderr();
    openMissingDevice();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_TRUE(logged.isEmpty());

    QLoggingCategory::setFilterRules(QStringLiteral("quorvalen.alsa.debug=true"));
    testing::internal::CaptureStderr();
    openMissingDevice();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    QLoggingCategory::setFilterRules(QString());
    qInstallMessageHandler(previous);
    ASSERT_EQ(logged.size(), 1);
    EXPECT_TRUE(logged.front().contains(QLatin1String("qv-no-such-device"))) << logged.front().toStdString();
}

} // namespace
} // namespace qv
