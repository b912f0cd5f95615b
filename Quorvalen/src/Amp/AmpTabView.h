#pragma once

#include <QMessageBox>
#include <QPointer>
#include <QScrollArea>

class QHBoxLayout;
class QLabel;
class QVBoxLayout;

namespace qv {

class AmpDocks;
class AmpErrorChip;
class AmpHeadView;
class AmpOffPage;
class AmpPageController;
class CabView;
class DemoButtonsView;
class KeyMonitor;
class LevelStrip;
class PowerPushButton;
class TunerBanner;
struct AmpPageServices;

// The Amp tab: the title with the input and output levels, the power bar with the
// demo buttons and the engine's error, a banner while the input is refused, then the
// running amplifier (head, cabinet, chain strip and docks) or, while it is off, the
// amp-off page. The space bar plays and stops the demo while the page is on screen in
// its window. Only the power button starts and stops the engine. [main thread]
class AmpTabView : public QScrollArea {
    Q_OBJECT

public:
    explicit AmpTabView(AmpPageServices& services, QWidget* parent = nullptr);
    ~AmpTabView() override;

    AmpPageController& controller() const { return *controller_; }
    PowerPushButton* powerButton() const { return power_; }
    QLabel* powerCaption() const { return powerCaption_; }
    AmpErrorChip* errorChip() const { return errorChip_; }
    TunerBanner* micBanner() const { return micBanner_; }
    KeyMonitor* spaceMonitor() const { return space_; }
    // The sections of the state the engine is in; null otherwise.
    LevelStrip* levelStrip() const { return levels_; }
    AmpHeadView* head() const { return head_; }
    CabView* cabinet() const { return cabinet_; }
    AmpDocks* docks() const { return docks_; }
    AmpOffPage* offPage() const { return offPage_; }
    // The alert that offers to choose another input, while it is open.
    QMessageBox* micAlert() const { return micAlert_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* makePowerBar();
    void showRunning();
    void showError();
    void showMicDenied(bool denied);
    void openMicAlert();
    // What the engine has to tell about the plug-ins, in an alert.
    void showPluginNotice(const QString& title, const QString& message);
    // Some of a preset's plug-ins were left out after a run that did not end cleanly: load them?
    void askAboutHeldBackPlugins(const QString& names);

    AmpPageServices& services_;
    AmpPageController* controller_;
    QVBoxLayout* column_ = nullptr;
    QHBoxLayout* header_ = nullptr;
    PowerPushButton* power_ = nullptr;
    QLabel* powerCaption_ = nullptr;
    DemoButtonsView* demos_ = nullptr;
    AmpErrorChip* errorChip_ = nullptr;
    TunerBanner* micBanner_ = nullptr;
    KeyMonitor* space_ = nullptr;
    LevelStrip* levels_ = nullptr;
    QWidget* running_ = nullptr;
    AmpHeadView* head_ = nullptr;
    CabView* cabinet_ = nullptr;
    AmpDocks* docks_ = nullptr;
    AmpOffPage* offPage_ = nullptr;
    QPointer<QMessageBox> micAlert_;
};

} // namespace qv
