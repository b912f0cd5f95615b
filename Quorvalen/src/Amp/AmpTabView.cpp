/*
 * Builds the scrolling Amp page and keeps it in step with the engine. The header, power bar and
 * microphone banner are made once; below the banner `showRunning` swaps between the off page and
 * the running sections. Presses go to the controller or the services, and the engine's signals
 * bring the resulting state back to the show methods. The engine, demo player and sample library
 * are used without a check, so they must be set in the services before the page is made.
 */
#include "Amp/AmpTabView.h"

#include "Amp/AmpDocks.h"
#include "Amp/AmpErrorChip.h"
#include "Amp/AmpHeadView.h"
#include "Amp/AmpOffPage.h"
#include "Amp/AmpPageController.h"
#include "Amp/AmpPageServices.h"
#include "Amp/AmpSymbols.h"
#include "Amp/CabView.h"
#include "Amp/LevelStrip.h"
#include "Amp/Skin/AmpSkinPanel.h"
#include "Audio/DemoButtonsView.h"
#include "Pedalboard/PedalboardEngine.h"
#include "Shell/Localization/Localizer.h"
#include "Shell/Views/KeyMonitor.h"
#include "Shell/Views/QuickHelpHover.h"
#include "Shell/Views/ReadingOrder.h"
#include "Shell/Views/TabChain.h"
#include "Tuner/TunerBanner.h"
#include "Tuner/TunerSymbols.h"

#include "QuorvalenDesign/AccessibleControl.h"
#include "QuorvalenDesign/BlurCache.h"
#include "QuorvalenDesign/BrandButton.h"
#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/BrandSurfaces.h"
#include "QuorvalenDesign/BrandType.h"
#include "QuorvalenDesign/ContinuousCorners.h"
#include "QuorvalenDesign/HardwareColor.h"
#include "QuorvalenDesign/PowerPushButton.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace qv {

namespace {

// The key is the opposite of the state: the label names what a press will do, while `powerValue`
// tells how things stand.
QString powerLabel(bool running)
{
    return localized(running ? "a11y.amp.power.off.label" : "a11y.amp.power.on.label");
}

QString powerValue(bool running)
{
    return localized(running ? "a11y.enabled" : "a11y.disabled");
}

// The running sections. The head's cabinet casts its soft shadow onto them, outside the
// head's own bounds, so the head keeps the page's full width and its 312 points.
class RunningSections : public QWidget {
public:
    // Has to be called once the head exists; until then no shadow is painted.
    void setHead(AmpHeadView* head) { head_ = head; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        // The guarded pointer empties itself when the head is deleted, so a repaint after that
        // stops here.
        if (!head_)
            return;
        const AmpSkinPanel& panel = *head_->panel();
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath cabinet;
        const double corner = panel.outlineCorner();
        // The panel is nested inside the head, so its corner is mapped into this widget's
        // coordinates. A parent paints before its children, which puts the shadow beneath the head
        // and the cabinet view.
        cabinet.addPath(
            continuousRoundedRect(QRectF(panel.mapTo(this, QPoint(0, 0)), QSizeF(panel.size())), corner));
        paintBlurred(painter, cabinet, QColor::fromRgbF(0, 0, 0, 0.6f), 10, {0, 6});
    }

private:
    QPointer<AmpHeadView> head_;
};

} // namespace

AmpTabView::AmpTabView(AmpPageServices& services, QWidget* parent)
    : QScrollArea(parent), services_(services), controller_(new AmpPageController(services, this))
{
    // Both sets are registered before any child widget is made, so the names are in the table by
    // the time something paints them.
    registerTunerSymbols();
    registerAmpSymbols();
    setAccessibleName(localized("a11y.module.amp"));
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    // A bar that is always there keeps the page's width the same when the swap between off page
    // and running sections changes its height.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    auto* page = new BrandPage;
    column_ = new QVBoxLayout(page);
    column_->setContentsMargins(24, 24, 24, 24);
    column_->setSpacing(20);

    header_ = new QHBoxLayout;
    header_->setSpacing(16);
    header_->addWidget(new BrandTabTitle(localized("amp.header.title"), localized("amp.header.subtitle")));
    header_->addStretch();
    column_->addLayout(header_);
    // Creates `power_`, `powerCaption_`, `demos_` and `errorChip_`. The connections and the first
    // `showRunning` and `showError` below use them, so this cannot move after those.
    column_->addWidget(makePowerBar());

    micBanner_ =
        new TunerBanner("mic.slash.fill", BrandColor::warning().color(this), BannerLook::ampMicrophone());
    micBanner_->setText(localized("amp.mic.denied.title"), localized("amp.mic.denied.message"));
    auto* settings = new BrandButton(BrandButtonKind::primary, localized("amp.mic.denied.openSettings"));
    settings->setAccessibleDescription(localized("a11y.amp.mic.openSettings.hint"));
    connect(settings, &QAbstractButton::clicked, this, [this] {
        // The hook is optional, and calling an empty `std::function` throws.
        if (services_.openAudioSettings)
            services_.openAudioSettings();
    });
    micBanner_->addTrailing(settings);
    column_->addWidget(micBanner_);
    // The stretch stays last and takes the spare height; the changing part of the page is inserted
    // between the banner and it.
    column_->addStretch();
    setWidget(page);

    // Shift, Ctrl, Alt and Meta let the space through; Caps Lock and the keypad do not count.
    space_ = new KeyMonitor(
        this, Qt::Key_Space, [this] { controller_->spaceKeyAction(); },
        Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);

    PedalboardEngine* engine = services_.engine;
    connect(engine, &PedalboardEngine::runningChanged, this, &AmpTabView::showRunning);
    connect(engine, &PedalboardEngine::errorChanged, this, &AmpTabView::showError);
    connect(engine, &PedalboardEngine::micAccessDeniedChanged, this, &AmpTabView::showMicDenied);
    connect(engine, &PedalboardEngine::pluginNotice, this, &AmpTabView::showPluginNotice);
    connect(engine, &PedalboardEngine::pluginsHeldBack, this, &AmpTabView::askAboutHeldBackPlugins);
    connect(controller_, &AmpPageController::demoHintRequested, demos_, &DemoButtonsView::setHintRequest);
    // Signals report changes alone, so the state the engine already has is read here once.
    showRunning();
    showError();
    // Sets the banner directly instead of through `showMicDenied`: the alert is left to
    // `showEvent`, when there is a visible page to open it on.
    micBanner_->setVisible(engine->micAccessDenied());
}

