#include "JackServer.h"

#include "QuorvalenPlatform/Audio/AudioBackend.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace qv::test {

JackServer::JackServer() : name_("quorvalen-test-" + std::to_string(::getpid())) {}

JackServer::~JackServer()
{
    stop();
}

std::string JackServer::executable()
{
    for (const char* folder : {"/usr/bin", "/usr/local/bin"}) {
        const auto path = std::filesystem::path(folder) / "jackd";
        if (::access(path.c_str(), X_OK) == 0)
            return path.string();
    }
    return {};
}

bool JackServer::start(int sampleRate, int periodFrames)
{
    const auto jackd = executable();
    if (jackd.empty())
        return false;
    ::setenv("JACK_DEFAULT_SERVER", name_.c_str(), 1);
    ::setenv("JACK_NO_START_SERVER", "1", 1);
    ::setenv("JACK_NO_AUDIO_RESERVATION", "1", 1);
    std::vector<std::string> arguments{jackd, "--no-realtime",
                                       "-n",  name_,
                                       "-d",  "dummy",
                                       "-r",  std::to_string(sampleRate),
                                       "-p",  std::to_string(periodFrames)};
    std::vector<char*> argv;
    for (auto& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const int spawned = posix_spawn(&process_, jackd.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        process_ = -1;
        return false;
    }
    // Only a bound for a server that never comes up: on a loaded machine a dummy server
    // can take many seconds to answer, and the wait ends as soon as it does.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < deadline) {
        if (const auto listed = probeAudioDevices(AudioBackend::jack); listed && !listed->devices.empty())
            return true;
        int status = 0;
        if (::waitpid(process_, &status, WNOHANG) == process_) {
            process_ = -1;
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
}

void JackServer::suspend()
{
    if (process_ > 0)
        ::kill(process_, SIGSTOP);
}

void JackServer::resume()
{
    if (process_ > 0)
        ::kill(process_, SIGCONT);
}

void JackServer::stop()
{
    if (process_ <= 0)
        return;
    resume(); // a suspended server would not act on the request to end
    ::kill(process_, SIGTERM);
    // A server killed before it has ended leaves its files behind, and the next one of the
    // same name would not start: give it time to end on its own, even on a loaded machine.
    for (int attempt = 0; attempt < 200; ++attempt) {
        int status = 0;
        if (::waitpid(process_, &status, WNOHANG) == process_) {
            process_ = -1;
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    ::kill(process_, SIGKILL);
    ::waitpid(process_, nullptr, 0);
    process_ = -1;
}

} // namespace qv::test
