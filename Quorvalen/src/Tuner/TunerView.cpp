/*
 * Builds the Tuner tab and wires its engine to the banners, the alert and the spoken
 * announcements. Engine signals drive the updates: the slots read the current state back from the
 * engine or announcer instead of keeping copies. The engine is created before the pedal that
 * refers to it, and the first state of banners and toggle is set by hand, since signals report
 * only later changes.
 */
#include "Tuner/TunerView.h"

#include "Accessibility/Announcer.h"
#include "QuorvalenDesign/BrandButton.h"
#include "QuorvalenDesign/BrandChoice.h"
#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/BrandSurfaces.h"
#include "Shell/Localization/Localizer.h"
#include "Tuner/TunerAnnouncer.h"
#include "Tuner/TunerBanner.h"
#include "Tuner/TunerEngine.h"
#include "Tuner/TunerPedal.h"
#include "Tuner/TunerSymbols.h"

#include <QHBoxLayout>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QVBoxLayout>

namespace qv {

TunerView::TunerView(const TunerServices& services, Announcer& announcer, QWidget* parent)
    : QScrollArea(parent), speech_(announcer), engine_(std::make_unique<TunerEngine>(services)),
      announcer_(new TunerAnnouncer(announcer, MonotonicClock::steady(), this))
{
    // Comes before the microphone banner, which asks for this symbol by name.
    registerTunerSymbols();
    setObjectName(QStringLiteral("TunerView"));
    setAccessibleName(localized("a11y.module.tuner"));
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);

    auto* page = new BrandPage;
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(24);

    auto* header = new QHBoxLayout;
    header->setSpacing(16);
    header->addWidget(new BrandTabTitle(localized("tuner.title"), localized("tuner.subtitle")));
    header->addStretch();
    announcerToggle_ = new BrandToggle("speaker.slash.fill", std::string("speaker.wave.2.fill"),
                                       localized("a11y.tuner.announcer.on"), true);
    announcerToggle_->setAccessibleName(localized("a11y.tuner.announcer.label"));
    announcerToggle_->setAccessibleDescription(localized("a11y.tuner.announcer.hint"));
    header->addWidget(announcerToggle_);
    column->addLayout(header);

    const QColor warning = BrandColor::warning().color(this);
    micBanner_ = new TunerBanner("mic.slash.fill", warning, BannerLook::tunerMicrophone());
    micBanner_->setText(localized("tuner.mic.denied.title"), localized("tuner.mic.denied.message"));
    auto* settings = new BrandButton(BrandButtonKind::primary, localized("tuner.mic.denied.openSettings"));
    settings->setAccessibleDescription(localized("a11y.tuner.mic.openSettings.hint"));
    micBanner_->addTrailing(settings);
    errorBanner_ = new TunerBanner("exclamationmark.triangle.fill", BrandColor::danger().color(this),
                                   BannerLook::tunerError());
    errorBanner_->setAccessibleName(localized("a11y.tuner.error"));
    column->addWidget(micBanner_);
    column->addWidget(errorBanner_);

    // The pedal takes the store by reference, so services.defaults must not be null here.
    pedal_ = new TunerPedal(*engine_, *services.defaults);
    column->addWidget(pedal_, 0, Qt::AlignHCenter);
    column->addStretch();
    // The scroll area takes ownership of the page. Qt wants the page's layout in place before this
    // call.
    setWidget(page);

