#pragma once

#include "QuorvalenDesign/AmpSkin.h"

#include <QWidget>

class QLabel;
class QVBoxLayout;

namespace qv {

class JewelLED;
class SpokenElement;

// What the head's three status lights show.
struct AmpStatus {
    bool isOn = false;
    bool hasSignal = false;
    bool isDriving = false;
    bool drivePulsates = false;
    bool operator==(const AmpStatus&) const = default;

    // Signal needs the engine running and a gain above 0.1; the drive light follows
    // the drive alone (above 0.1, breathing above 0.7).
    static AmpStatus of(bool running, float gain, float drive);
};

// The head's status lights: the skin's power pilot light, then the signal and drive
// jewels, each over its caption and spoken as its name with on or off. [main thread]
class AmpSkinStatusCluster : public QWidget {
    Q_OBJECT

public:
    explicit AmpSkinStatusCluster(const AmpSkin& skin, QWidget* parent = nullptr);

    void setSkin(const AmpSkin& skin);
    void setStatus(const AmpStatus& status);
    const AmpStatus& status() const { return status_; }

private:
    class PilotLight;
    SpokenElement* group(QWidget* light, const char* captionKey, int spacing);
    void speak();
    void makeDriveLight();

    AmpSkin skin_;
    AmpStatus status_;
    PilotLight* pilot_;
    JewelLED* signal_;
    JewelLED* drive_ = nullptr;
    SpokenElement* groups_[3] = {};
    QLabel* captions_[3] = {};
};

} // namespace qv
