#pragma once

#include "Amp/AmpPageServices.h"

#include <QWidget>

namespace qv {

class AmpDockPanel;

// The pedal dock and the plug-in dock under the amplifier. Their expansion is kept in
// the defaults store; each is detached while its window is on screen, and its window
// button opens or closes that window. Captions count the pedals switched on and the
// plug-ins loaded (bypassed ones too). [main thread]
class AmpDocks : public QWidget {
    Q_OBJECT

public:
    static constexpr const char* pedalExpandedKey = "Quorvalen.amp.pedalDock.expanded";
    static constexpr const char* pluginExpandedKey = "Quorvalen.amp.pluginDock.expanded";
    static constexpr const char* pedalWindow = "pedalboard-window";
    static constexpr const char* pluginWindow = "plugins-window";

    explicit AmpDocks(AmpPageServices& services, QWidget* parent = nullptr);

    AmpDockPanel* pedalDock() const { return pedals_; }
    AmpDockPanel* pluginDock() const { return plugins_; }
    // Pedals of the catalogue that the engine has switched on.
    int pedalCount() const;

private:
    void refresh();

    AmpPageServices& services_;
    AmpDockPanel* pedals_;
    AmpDockPanel* plugins_;
};

} // namespace qv
