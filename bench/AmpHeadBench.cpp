// What a knob drag costs the amplifier head: each step writes the gain into the engine and
// redraws what the step changed, the gain knob and its LED strip over the faceplate (target:
// under 2 ms, the textures coming from their cached layers); and, for comparison, the whole
// head (faceplate, covering, nameplate, lights and the seven knobs). Drawn offscreen at a
// pixel ratio of 1 into an image the size of the head on the Amp page.
#include "BenchApplication.h"

#include "Amp/AmpHeadView.h"
#include "Amp/AmpKnobRow.h"
#include "Audio/AudioDeviceManager.h"
#include "Audio/AudioHostService.h"
#include "Audio/AudioSystem.h"
#include "Pedalboard/PedalboardEngine.h"
#include "QuorvalenDesign/ProKnob.h"

#include "QuorvalenPlatform/Defaults/DefaultsStore.h"

#include <QDir>
#include <QImage>
#include <QRegion>

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>

namespace {

class NoDevices final : public qv::AudioSystem {
public:
    std::optional<qv::AudioDeviceList> devices(qv::AudioBackend) override { return std::nullopt; }
};

// Each step redraws `region(head)` of the head in the skin of model `state.range(0)`.
void dragGain(benchmark::State& state, const std::function<QRegion(qv::AmpHeadView&)>& region)
{
    qv::bench::ensureApplication();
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
    head.render(&frame); // the first drawing lays the head out and fills the texture caches
    const QRegion changed = region(head);
    int step = 0;
    for (auto _ : state) {
        amp.gain = static_cast<float>(step++ % 100) / 100.0f;
        engine.setAmp(amp);
        head.render(&frame, changed.boundingRect().topLeft(), changed);
        benchmark::DoNotOptimize(frame.constBits());
    }
}

void BM_AmpHeadKnobDragStep(benchmark::State& state)
{
    dragGain(state, [](qv::AmpHeadView& head) {
        // The gain knob's group: the knob and the strip under it.
        const QWidget* group = head.knobs()->knob(qv::AmpKnobRow::gain)->parentWidget();
        return QRegion(QRect(group->mapTo(&head, QPoint()), group->size()));
    });
}

void BM_AmpHeadWholeRepaint(benchmark::State& state)
{
    dragGain(state, [](qv::AmpHeadView& head) { return QRegion(head.rect()); });
}

// Every skin: Thunder (hammered plate, leather) to Obsidian (sharded glass, carbon fibre).
BENCHMARK(BM_AmpHeadKnobDragStep)->DenseRange(0, 7)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AmpHeadWholeRepaint)->DenseRange(0, 7)->Unit(benchmark::kMicrosecond);

} // namespace
