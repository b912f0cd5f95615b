#pragma once

#include "Tuner/TunerServices.h"

#include <QMessageBox>
#include <QPointer>
#include <QScrollArea>

#include <memory>

namespace qv {

class Announcer;
class BrandToggle;
class TunerAnnouncer;
class TunerBanner;
class TunerEngine;
class TunerPedal;

// The Tuner tab: its title, the announcer switch while a screen reader runs, the
// microphone and error banners, and the pedal. Owns the tab's engine and announcer, so a
// new visit starts silent; listening starts only with the footswitch. [main thread]
class TunerView : public QScrollArea {
    Q_OBJECT

public:
    TunerView(const TunerServices& services, Announcer& announcer, QWidget* parent = nullptr);
    ~TunerView() override;

    TunerEngine& engine() const { return *engine_; }
    TunerAnnouncer& announcer() const { return *announcer_; }
    TunerPedal* pedal() const { return pedal_; }
    TunerBanner* micBanner() const { return micBanner_; }
    TunerBanner* errorBanner() const { return errorBanner_; }
    BrandToggle* announcerToggle() const { return announcerToggle_; }
    // The permission alert while it is shown.
    QMessageBox* micAlert() const { return micAlert_; }

    // Opens the desktop's sound settings, where the input is allowed and chosen.
    static void openMicrophoneSettings();

private:
    void updateBanners();
    void updateAnnouncerToggle();
    void showMicAlert();

    Announcer& speech_;
    std::unique_ptr<TunerEngine> engine_;
    TunerAnnouncer* announcer_;
    BrandToggle* announcerToggle_;
    TunerBanner* micBanner_;
    TunerBanner* errorBanner_;
    TunerPedal* pedal_;
    // Cleared by Qt when the alert goes, even while this view is being destroyed.
    QPointer<QMessageBox> micAlert_;
};

} // namespace qv