    connect(settings, &QAbstractButton::clicked, this, &TunerView::openMicrophoneSettings);
    // The click only flips the announcer. The button's look follows through enabledChanged, so a
    // change made elsewhere shows as well.
    connect(announcerToggle_, &QAbstractButton::clicked, this,
            [this] { announcer_->setEnabled(!announcer_->isEnabled()); });
    connect(announcer_, &TunerAnnouncer::enabledChanged, this, &TunerView::updateAnnouncerToggle);
    connect(&speech_, &Announcer::screenReaderRunningChanged, this, &TunerView::updateAnnouncerToggle);
    // Both signals below lead to the same call, which reads note, cents and octave together from
    // the engine rather than from the signal's argument.
    const auto announce = [this] {
        announcer_->announce(engine_->detectedNote(), engine_->cents(), engine_->noteOctave());
    };
    connect(engine_.get(), &TunerEngine::centsChanged, this, announce);
    connect(engine_.get(), &TunerEngine::detectedNoteChanged, this, announce);
    // Only stopping resets the announcer; starting leaves it as it is.
    connect(engine_.get(), &TunerEngine::listeningChanged, this, [this](bool listening) {
        if (!listening)
            announcer_->reset();
    });
    connect(engine_.get(), &TunerEngine::errorChanged, this, &TunerView::updateBanners);
    // The alert answers a change to denied. Access already denied when the tab is built shows only
    // the banner, through the direct call below.
    connect(engine_.get(), &TunerEngine::micAccessDeniedChanged, this, [this](bool denied) {
        updateBanners();
        if (denied)
            showMicAlert();
    });
    updateBanners();
    updateAnnouncerToggle();
}

// Defined here because the header only forward-declares TunerEngine, and unique_ptr needs the
// whole type to delete it. The engine goes with the members, before the base class deletes the
// child widgets, so the pedal's destruction must not use it.
TunerView::~TunerView() = default;

void TunerView::updateBanners()
{
    micBanner_->setVisible(engine_->micAccessDenied());
    const auto& error = engine_->error();
    errorBanner_->setVisible(error.has_value());
    // Without an error the text is emptied too, so no old message stays in the hidden banner.
    errorBanner_->setText(error.value_or(QString()));
}

void TunerView::updateAnnouncerToggle()
{
    const bool enabled = announcer_->isEnabled();
    // Only the switch is hidden without a screen reader; whether the announcer is enabled does not
    // change.
    announcerToggle_->setVisible(speech_.isScreenReaderRunning());
    announcerToggle_->setOn(enabled);
    announcerToggle_->setText(localized(enabled ? "a11y.tuner.announcer.on" : "a11y.tuner.announcer.off"));
    announcerToggle_->setSpokenValue(localized(enabled ? "a11y.enabled" : "a11y.disabled"));
}

void TunerView::showMicAlert()
{
    // One alert at a time. The pointer clears itself once the closed box is deleted, so a later
    // denial can open a new one.
    if (micAlert_)
        return;
    micAlert_ = new QMessageBox(QMessageBox::Warning, localized("tuner.mic.denied.title"),
                                localized("tuner.mic.denied.message"), QMessageBox::NoButton, this);
    QPushButton* open =
        micAlert_->addButton(localized("tuner.mic.denied.openSettings"), QMessageBox::AcceptRole);
    micAlert_->addButton(localized("tuner.mic.denied.cancel"), QMessageBox::RejectRole);
    // open() returns at once and the box lives on after this function, so it has to delete itself
    // when closed.
    micAlert_->setAttribute(Qt::WA_DeleteOnClose);
    connect(open, &QAbstractButton::clicked, this, &TunerView::openMicrophoneSettings);
    micAlert_->open();
}

void TunerView::openMicrophoneSettings()
{
    // The desktop's own sound settings where there is one, else the PulseAudio mixer.
    const std::pair<const char*, QStringList> candidates[] = {
        {"gnome-control-center", {QStringLiteral("sound")}},
        {"systemsettings", {QStringLiteral("kcm_pulseaudio")}},
        {"pavucontrol", {QStringLiteral("--tab=4")}},
    };
    for (const auto& [program, arguments] : candidates) {
        const QString path = QStandardPaths::findExecutable(QString::fromLatin1(program));
        // A program that is missing or fails to start passes the turn to the next one, and the
        // first that starts ends the search. If none starts, nothing happens.
        if (!path.isEmpty() && QProcess::startDetached(path, arguments))
            return;
    }
}

} // namespace qv
