#pragma once

#include <string>
#include <sys/types.h>

namespace qv::test {

// A private JACK server with the dummy driver (no sound hardware, no real-time
// priority), started for one test and stopped with it. Clients of this process reach it
// through JACK_DEFAULT_SERVER.
class JackServer {
public:
    JackServer();
    ~JackServer();
    JackServer(const JackServer&) = delete;
    JackServer& operator=(const JackServer&) = delete;

    // The path of jackd, or empty when it is not installed.
    static std::string executable();

    // Starts the server and waits until it accepts clients; false when it does not, and
    // then failure() says why.
    bool start(int sampleRate, int periodFrames);
    // Why the last start failed: whether jackd ended or ran without answering, with the
    // end of what it wrote.
    const std::string& failure() const { return failure_; }
    const std::string& name() const { return name_; }
    // Freezes the server as a hung one would be (SIGSTOP), and lets it go on (SIGCONT).
    void suspend();
    void resume();
    // Ends the server, as a user stopping it would; start brings it back under its name.
    void stop();

private:
    bool fail(std::string why);
    // Whether a client started as a process of its own reaches the server, in words.
    std::string outsideClient() const;

    std::string name_;
    std::string logPath_;
    std::string failure_;
    pid_t process_ = -1;
};

} // namespace qv::test
