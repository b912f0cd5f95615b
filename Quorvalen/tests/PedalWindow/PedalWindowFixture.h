#pragma once

#include "Pedalboard/PedalboardFixture.h"
#include "Presets/PresetFixture.h"

#include "PedalWindow/PedalWindowController.h"
#include "Presets/PresetServices.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>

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

    // Drags `item` by `grip` (its own coordinates) to `to` in `host`, through the pointer, in a
    // few movements.
    static void dragThrough(QWidget* item, QWidget* host, QPoint grip, QPoint to)
    {
        const QPoint travel = to - item->mapTo(host, grip);
        QTest::mousePress(item, Qt::LeftButton, {}, grip);
        for (int step = 1; step <= 4; ++step) {
            const QPoint along = grip + travel * step / 4;
            QMouseEvent move(QEvent::MouseMove, along, item->mapToGlobal(along), Qt::NoButton, Qt::LeftButton,
                             {});
            QApplication::sendEvent(item, &move);
        }
        QTest::mouseRelease(item, Qt::LeftButton, {}, grip + travel);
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
