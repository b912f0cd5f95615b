#pragma once

#include <QObject>

namespace qv {

// Whether the pedal window ("pedalboard-window") and the plug-ins window ("plugins-window")
// are on screen. Those windows' root views set and clear the flags; the Amp page's docks
// only read them, to show their content detached while its window is open. Not persisted:
// both flags are false at every launch. [main thread]
class AmpWindows : public QObject {
    Q_OBJECT

public:
    static AmpWindows& shared();

    bool pedalboardOpen() const { return pedalboardOpen_; }
    bool pluginsOpen() const { return pluginsOpen_; }
    void setPedalboardOpen(bool open);
    void setPluginsOpen(bool open);

signals:
    void pedalboardOpenChanged(bool open);
    void pluginsOpenChanged(bool open);

private:
    using QObject::QObject;

    bool pedalboardOpen_ = false;
    bool pluginsOpen_ = false;
};

} // namespace qv
