#include "ForwardFromElsewhere.h"

#include "App/ForwardingAlert.h"
#include "App/InstanceGuardAlert.h"
#include "Shell/Localization/LocalizedNames.h"
#include "Shell/Localization/Localizer.h"

#include "TestSupport/QtTestSupport.h"
#include "TestSupport/TemporaryFolder.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <future>
#include <memory>
#include <sys/resource.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include <csignal>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>

namespace qv {
namespace {

QString uniqueName()
{
    return QStringLiteral("qv-test-") + QUuid::createUuid().toString(QUuid::Id128);
}

using Forwarding = SingleInstance::Forwarding;

// Short limits, so that the tests wait little on a real socket.
constexpr SingleInstanceLimits quickLimits{300, 8, 100, 5};

std::unique_ptr<QLocalSocket> connectedClient(const QString& name)
{
    auto socket = std::make_unique<QLocalSocket>();
    socket->connectToServer(name);
    return socket->waitForConnected(1000) ? std::move(socket) : nullptr;
}

TEST(SingleInstanceTest, SecondInstanceForwardsItsFilesToTheFirst)
{
    const QString name = uniqueName();
    EXPECT_EQ(SingleInstance(name).forwardToRunningInstance({QStringLiteral("a.quorvalen")}, 200),
              Forwarding::noInstance);

    SingleInstance first(name);
    ASSERT_TRUE(first.listen());
    QSignalSpy received(&first, &SingleInstance::filesReceived);
    EXPECT_EQ(
        test::forwardFromElsewhere(name, {QStringLiteral("/tmp/song.quorvalen"), QStringLiteral("b.txt")}),
        Forwarding::delivered);
    ASSERT_EQ(received.size(), 1) << "received before the acknowledgement";
    const QStringList paths = received.at(0).at(0).toStringList();
    ASSERT_EQ(paths.size(), 2);
    EXPECT_EQ(paths.at(0), QStringLiteral("/tmp/song.quorvalen"));
    EXPECT_TRUE(paths.at(1).endsWith(QStringLiteral("/b.txt")));
}

// The socket lives in the user's own runtime folder, where another user cannot reach or
// replace it; a folder others may enter, or none, falls back to a folder of the user's own in
// the temporary folder, made for the user alone, and refused when it is not the user's alone.
TEST(SingleInstanceTest, TheSocketLivesInAFolderOfTheUsersAlone)
{
    test::TemporaryFolder root;
    const auto runtime = QString::fromStdString((root / "runtime").string());
    QDir().mkpath(runtime);
    QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const std::filesystem::path fallbackFolder = root / "fallback";
    const QString fallback = QString::fromStdString(fallbackFolder.string()) + "/com.quorvalen.Quorvalen";
    const auto nameIn = [&](const QString& folder) {
        return SingleInstance::placeIn(folder, fallbackFolder).name;
    };
    EXPECT_EQ(nameIn(runtime), runtime + "/com.quorvalen.Quorvalen");
    EXPECT_FALSE(std::filesystem::exists(fallbackFolder)) << "made only when needed";
    EXPECT_EQ(nameIn(QString()), fallback);
    EXPECT_EQ(std::filesystem::status(fallbackFolder).permissions(), std::filesystem::perms::owner_all);
    EXPECT_EQ(nameIn(runtime + "/missing"), fallback);
    EXPECT_EQ(nameIn(QStringLiteral("relative")), fallback);
    QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                       | QFileDevice::ReadOther | QFileDevice::ExeOther);
    EXPECT_EQ(nameIn(runtime), fallback);

    // A fallback folder others may enter is refused, and named, rather than used or changed.
    std::filesystem::permissions(fallbackFolder, std::filesystem::perms::others_all,
                                 std::filesystem::perm_options::add);
    const SingleInstance::Place refused = SingleInstance::placeIn(QString(), fallbackFolder);
    EXPECT_TRUE(refused.name.isEmpty());
    EXPECT_EQ(refused.refusedFolder, QString::fromStdString(fallbackFolder.string()));
    EXPECT_EQ(refused.refusal, PrivateFolder::Refusal::openToOthers);

    QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const QString name = nameIn(runtime);
    SingleInstance first(name);
    ASSERT_TRUE(first.listen());
    EXPECT_TRUE(QFileInfo::exists(name));
    QSignalSpy received(&first, &SingleInstance::filesReceived);
    EXPECT_EQ(test::forwardFromElsewhere(name, {QStringLiteral("/tmp/song.quorvalen")}),
              Forwarding::delivered);
    EXPECT_EQ(received.size(), 1);
}

// Another user of the machine: a process forked from the test that runs as "nobody". Only root
// (as in the test container) can start one.
constexpr uid_t otherUser = 65534;

bool canBeAnotherUser()
{
    return ::geteuid() == 0;
}

// A folder every user may make sockets in.
std::filesystem::path sharedFolder(const test::TemporaryFolder& root)
{
    std::filesystem::permissions(root.path(), std::filesystem::perms::all);
    std::filesystem::create_directory(root / "shared");
    std::filesystem::permissions(root / "shared", std::filesystem::perms::all);
    return root / "shared";
}

// Listens as the other user on `path` and writes to `report` a "C" for each connection it
// accepts, then every byte it receives. The parent kills it when done.
pid_t listenAsAnotherUser(const std::filesystem::path& path, int ready, int report)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    const pid_t child = ::fork();
    if (child != 0)
        return child;
    // Only calls that are safe after fork() in a process with threads.
    if (::setgid(otherUser) != 0 || ::setuid(otherUser) != 0)
        ::_exit(1);
    const int server = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (server < 0 || ::bind(server, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0
        || ::listen(server, 4) != 0)
        ::_exit(1);
    ::write(ready, "R", 1);
    for (;;) {
        const int connection = ::accept(server, nullptr, nullptr);
        if (connection < 0)
            ::_exit(1);
        ::write(report, "C", 1);
        char bytes[256];
        for (ssize_t got; (got = ::read(connection, bytes, sizeof bytes)) > 0;)
            ::write(report, bytes, static_cast<std::size_t>(got));
        ::close(connection);
    }
}

// What the other user's listener was told ("C" per connection, then the bytes received) by
// the time it received a probe of ours, made last: it takes connections in the order they came.
QByteArray toldBeforeProbe(const std::filesystem::path& path, int report)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    const int probe = ::socket(AF_UNIX, SOCK_STREAM, 0);
    QByteArray told;
    if (probe < 0 || ::connect(probe, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0
        || ::write(probe, "P", 1) != 1)
        return "probe failed";
    pollfd waiting{report, POLLIN, 0};
    while (!told.endsWith('P') && ::poll(&waiting, 1, test::patientMilliseconds) == 1) {
        char bytes[256];
        const ssize_t got = ::read(report, bytes, sizeof bytes);
        if (got <= 0)
            break;
        told.append(bytes, got);
    }
    ::close(probe);
    return told;
}

// The paths of the files this user opens go to no other user: a socket another user made is not
// even connected to, and one that passes for this user's (its file made over to the user) but
// is listened on by another is left as soon as the kernel names its listener.
// A fallback folder of another user is not this user's to remove: the warning says that the
// app runs on without handing files over, where a folder of their own that others may open
// is theirs to remove.
TEST(SingleInstanceTest, TheWarningSaysWhatTheUserCanDoWithTheRefusedFolder)
{
    using InstanceGuardAlert::Reason;
    test::TemporaryFolder root;
    const std::filesystem::path fallbackFolder = root / "fallback";
    if (canBeAnotherUser()) {
        ASSERT_TRUE(std::filesystem::create_directory(fallbackFolder));
        std::filesystem::permissions(fallbackFolder, std::filesystem::perms::owner_all);
        ASSERT_EQ(::chown(fallbackFolder.c_str(), otherUser, otherUser), 0);
        EXPECT_EQ(SingleInstance::placeIn(QString(), fallbackFolder).refusal,
                  PrivateFolder::Refusal::othersOwnIt);
    }
    EXPECT_EQ(InstanceGuardAlert::reasonFor(PrivateFolder::Refusal::othersOwnIt),
              Reason::folderOfAnotherUser);
    EXPECT_EQ(InstanceGuardAlert::reasonFor(PrivateFolder::Refusal::openToOthers),
              Reason::folderOpenToOthers);
    EXPECT_EQ(InstanceGuardAlert::reasonFor(PrivateFolder::Refusal::notAFolder), Reason::folderUnusable);
    const QString path = QStringLiteral("/tmp/quorvalen-1000");
    struct Language {
        const char* code;
        const char* remove;
        const char* runsOnItsOwn;
    };
    for (const Language& language : {Language{"en", "Remove the folder", "runs on its own"},
                                     Language{"fr", "Supprimez ce dossier", "fonctionne seul"}}) {
        const Localizer localizer(
            {{language.code, Localizer::readTable(QStringLiteral(":/l10n/%1.json").arg(language.code))}},
            {language.code});
        const auto told = [&](Reason reason) { return InstanceGuardAlert::detail(reason, path, localizer); };
        for (const Reason reason : {Reason::folderOfAnotherUser, Reason::folderUnusable}) {
            EXPECT_TRUE(told(reason).contains(path)) << language.code;
            EXPECT_FALSE(told(reason).contains(QString::fromUtf8(language.remove))) << language.code;
            EXPECT_TRUE(told(reason).contains(QString::fromUtf8(language.runsOnItsOwn))) << language.code;
        }
        EXPECT_TRUE(told(Reason::folderOpenToOthers).contains(QString::fromUtf8(language.remove)))
            << language.code;
    }
}

TEST(SingleInstanceTest, APeerOfAnotherUserNeverReceivesThePaths)
{
    if (!canBeAnotherUser())
        GTEST_SKIP() << "a process of another user needs root to start";
    test::TemporaryFolder root;
    const std::filesystem::path socket = sharedFolder(root) / "instance";
    for (const bool madeOverToUs : {false, true}) {
        int ready[2], report[2];
        ASSERT_EQ(::pipe(ready), 0);
        ASSERT_EQ(::pipe(report), 0);
        const pid_t child = listenAsAnotherUser(socket, ready[1], report[1]);
        ASSERT_GT(child, 0);
        ::close(report[1]);
        char byte = 0;
        ASSERT_EQ(::read(ready[0], &byte, 1), 1) << "the other user's listener did not start";
        if (madeOverToUs) {
            ASSERT_EQ(::chown(socket.c_str(), ::geteuid(), ::getegid()), 0);
        }
        EXPECT_EQ(SingleInstance(QString::fromStdString(socket.string()))
                      .forwardToRunningInstance({QStringLiteral("/home/me/private.quorvalen")}, 1000),
                  Forwarding::foreign)
            << madeOverToUs;
        const QByteArray told = toldBeforeProbe(socket, report[0]);
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        EXPECT_FALSE(told.contains("private")) << madeOverToUs;
        EXPECT_EQ(told, madeOverToUs ? QByteArray("CCP") : QByteArray("CP")) << madeOverToUs;
        ::close(ready[0]);
        ::close(ready[1]);
        ::close(report[0]);
        std::filesystem::remove(socket);
    }
}

// A connection from another user's process (the socket's rights opened by mistake) is closed
// unread: nothing it sends is taken as files to open.
TEST(SingleInstanceTest, AConnectionFromAnotherUserIsClosedUnread)
{
    if (!canBeAnotherUser())
        GTEST_SKIP() << "a process of another user needs root to start";
    test::TemporaryFolder root;
    const QString name = QString::fromStdString((sharedFolder(root) / "instance").string());
    SingleInstance first(name);
    ASSERT_TRUE(first.listen());
    QFile::setPermissions(name, QFileDevice::Permissions(0x7777));
    QSignalSpy received(&first, &SingleInstance::filesReceived);
    QByteArray paths, message;
    QDataStream pathsWriter(&paths, QIODevice::WriteOnly);
    pathsWriter << QStringList{QStringLiteral("/tmp/planted.quorvalen")};
    QDataStream messageWriter(&message, QIODevice::WriteOnly);
    messageWriter << paths;
    int answer[2];
    ASSERT_EQ(::pipe(answer), 0);
    const QByteArray path = QFile::encodeName(name);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.constData(), sizeof address.sun_path - 1);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Sends the message as the other user and reports what came back, then ends.
        if (::setgid(otherUser) != 0 || ::setuid(otherUser) != 0)
            ::_exit(1);
        const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
        if (socket < 0 || ::connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
            ::_exit(2);
        ::write(socket, message.constData(), static_cast<std::size_t>(message.size()));
        char bytes[16];
        for (ssize_t got; (got = ::read(socket, bytes, sizeof bytes)) > 0;)
            ::write(answer[1], bytes, static_cast<std::size_t>(got));
        ::_exit(0);
    }
    ::close(answer[1]);
    int status = -1;
    const bool ended = QTest::qWaitFor([&] { return ::waitpid(child, &status, WNOHANG) == child; },
                                       test::patientMilliseconds);
    if (!ended) {
        ::kill(child, SIGKILL);
        ::waitpid(child, &status, 0);
    }
    EXPECT_TRUE(ended) << "the connection was left open";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the other user could not connect";
    char byte = 0;
    EXPECT_EQ(::read(answer[0], &byte, 1), 0) << "the other user's message was acknowledged";
    ::close(answer[0]);
    QCoreApplication::processEvents();
    EXPECT_TRUE(received.isEmpty());
}

