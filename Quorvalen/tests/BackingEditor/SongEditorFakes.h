/*
 * Gives the editor tests a blank song whose chart is read from text, a renderer that works without
 * audio, and a question answered by a flag.
 */
#pragma once

#include "BackingEditor/SongEditorController.h"
#include "QuorvalenBacking/Editing/SongKeys.h"

#include "QuorvalenBacking/Session/BackingRenderService.h"

#include "TestSupport/ChartFixtures.h"

namespace qv::test {

inline BackingSong songWithChart(const char* title, const std::string& text)
{
    // The time is fixed, so that no test depends on the clock.
    BackingSong song = makeBlankSong(Timestamp{std::chrono::seconds(1'700'000'000)});
    song.title = title;
    song.chart = chartOf(text);
    return song;
}

// Renders every request at once as four two-second bars, so that a session without audio
// can be started.
class QuickRenderWork : public BackingRenderWork {
public:
    std::variant<BackingRender, RenderError> render(const BackingRequest& request) override
    {
        BackingRender render;
        render.request = request;
        // The lengths are the same whatever chart or tempo the request has.
        render.loopSeconds = 8;
        render.barStarts = {0, 2, 4, 6};
        render.barSources = {0, 1, 2, 3};
        return render;
    }
    bool notesUnchanged(const BackingRequest&) override { return false; }
};

struct FakeQuestions : SongEditorQuestions {
    bool answer = false;
    int asked = 0;
    bool replaceSessionEdits() override
    {
        // Counted before answering, so a refusal counts too.
        ++asked;
        return answer;
    }
};

} // namespace qv::test