AmpTabView::~AmpTabView() = default;

// Builds the row that stays for the life of the page, whatever the engine does. The button starts
// from the engine's present state, and `showRunning` updates it later.
QWidget* AmpTabView::makePowerBar()
{
    auto* content = new QWidget;
    auto* row = new QHBoxLayout(content);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(16);

    const bool running = services_.engine->isRunning();
    auto* control = new QHBoxLayout;
    control->setSpacing(10);
    power_ = new PowerPushButton(running, 48, powerLabel(running), powerValue(running),
                                 localized("a11y.amp.power.hint"), grey(0.78), grey(0.32));
    // A press only asks the controller; the button's new look comes back through `runningChanged`
    // and `showRunning`.
    connect(power_, &PowerPushButton::triggered, controller_, &AmpPageController::togglePower);
    reportQuickHelpHover(power_, "guide.amp.top.power");
    control->addWidget(power_);
    powerCaption_ = new QLabel;
    QFont caption = BrandType::font(BrandType::caption());
    caption.setBold(true);
    powerCaption_->setFont(caption);
    // The power button already speaks the state.
    markAsDecorative(*powerCaption_);
    control->addWidget(powerCaption_);
    row->addLayout(control);

    demos_ = new DemoButtonsView(*services_.demos, *services_.samples);
    reportQuickHelpHover(demos_, "guide.amp.top.demo");
    row->addWidget(demos_);
    row->addStretch();
    errorChip_ = new AmpErrorChip;
    row->addWidget(errorChip_);
    return new BrandPanel(content, 14);
}

// Runs at each showing of the tab. The controller lets the preset through once, but the alert
// comes back at every showing for as long as access is denied.
void AmpTabView::showEvent(QShowEvent* event)
{
    QScrollArea::showEvent(event);
    controller_->applyInitialPresetOnce();
    if (services_.engine->micAccessDenied())
        openMicAlert();
}

