/*
 * Checks how the export question is worded for one song or several, and which answer each of its
 * buttons leaves behind. The tests work directly on the message box inside the choice, and look up
 * the expected labels by localization key, so they don't depend on the language in use.
 */
#include "BackingLibrary/BackingExportChoice.h"

#include "Shell/Localization/Localizer.h"

#include "QuorvalenBacking/Library/BackingSong.h"

#include <QAbstractButton>

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qv {
namespace {

// Only the titles are filled in; the other fields keep their defaults.
std::vector<BackingSong> songsTitled(const std::vector<std::string>& titles)
{
    std::vector<BackingSong> songs(titles.size());
    for (std::size_t i = 0; i < titles.size(); ++i)
        songs[i].title = titles[i];
    return songs;
}

// The question names what is exported: one song by its title under the one-song title, several
// by their number in both the window's title and the box.
TEST(BackingExportChoiceTest, TheQuestionNamesTheOneSongOrCountsTheSongs)
{
    // The 3 must match the number of titles in the second case below.
    const QString many = localizedFormat("backing.file.export.titleMany", {std::int64_t{3}});
    const struct {
        std::vector<std::string> titles;
        QString title;
        QString message;
    } cases[] = {
        {{"Road Song"}, localized("backing.file.export.title"), QStringLiteral("Road Song")},
        {{"One", "Two", "Three"}, many, QString()},
    };
    for (const auto& c : cases) {
        BackingExportChoice choice(nullptr, songsTitled(c.titles));
        EXPECT_EQ(choice.box().windowTitle(), c.title) << c.titles.size();
        EXPECT_EQ(choice.box().text(), c.title) << c.titles.size();
        // Empty for several songs, as no single title could stand for them.
        EXPECT_EQ(choice.box().informativeText(), c.message) << c.titles.size();
    }
}

TEST(BackingExportChoiceTest, EachButtonAnswersItsForm)
{
    const struct {
        const char* button;
        std::optional<songexport::Format> answer;
    } cases[] = {
        {"backing.file.export.quorvalen", songexport::Format::document},
        {"backing.file.export.text", songexport::Format::text},
        {"scores.cancel", std::nullopt},
    };
    for (const auto& c : cases) {
        // A new choice for each case, so an earlier click can't supply the answer.
        BackingExportChoice choice(nullptr, songsTitled({"Road Song"}));
        // Buttons are found by their visible text, so each key in the table has to give a label
        // used in the box.
        for (QAbstractButton* button : choice.box().buttons())
            if (button->text() == localized(c.button))
                button->click();
        EXPECT_EQ(choice.answer(), c.answer) << c.button;
    }
}

} // namespace
} // namespace qv
