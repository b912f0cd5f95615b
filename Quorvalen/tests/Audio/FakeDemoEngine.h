/*
 * Stands in for the amplifier engine in the demo tests, recording what it is asked to play and
 * announcing each change through the signals of the real interface.
 */
#pragma once

#include "Audio/DemoEngine.h"

namespace qv::test {

// An amplifier engine that plays demos only while it runs.
class FakeDemoEngine final : public DemoEngine {
public:
    bool isPowered() const override { return running; }
    bool isDemoPlaying() const override { return playing; }
    std::optional<std::string> currentDemoName() const override { return name; }
    void playDemo(SampleBufferPtr buffer, const std::string& demoName, bool loop) override
    {
        // A refused call emits nothing and leaves the last buffer as it was. Stereo loops are
        // refused too.
        if (!running || !buffer || buffer->channelCount() != 1)
            return;
        lastBuffer = buffer;
        looping = loop;
        publish(true, demoName);
    }
    void stopDemo() override { publish(false, std::nullopt); }

    void setRunning(bool isRunning)
    {
        running = isRunning;
        emit poweredChanged(running);
    }

    void publish(bool isPlaying, std::optional<std::string> demoName)
    {
        // The playing signal goes out before the name is stored, so a direct listener still reads
        // the old name there.
        playing = isPlaying;
        emit isDemoPlayingChanged(playing);
        name = std::move(demoName);
        emit currentDemoNameChanged();
    }

    bool running = true;
    bool playing = false;
    bool looping = false;
    std::optional<std::string> name;
    SampleBufferPtr lastBuffer;
};

} // namespace qv::test
