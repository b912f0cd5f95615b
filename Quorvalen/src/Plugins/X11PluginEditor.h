#pragma once

#include "QuorvalenPlatform/Plugins/PluginUi.h"

#include <QTimer>
#include <QUuid>
#include <QWidget>

#include <map>
#include <memory>

namespace qv {

class PedalboardEngine;

// A plug-in's own X11 editor embedded in a native window of ours. What the editor writes goes to the
// engine by the plug-in's identifier; the editor is told of value changes and given idle time thirty
// times a second. [main thread]
class X11PluginEditor : public QWidget {
    Q_OBJECT

public:
    // Null when the plug-in has no X11 editor, the platform is not X11, or the editor cannot start.
    static std::unique_ptr<X11PluginEditor> make(PedalboardEngine& engine, const QUuid& plugin);

    QSize sizeHint() const override;

private:
    X11PluginEditor(PedalboardEngine& engine, const QUuid& plugin);
    void tick();

    PedalboardEngine& engine_;
    QUuid plugin_;
    std::unique_ptr<PluginUi> ui_;
    std::map<std::uint32_t, float> shown_;
    QTimer timer_;
};

} // namespace qv
