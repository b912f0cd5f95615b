#pragma once

#include "Backing/BackingSession.h"

#include "QuorvalenBacking/Session/BackingRender.h"
#include "QuorvalenBacking/Session/BackingRenderService.h"
#include "QuorvalenBacking/Session/BackingRequest.h"
#include "QuorvalenPlatform/Defaults/DefaultsStore.h"
#include "TestSupport/QtTestSupport.h"
#include "TestSupport/TemporaryFolder.h"

#include <QTest>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <mutex>

namespace qv::test {

// A session whose renders return at once and remember the sound they were asked for, so that
// a test sees what the next render of the song is made with.
class SoundSessionFixture : public ::testing::Test {
protected:
    struct Rendered {
        std::atomic<int> count = 0;
        std::mutex lock;
        BackingSound sound;
    };

    class RecordingWork : public BackingRenderWork {
    public:
        explicit RecordingWork(std::shared_ptr<Rendered> rendered) : rendered_(std::move(rendered)) {}
        std::variant<BackingRender, RenderError> render(const BackingRequest& request) override
        {
            {
                const std::lock_guard guard(rendered_->lock);
                rendered_->sound = request.sound;
            }
            ++rendered_->count;
            BackingRender render;
            render.request = request;
            render.barStarts = {0, 1};
            return render;
        }
        bool notesUnchanged(const BackingRequest&) override { return false; }

    private:
        std::shared_ptr<Rendered> rendered_;
    };

    // The sound of the next render after the present state, once it has been made.
    BackingSound nextRenderedSound()
    {
        const int before = rendered->count;
        for (int turn = 0; turn < patientMilliseconds / 10 && rendered->count == before; ++turn)
            QTest::qWait(10);
        EXPECT_GT(rendered->count, before) << "no render followed";
        const std::lock_guard guard(rendered->lock);
        return rendered->sound;
    }

    TemporaryFolder folder;
    DefaultsStore defaults{QString::fromStdString((folder / "defaults.json").string())};
    std::shared_ptr<Rendered> rendered = std::make_shared<Rendered>();
    BackingSession session{defaults, std::make_unique<RecordingWork>(rendered), nullptr,
                           BackingSession::Role::player};
};

// A chart of `bars` bars whose bar `at` opens a section with `settings`.
inline ChordChart chartWithSection(std::size_t bars, std::size_t at,
                                   const std::optional<SectionDrums>& settings, const char* name = "Chorus")
{
    ChordChart chart;
    chart.bars.resize(bars);
    for (ChartBar& bar : chart.bars)
        bar.chords = {{0, "C7"}};
    chart.bars[at].section = name;
    chart.bars[at].drums = settings;
    return chart;
}

inline SectionDrums sectionWithPart(SectionInstrument instrument, SectionPart part)
{
    SectionDrums settings;
    settings.setPart(part, instrument);
    return settings;
}

} // namespace qv::test