TEST(SingleInstanceTest, OversizedMessageIsRefusedBeforeItIsRead)
{
    const QString name = uniqueName();
    SingleInstance first(name);
    ASSERT_TRUE(first.listen());
    QSignalSpy received(&first, &SingleInstance::filesReceived);
    QLocalSocket sender;
    sender.connectToServer(name);
    ASSERT_TRUE(sender.waitForConnected(test::patientMilliseconds));
    QDataStream(&sender) << quint32(512u * 1024u * 1024u) << QByteArray(64, 'x');
    sender.flush();
    QSignalSpy closed(&sender, &QLocalSocket::disconnected);
    EXPECT_TRUE(closed.wait(test::patientMilliseconds));
    EXPECT_TRUE(received.isEmpty());
}

// A message of the right size whose list lies about what it holds: a count of paths or a
// path length far beyond its bytes (once enough to make the instance reserve a hundred
// gigabytes), or a path longer than any the system takes. Nothing is reserved for it,
// nothing delivered and nothing acknowledged; an honest message gets through afterwards.
TEST(SingleInstanceTest, AListLyingAboutItsSizeIsRefusedBeforeAnythingIsReserved)
{
    const QString name = uniqueName();
    SingleInstance first(name);
    ASSERT_TRUE(first.listen());
    QSignalSpy received(&first, &SingleInstance::filesReceived);
    const auto message = [](const auto&... parts) {
        QByteArray bytes;
        QDataStream writer(&bytes, QIODevice::WriteOnly);
        (writer << ... << parts);
        return bytes;
    };
    const QByteArray countClaim = message(quint32(4'294'967'280u), quint32(0));
    const QByteArray lengthClaim = message(quint32(1), quint32(0x7FFFFFF0u), quint32(0));
    const QByteArray longPath = message(QStringList{QString(5000, QLatin1Char('a'))});
    const struct {
        const char* what;
        QByteArray message;
    } lies[] = {{"count", countClaim}, {"length", lengthClaim}, {"long path", longPath}};
    for (const auto& lie : lies) {
        QLocalSocket sender;
        sender.connectToServer(name);
        ASSERT_TRUE(sender.waitForConnected(test::patientMilliseconds)) << lie.what;
        QSignalSpy closed(&sender, &QLocalSocket::disconnected);
        QDataStream framing(&sender);
        framing << lie.message;
        sender.flush();
        EXPECT_TRUE(closed.wait(test::patientMilliseconds)) << lie.what;
        EXPECT_TRUE(sender.readAll().isEmpty()) << lie.what << ": acknowledged";
    }
    EXPECT_TRUE(received.isEmpty());
    EXPECT_EQ(test::forwardFromElsewhere(name, {QStringLiteral("/tmp/honest.quorvalen")}),
              Forwarding::delivered);
    EXPECT_EQ(received.size(), 1);
}

// The launch that handed the files over is answered before they are looked at: however
// long the first instance takes over them, the second never decides it did not answer.
TEST(SingleInstanceTest, TheSecondLaunchIsAnsweredBeforeTheFilesAreOpened)
{
    const QString name = uniqueName();
    SingleInstance first(name);
    ASSERT_TRUE(first.listen());
    std::atomic<bool> answered = false;
    QObject::connect(&first, &SingleInstance::filesReceived, &first, [&answered] {
        // Busy with the files, without turning the event loop, until the sender has its answer.
        for (int i = 0; i < 1000 && !answered; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    });
    auto result = std::async(std::launch::async, [&] {
        const Forwarding forwarding =
            SingleInstance(name).forwardToRunningInstance({QStringLiteral("/tmp/big.quorvalen")}, 1000);
        answered = true;
        return forwarding;
    });
    while (result.wait_for(std::chrono::milliseconds(5)) != std::future_status::ready)
        QCoreApplication::processEvents();
    EXPECT_EQ(result.get(), Forwarding::delivered);
}

// A flood of clients that connect and never finish (or stop half-way) cannot hold the
// instance: at most the limit stay open, each only until its time is up, and a real
// forward gets through afterwards.
TEST(SingleInstanceTest, IdleAndHalfSentConnectionsAreCappedAndTimedOut)
{
    const QString name = uniqueName();
    SingleInstance first(name, quickLimits);
    ASSERT_TRUE(first.listen());
    QSignalSpy received(&first, &SingleInstance::filesReceived);
    std::vector<std::unique_ptr<QLocalSocket>> clients;
    for (int i = 0; i < 60; ++i) {
        auto client = connectedClient(name);
        ASSERT_NE(client, nullptr) << i;
        if (i % 2 == 1) // half a message: the length, then too few bytes
            QDataStream(client.get()) << quint32(100) << quint32(7);
        client->flush();
        clients.push_back(std::move(client));
        QCoreApplication::processEvents();
        EXPECT_LE(first.connectionCount(), quickLimits.maximumConnections);
    }
    EXPECT_TRUE(QTest::qWaitFor([&] { return first.connectionCount() == 0; }, 5000));
    const auto allClosed = [&] {
        return std::none_of(clients.begin(), clients.end(), [](const auto& client) {
            return client->state() == QLocalSocket::ConnectedState;
        });
    };
    EXPECT_TRUE(QTest::qWaitFor(allClosed, 5000));
    EXPECT_TRUE(received.isEmpty());

    EXPECT_EQ(test::forwardFromElsewhere(name, {QStringLiteral("/tmp/after.quorvalen")}),
              Forwarding::delivered);
    ASSERT_EQ(received.size(), 1);
    EXPECT_EQ(received.at(0).at(0).toStringList(), QStringList{QStringLiteral("/tmp/after.quorvalen")});
}

TEST(SingleInstanceTest, AMessageKeepsABoundedListWithoutRepeats)
{
    const QString name = uniqueName();
    SingleInstance first(name, quickLimits);
    ASSERT_TRUE(first.listen());
    QSignalSpy received(&first, &SingleInstance::filesReceived);
    QStringList paths;
    for (int i = 0; i < 200; ++i)
        paths << QStringLiteral("/tmp/%1.quorvalen").arg(i % 3);
    ASSERT_EQ(test::forwardFromElsewhere(name, paths), Forwarding::delivered);
    ASSERT_EQ(received.size(), 1);
    EXPECT_EQ(received.at(0).at(0).toStringList(),
              (QStringList{QStringLiteral("/tmp/0.quorvalen"), QStringLiteral("/tmp/1.quorvalen"),
                           QStringLiteral("/tmp/2.quorvalen")}));
}

// A launch whose files the running instance cannot take (its connections are all held
// by a flood) learns so instead of believing them delivered; an instance that stays
// silent is no delivery either.
TEST(SingleInstanceTest, FilesNotTakenUnderAFloodAreNotCountedAsDelivered)
{
    const QString name = uniqueName();
    SingleInstance first(name, {30000, 4, 100, 5});
    ASSERT_TRUE(first.listen());
    QSignalSpy received(&first, &SingleInstance::filesReceived);
    std::vector<std::unique_ptr<QLocalSocket>> flood;
    for (int i = 0; i < 4; ++i)
        flood.push_back(connectedClient(name));
    EXPECT_TRUE(QTest::qWaitFor([&] { return first.connectionCount() == 4; }, test::patientMilliseconds));
    EXPECT_EQ(test::forwardFromElsewhere(name, {QStringLiteral("/tmp/flooded.quorvalen")}),
              Forwarding::notDelivered);
    EXPECT_TRUE(received.isEmpty());

    flood.clear();
    EXPECT_TRUE(QTest::qWaitFor([&] { return first.connectionCount() == 0; }, test::patientMilliseconds));
    EXPECT_EQ(test::forwardFromElsewhere(name, {QStringLiteral("/tmp/later.quorvalen")}),
              Forwarding::delivered);

    // Listening, but its thread never turns: the paths are not taken.
    EXPECT_EQ(SingleInstance(name).forwardToRunningInstance({QStringLiteral("/tmp/stuck.quorvalen")}, 300),
              Forwarding::notDelivered);
}

TEST(ForwardingAlertTest, NamesAFewFilesAndCountsTheRest)
{
    QStringList paths;
    for (int i = 0; i < 12; ++i)
        paths << QStringLiteral("/music/%1.quorvalen").arg(i);
    const QStringList lines = ForwardingAlert::detail(paths).split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 7);
    EXPECT_EQ(lines.front(), QString::fromStdString(localizedCount("app.forward.failed.files", 12)));
    EXPECT_EQ(lines.at(1), paths.front());
    EXPECT_EQ(lines.back(), QString::fromStdString(localizedCount("scores.open.missingMore", 7)));
    EXPECT_EQ(ForwardingAlert::detail({}), localized("app.forward.failed.none"));
    const std::unique_ptr<QMessageBox> box(ForwardingAlert::make(paths.first(1)));
    EXPECT_EQ(box->informativeText().split(QLatin1Char('\n')).at(1), paths.front());
}

// Qt closes a local server, and removes its socket, when accepting fails for want of
// file descriptors; the instance must listen again once descriptors are free, or the
// next launch would run as a second instance.
TEST(SingleInstanceTest, ListensAgainAfterRunningOutOfDescriptors)
{
    const QString name = uniqueName();
    SingleInstance first(name, quickLimits);
    ASSERT_TRUE(first.listen());

    // Made, and its type seen, while descriptors are free: a sanitizer checking a
    // member call on a type it has not seen yet needs descriptors of its own.
    QLocalSocket client;
    client.setServerName(name);

    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &saved), 0);
    const auto open = static_cast<rlim_t>(QDir(QStringLiteral("/proc/self/fd")).count());
    rlimit low = saved;
    low.rlim_cur = std::min(saved.rlim_cur, open + 16);
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &low), 0);
    std::vector<int> fillers;
    for (int fd = ::dup(STDERR_FILENO); fd >= 0 && fillers.size() < 64; fd = ::dup(STDERR_FILENO))
        fillers.push_back(fd);
    if (fillers.empty()) {
        ::setrlimit(RLIMIT_NOFILE, &saved);
        FAIL() << "no descriptor could be taken";
    }
    ::close(fillers.back()); // one descriptor left: the client takes it, the server gets none
    fillers.pop_back();
    client.connectToServer();
    const bool closed = QTest::qWaitFor([&] { return !first.isListening(); }, 3000);
    for (int fd : fillers)
        ::close(fd);
    ::setrlimit(RLIMIT_NOFILE, &saved);
    ASSERT_TRUE(closed) << "the server did not run out of descriptors";

    EXPECT_TRUE(QTest::qWaitFor([&] { return first.isListening(); }, 5000));
    QSignalSpy received(&first, &SingleInstance::filesReceived);
    EXPECT_EQ(test::forwardFromElsewhere(name, {QStringLiteral("/tmp/back.quorvalen")}),
              Forwarding::delivered);
    EXPECT_EQ(received.size(), 1);
}

} // namespace
} // namespace qv
