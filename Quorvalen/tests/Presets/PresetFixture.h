/*
 * Builds the preset services over a store in a temporary folder and answers their dialogs from a
 * script, so preset tests run without a user. The store feeds the board, both feed the manager,
 * and all three feed the board presets. A test queues its answers first, drives the services, then
 * reads the recorded texts. Calling relaunch() replaces the services but keeps the engine, the
 * dialogs and the folder.
 */
#pragma once

#include "Presets/OfflinePresetEngine.h"
#include "Presets/PedalBoard.h"
#include "Presets/PedalBoardPresets.h"
#include "Presets/PresetDialogs.h"
#include "Presets/PresetManager.h"

#include "QuorvalenPlatform/Defaults/DefaultsStore.h"

#include <TestSupport/TemporaryFolder.h>

#include <deque>
#include <memory>
#include <string>

namespace qv::test {

// Answers the preset dialogs from queues the test fills, and records every notice.
class ScriptedDialogs : public PresetDialogs {
public:
    void showNotice(const QString& title, const QString& message) override
    {
        notices.push_back(title + " / " + message);
    }
    ConflictChoice askConflict(const QString& storedName) override
    {
        conflicts.push_back(storedName);
        return take(conflictAnswers, ConflictChoice::cancel);
    }
    std::optional<QString> promptForName(const QString&, const QString& initial) override
    {
        prompts.push_back(initial);
        return take(nameAnswers, std::optional<QString>());
    }
    bool confirmDestructive(const QString& message, const QString&) override
    {
        confirmations.push_back(message);
        return take(confirmAnswers, false);
    }
    QStringList chooseFilesToOpen(const QString&) override { return take(openAnswers, QStringList()); }
    std::optional<QString> chooseSaveLocation(const QString& proposedName) override
    {
        proposedNames.push_back(proposedName);
        return take(saveAnswers, std::optional<QString>());
    }

    std::deque<ConflictChoice> conflictAnswers;
    std::deque<std::optional<QString>> nameAnswers;
    std::deque<bool> confirmAnswers;
    std::deque<QStringList> openAnswers;
    std::deque<std::optional<QString>> saveAnswers;
    QStringList notices, conflicts, prompts, confirmations, proposedNames;

private:
    // Answers leave from the front, so a test lists them in the order the questions come. An empty
    // queue gives the fallback, which the callers choose as a refusal: cancel, no name, false or
    // an empty list.
    template <typename T> static T take(std::deque<T>& answers, T fallback)
    {
        if (answers.empty())
            return fallback;
        T answer = answers.front();
        answers.pop_front();
        return answer;
    }
};

// A defaults store in a temporary folder with the preset services over an offline engine; the
// services are remade on demand, as at the next launch.
class PresetTest : public TemporaryFolderTest {
protected:
    PresetTest() { relaunch(); }

    void relaunch()
    {
        // Dependents go first: the board presets were built from the manager and the board, and
        // the manager from the board, so the reverse order would leave them referring to destroyed
        // objects.
        boardPresets.reset();
        manager.reset();
        board.reset();
        defaults =
            std::make_unique<DefaultsStore>(QString::fromStdString((folder / "defaults.json").string()));
        board = std::make_unique<PedalBoard>(*defaults);
        manager = std::make_unique<PresetManager>(*defaults, engine, *board);
        boardPresets = std::make_unique<PedalBoardPresets>(*defaults, *manager, *board, forms);
    }

    // Forms and engine are declared before the services that use them, so they are constructed
    // earlier and destroyed later.
    PresetNameForms forms{"My board", "%@ copy"};
    OfflinePresetEngine engine;
    std::unique_ptr<DefaultsStore> defaults;
    std::unique_ptr<PedalBoard> board;
    std::unique_ptr<PresetManager> manager;
    std::unique_ptr<PedalBoardPresets> boardPresets;
    ScriptedDialogs dialogs;
};

} // namespace qv::test
