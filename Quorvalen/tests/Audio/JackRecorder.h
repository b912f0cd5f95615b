/*
 * Records the audio another JACK client sends, so that a test can inspect it. JACK's own thread
 * appends to a buffer of fixed size and then publishes the new count, which is the one thing the
 * two threads synchronise on.
 */
#pragma once

#include <jack/jack.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <vector>

namespace qv::test {

// A JACK client of the test's own that records what reaches its one input port.
class JackRecorder {
public:
    explicit JackRecorder(const char* name, std::size_t capacity = 48000 * 10) : samples_(capacity)
    {
        // With JackNoStartServer the open fails when no server runs, instead of starting one;
        // isOpen() then tells the test.
        client_ = jack_client_open(name, JackNoStartServer, nullptr);
        if (!client_)
            return;
        port_ = jack_port_register(client_, "in", JACK_DEFAULT_AUDIO_TYPE, JackPortIsInput, 0);
        // JACK takes a process callback only while the client is inactive, so this must come
        // before jack_activate.
        jack_set_process_callback(client_, &JackRecorder::process, this);
        jack_activate(client_);
    }
    ~JackRecorder()
    {
        if (client_)
            jack_client_close(client_);
    }

    bool isOpen() const { return client_ && port_; }

    // Connects the first output port of the named client to the recorder.
    bool connectFrom(const char* clientName)
    {
        const std::string pattern = std::string(clientName) + ":.*";
        const char** outputs =
            jack_get_ports(client_, pattern.c_str(), JACK_DEFAULT_AUDIO_TYPE, JackPortIsOutput);
        if (!outputs)
            return false;
        const bool connected = jack_connect(client_, outputs[0], jack_port_name(port_)) == 0;
        jack_free(outputs);
        return connected;
    }

    // The recording so far.
    std::vector<float> recording() const
    {
        return {samples_.begin(), samples_.begin() + static_cast<std::ptrdiff_t>(count_.load())};
    }

private:
    static int process(jack_nframes_t frames, void* argument)
    {
        auto* self = static_cast<JackRecorder*>(argument);
        const auto* in = static_cast<const float*>(jack_port_get_buffer(self->port_, frames));
        // This thread alone writes the count, so a relaxed load is enough.
        const std::size_t at = self->count_.load(std::memory_order_relaxed);
        // Once the buffer is full, room is 0 and later audio is dropped, so the callback never
        // allocates.
        const std::size_t room = std::min<std::size_t>(frames, self->samples_.size() - at);
        std::copy(in, in + room, self->samples_.begin() + static_cast<std::ptrdiff_t>(at));
        // The release store follows the copy, so a reader that sees the new count also sees its
        // samples.
        self->count_.store(at + room, std::memory_order_release);
        return 0;
    }

    std::vector<float> samples_;
    std::atomic<std::size_t> count_{0};
    jack_client_t* client_ = nullptr;
    jack_port_t* port_ = nullptr;
};

} // namespace qv::test
