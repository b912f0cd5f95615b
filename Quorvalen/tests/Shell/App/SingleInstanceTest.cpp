/*
 * Runs two instances, or an instance and a bare socket, in one process and checks what reaches the
 * listening side through its signal.
 */
#include "Shell/App/SingleInstance.h"

#include "TestSupport/QtTestSupport.h"

#include <QDataStream>
#include <QLocalSocket>
#include <QSignalSpy>
#include <QUuid>

#include <gtest/gtest.h>

namespace qv {
namespace {

TEST(SingleInstanceTest, SecondInstanceForwardsItsFilesToTheFirst)
{
    // A new identifier in each run keeps the case away from a running application and from
    // parallel tests.
    const QString name = QStringLiteral("qv-test-") + QUuid::createUuid().toString(QUuid::Id128);
    SingleInstance second(name);
    // Nobody listens under the name yet, so forwarding must report failure.
    EXPECT_FALSE(second.forwardToRunningInstance({QStringLiteral("a.quorvalen")}, 200));

    SingleInstance first(name);
    ASSERT_TRUE(first.listen());
    QSignalSpy received(&first, &SingleInstance::filesReceived);
    EXPECT_TRUE(
        second.forwardToRunningInstance({QStringLiteral("/tmp/song.quorvalen"), QStringLiteral("b.txt")}));
    ASSERT_TRUE(received.wait(test::patientMilliseconds));
    const QStringList paths = received.at(0).at(0).toStringList();
    ASSERT_EQ(paths.size(), 2);
    EXPECT_EQ(paths.at(0), QStringLiteral("/tmp/song.quorvalen"));
    // The relative name arrives as an absolute path, since it would mean nothing in another
    // working directory.
    EXPECT_TRUE(paths.at(1).endsWith(QStringLiteral("/b.txt")));
}

TEST(SingleInstanceTest, OversizedMessageIsRefusedBeforeItIsRead)
{
    const QString name = QStringLiteral("qv-test-") + QUuid::createUuid().toString(QUuid::Id128);
    SingleInstance first(name);
    ASSERT_TRUE(first.listen());
    QSignalSpy received(&first, &SingleInstance::filesReceived);
    QLocalSocket sender;
    sender.connectToServer(name);
    ASSERT_TRUE(sender.waitForConnected(test::patientMilliseconds));
    // Announces 512 MiB but sends only 68 bytes after it, the array's own length and its 64
    // characters. The connection must therefore be closed on the announced size alone.
    QDataStream(&sender) << quint32(512u * 1024u * 1024u) << QByteArray(64, 'x');
    sender.flush();
    QSignalSpy closed(&sender, &QLocalSocket::disconnected);
    EXPECT_TRUE(closed.wait(test::patientMilliseconds));
    EXPECT_TRUE(received.isEmpty());
}

} // namespace
} // namespace qv