// Updates the power bar, then clears the lower part of the page and builds the one that fits. It
// works from any earlier state, including the first call, since deleting a null pointer does
// nothing.
void AmpTabView::showRunning()
{
    const bool running = services_.engine->isRunning();
    power_->setOn(running, powerLabel(running), powerValue(running));
    powerCaption_->setText(localized(running ? "amp.power.on" : "amp.power.off"));
    QPalette palette = powerCaption_->palette();
    palette.setColor(QPalette::WindowText,
                     running ? BrandColor::text().color(this) : BrandColor::textSecondary().color(this));
    powerCaption_->setPalette(palette);
    demos_->setPowered(running);

    // The running sections are made anew at every start and dropped at every stop.
    delete levels_;
    levels_ = nullptr;
    delete running_;
    running_ = nullptr;
    // The head, cabinet view and docks are children of `running_` and went with it, so these
    // pointers are just cleared. The level strip sits in the header instead, which is why it is
    // deleted on its own.
    head_ = nullptr;
    cabinet_ = nullptr;
    docks_ = nullptr;
    delete offPage_;
    offPage_ = nullptr;
    // With the header, power bar and banner at 0, 1 and 2 this is 3, ahead of the stretch.
    // Counting from the banner keeps it right if something is added above.
    const int place = column_->indexOf(micBanner_) + 1;
    if (!running) {
        offPage_ = new AmpOffPage;
        column_->insertWidget(place, offPage_);
        followLayoutOrder(*column_);
        TabChain::followLayout(*column_);
        // While the engine is off, the pointers to the running sections stay null.
        return;
    }
    levels_ = new LevelStrip(*services_.engine);
    reportQuickHelpHover(levels_, "guide.amp.top.levels");
    // Added after the header's stretch, so it stands at the right end.
    header_->addWidget(levels_);

    auto* shadowed = new RunningSections;
    running_ = shadowed;
    auto* sections = new QVBoxLayout(running_);
    sections->setContentsMargins(0, 0, 0, 0);
    sections->setSpacing(20);
    auto* ampRow = new QHBoxLayout;
    ampRow->setSpacing(16);
    head_ = new AmpHeadView(*services_.engine);
    head_->setFixedHeight(312);
    // The container paints the shadow from this head's panel, so it needs the new head at each
    // start.
    shadowed->setHead(head_);
    // The head takes the width the cabinet view leaves: in sections 1000 wide, 1000 - 280 - 16 =
    // 704.
    ampRow->addWidget(head_, 1);
    cabinet_ = new CabView(*services_.engine);
    cabinet_->setFixedSize(280, 312);
    ampRow->addWidget(cabinet_, 0, Qt::AlignTop);
    sections->addLayout(ampRow);
    // Two separate cases place nothing: no factory was installed, or the factory returned null.
    if (services_.parts.chainStrip)
        if (QWidget* strip = services_.parts.chainStrip(running_))
            sections->addWidget(strip);
    docks_ = new AmpDocks(services_);
    sections->addWidget(docks_);
    column_->insertWidget(place, running_);
    // The running sections and the level strip are made after the page around them: for a
    // screen reader and for Tab, they take their places in it.
    followLayoutOrder(*column_);
    // Both order calls come after the last insertion, so the new widgets are included; the off
    // branch makes the same two calls before it returns.
    TabChain::followLayout(*column_);
}

// An empty text means there is no error, and the chip is hidden.
void AmpTabView::showError()
{
    const QString& error = services_.engine->error();
    errorChip_->setText(error);
    errorChip_->setVisible(!error.isEmpty());
}

// The banner follows the signal in any case, but the alert needs a visible page. A refusal that
// arrives while another tab is shown is caught up by `showEvent` if access is still denied.
void AmpTabView::showMicDenied(bool denied)
{
    micBanner_->setVisible(denied);
    // Every refused start asks again; the banner stays after the alert is dismissed.
    if (denied && isVisible())
        openMicAlert();
}

void AmpTabView::showPluginNotice(const QString& title, const QString& message)
{
    // The title is given twice, as window title and as main text, because macOS does not show a
    // message box's window title. The box deletes itself on closing and no pointer is kept, so two
    // notices can be open at once.
    auto* alert = new QMessageBox(QMessageBox::Warning, title, title, QMessageBox::NoButton, this);
    alert->setInformativeText(message);
    alert->setAttribute(Qt::WA_DeleteOnClose);
    alert->addButton(localized("plugins.notice.ok"), QMessageBox::AcceptRole);
    alert->open();
}

// Asks without blocking: the method returns at once and the answer arrives through the load
// button. Leaving the plug-ins out, or dismissing the question, closes the box and calls nothing
// on the engine.
void AmpTabView::askAboutHeldBackPlugins(const QString& names)
{
    auto* question = new QMessageBox(QMessageBox::Question, localized("plugins.heldBack.title"),
                                     localized("plugins.heldBack.title"), QMessageBox::NoButton, this);
    question->setInformativeText(localizedFormat("plugins.heldBack.message", {names.toStdString()}));
    question->setAttribute(Qt::WA_DeleteOnClose);
    QPushButton* load = question->addButton(localized("plugins.heldBack.load"), QMessageBox::AcceptRole);
    question->addButton(localized("plugins.heldBack.leaveOut"), QMessageBox::RejectRole);
    // The question can stay open for a long time, so the engine is held by a guarded pointer and
    // checked again at the click.
    QPointer<PedalboardEngine> engine(services_.engine);
    connect(load, &QAbstractButton::clicked, this, [engine] {
        if (engine)
            engine->allowHeldBackPlugins();
    });
    question->open();
}

void AmpTabView::openMicAlert()
{
    // One alert at a time: a refused start and a new showing of the tab can both ask for it, and
    // the second request is dropped while the first alert is open.
    if (micAlert_)
        return;
    micAlert_ = new QMessageBox(QMessageBox::Warning, localized("amp.mic.denied.title"),
                                localized("amp.mic.denied.message"), QMessageBox::NoButton, this);
    micAlert_->setAttribute(Qt::WA_DeleteOnClose);
    QPushButton* open =
        micAlert_->addButton(localized("amp.mic.denied.openSettings"), QMessageBox::AcceptRole);
    micAlert_->addButton(localized("amp.mic.denied.cancel"), QMessageBox::RejectRole);
    connect(open, &QAbstractButton::clicked, this, [this] {
        if (services_.openAudioSettings)
            services_.openAudioSettings();
    });
    // Opens without waiting for the answer, so the event handler that asked for the alert can
    // finish.
    micAlert_->open();
}

} // namespace qv
