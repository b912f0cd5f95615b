#include "Shell/App/SingleInstance.h"

#include <QSignalSpy>
#include <QUuid>

#include <gtest/gtest.h>

namespace qv {
namespace {

TEST(SingleInstanceTest, SecondInstanceForwardsItsFilesToTheFirst)
{
    const QString name = QStringLiteral("qv-test-") + QUuid::createUuid().toString(QUuid::Id128);
    SingleInstance second(name);
    EXPECT_FALSE(second.forwardToRunningInstance({QStringLiteral("a.quorvalen")}, 200));

    SingleInstance first(name);
    ASSERT_TRUE(first.listen());
    QSignalSpy received(&first, &SingleInstance::filesReceived);
    EXPECT_TRUE(
        second.forwardToRunningInstance({QStringLiteral("/tmp/song.quorvalen"), QStringLiteral("b.txt")}));
    ASSERT_TRUE(received.wait(2000));
    const QStringList paths = received.at(0).at(0).toStringList();
    ASSERT_EQ(paths.size(), 2);
    EXPECT_EQ(paths.at(0), QStringLiteral("/tmp/song.quorvalen"));
    EXPECT_TRUE(paths.at(1).endsWith(QStringLiteral("/b.txt")));
}

} // namespace
} // namespace qv
