// What a knob drag costs the amplifier head: each step writes the gain into the engine and
// redraws the whole head (faceplate, covering, nameplate, lights and the seven knobs). The
// textures come from their cached layers, so a step should stay well under 2 ms. Drawn
// offscreen at a pixel ratio of 1 into an image the size of the head on the Amp page.
#include "Amp/AmpHeadView.h"
#include "Audio/AudioDeviceManager.h"
#include "Audio/AudioHostService.h"
#include "Audio/AudioSystem.h"
#include "Pedalboard/PedalboardEngine.h"

#include "QuorvalenPlatform/Defaults/DefaultsStore.h"

#include <QApplication>
#include <QDir>
#include <QImage>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

class NoDevices final : public qv::AudioSystem {
public:
    std::optional<qv::AudioDeviceList> devices(qv::AudioBackend) override { return std::nullopt; }
};

QApplication& application()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "quorvalen_bench";
    static char* argv[] = {name, nullptr};
    static QApplication app(argc, argv);
    return app;
}

void BM_AmpHeadKnobDragRepaint(benchmark::State& state)
{
    application();
    qv::DefaultsStore defaults(QDir::temp().filePath(QStringLiteral("quorvalen-bench-defaults.json")));
    qv::AudioDeviceManager devices(defaults, std::make_unique<NoDevices>());
    qv::AudioHostService host(devices);
    qv::PedalboardEngine engine({host, devices, defaults});
    qv::PedalboardEngine::AmpSettings amp = engine.amp();
    amp.model = static_cast<qv::AmpModel>(state.range(0));
    engine.setAmp(amp);

    qv::AmpHeadView head(engine);
    head.resize(900, 312);
    QImage frame(head.size(), QImage::Format_ARGB32_Premultiplied);
    head.render(&frame); // the first drawing fills the texture caches
    int step = 0;
    for (auto _ : state) {
        amp.gain = static_cast<float>(step++ % 100) / 100.0f;
        engine.setAmp(amp);
        head.render(&frame);
        benchmark::DoNotOptimize(frame.constBits());
    }
}
// Every skin: Thunder (hammered plate, leather) to Obsidian (sharded glass, carbon fibre).
BENCHMARK(BM_AmpHeadKnobDragRepaint)->DenseRange(0, 7)->Unit(benchmark::kMicrosecond);

} // namespace
