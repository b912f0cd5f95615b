#include "JackServer.h"

#include "QuorvalenPlatform/Audio/AudioBackend.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <spawn.h>
#include <sys/wait.h>
#include <system_error>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace qv::test {

namespace {

// Starts `arguments` as a process of its own, its output written to `output`: the process,
// or the error posix_spawn gave.
int spawnWritingTo(std::vector<std::string> arguments, const std::string& output, pid_t& process)
{
    std::vector<char*> argv;
    for (auto& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    const int spawned = posix_spawn(&process, argv.front(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return spawned;
}

} // namespace

JackServer::JackServer()
    : name_("quorvalen-test-" + std::to_string(::getpid())),
      logPath_((std::filesystem::temp_directory_path() / (name_ + ".log")).string())
{
}

JackServer::~JackServer()
{
    stop();
    std::error_code ignored;
    std::filesystem::remove(logPath_, ignored);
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
    failure_.clear();
    const auto jackd = executable();
    if (jackd.empty())
        return fail("jackd is not installed");
    ::setenv("JACK_DEFAULT_SERVER", name_.c_str(), 1);
    ::setenv("JACK_NO_START_SERVER", "1", 1);
    ::setenv("JACK_NO_AUDIO_RESERVATION", "1", 1);
    const int spawned = spawnWritingTo({jackd, "--no-realtime", "-n", name_, "-d", "dummy", "-r",
                                        std::to_string(sampleRate), "-p", std::to_string(periodFrames)},
                                       logPath_, process_);
    if (spawned != 0) {
        process_ = -1;
        return fail("jackd could not be started (error " + std::to_string(spawned) + ")");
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
            return fail(WIFEXITED(status) ? "jackd ended with status " + std::to_string(WEXITSTATUS(status))
                                          : "jackd ended by signal " + std::to_string(WTERMSIG(status)));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    // A client of another process tells a server that does not answer from one this
    // process can no longer reach.
    return fail("jackd ran but no client of this process reached it within 30 s; " + outsideClient());
}

std::string JackServer::outsideClient() const
{
    const std::string lister = "/usr/bin/jack_lsp";
    if (::access(lister.c_str(), X_OK) != 0)
        return "jack_lsp is not installed to ask from another process";
    pid_t client = -1;
    const int spawned = spawnWritingTo({lister, "-s", name_}, "/dev/null", client);
    if (spawned != 0)
        return "jack_lsp could not be started";
    for (int attempt = 0; attempt < 100; ++attempt) {
        int status = 0;
        if (::waitpid(client, &status, WNOHANG) == client)
            return WIFEXITED(status) && WEXITSTATUS(status) == 0
                       ? "jack_lsp, another process, reached it"
                       : "jack_lsp, another process, did not reach it";
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    ::kill(client, SIGKILL);
    ::waitpid(client, nullptr, 0);
    return "jack_lsp, another process, hung for 10 s";
}

bool JackServer::fail(std::string why)
{
    // The end of what jackd wrote is what tells a refused name from a stuck start.
    std::ifstream log(logPath_);
    std::string written{std::istreambuf_iterator<char>(log), std::istreambuf_iterator<char>()};
    constexpr std::size_t tail = 1500;
    if (written.size() > tail)
        written.erase(0, written.size() - tail);
    failure_ = "jackd -d dummy did not start: " + std::move(why) + "; it wrote:\n" + written;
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
