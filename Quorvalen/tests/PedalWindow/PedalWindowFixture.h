#pragma once

#include "Pedalboard/PedalboardFixture.h"
#include "Presets/PresetFixture.h"

#include "PedalWindow/PedalWindowController.h"
#include "Presets/PresetServices.h"

#include <string>
#include <vector>

namespace qv::test {

// The pedal window's services over the offline amplifier engine, with preset dialogs the test
// answers and a record of the plug-in editors asked for.
class PedalWindowFixture : public PedalboardFixture {
protected:
    // Every pedal starts switched off, so that the board holds only what a test puts on it.
    PedalWindowFixture() { engine.disableAllEffects(); }

    PedalWindowServices services()
    {
        PedalWindowServices result;
        result.engine = &engine;
        result.board = &presets.board;
        result.manager = &presets.manager;
        result.presets = &presets.boardPresets;
        result.transfer = &transfer;
        result.dialogs = &dialogs;
        result.defaults = &defaults;
        result.showPluginEditor = [this](const QUuid& id) { shownEditors.push_back(id); };
        result.closePluginEditor = [this](const QUuid& id) { closedEditors.push_back(id); };
        return result;
    }

    void putOnBoard(const std::vector<std::string>& ids)
    {
        for (const std::string& id : ids)
            presets.board.add(id);
    }

    PresetServices presets{defaults, engine};
    ScriptedDialogs dialogs;
    PedalBoardTransfer transfer{presets.boardPresets, dialogs};
    std::vector<QUuid> shownEditors, closedEditors;
};

} // namespace qv::test
