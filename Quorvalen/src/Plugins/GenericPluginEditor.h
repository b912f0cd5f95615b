#pragma once

#include "QuorvalenPlatform/Plugins/PluginInstance.h"

#include <QUuid>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

namespace qv {

class PedalboardEngine;

// The editor of a plug-in without a window of its own: one row per control input, a slider for a
// range, a check box for a toggle, a menu for an enumeration. Values are read and written through the
// engine by the plug-in's identifier, so an editor outliving its plug-in changes nothing.
// [main thread]
class GenericPluginEditor : public QWidget {
    Q_OBJECT

public:
    GenericPluginEditor(PedalboardEngine& engine, const QUuid& plugin, QWidget* parent = nullptr);

    // Slider positions of a control: 1000 steps over the range, one per integer value, logarithmic
    // when the port says so.
    static int steps(const PluginControlPort& port);
    static float valueAt(const PluginControlPort& port, int position);
    static int positionOf(const PluginControlPort& port, float value);

private:
    QWidget* makeControl(const PluginControlPort& port);
    void write(const std::string& symbol, float value);
    std::optional<float> read(const std::string& symbol) const;

    PedalboardEngine& engine_;
    QUuid plugin_;
};

} // namespace qv
