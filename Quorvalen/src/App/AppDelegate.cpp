#include "App/AppDelegate.h"
#include "Accessibility/TabBarAccessible.h"

#include "App/ToolTipDelayStyle.h"
#include "Metronome/MetronomeEngine.h"
#include "Pedalboard/PedalboardEngine.h"
#include "Presets/PresetServices.h"
#include "QuorvalenDesign/BrandAppearance.h"
#include "QuorvalenDesign/BrandType.h"
#include "QuorvalenDesign/KeyboardReach.h"
#include "QuorvalenPlatform/Defaults/DefaultsStore.h"
#include "Scores/ScoreFileInbox.h"
#include "Shell/State/DefaultsDesignSettings.h"
#include "Shell/Windows/WindowFrameFit.h"

#include <QApplication>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <limits>

namespace qv {

namespace {

// A window a user works in: not a tool palette, popup, tool tip or splash.
bool isDocumentWindow(const QWidget* widget)
{
    const Qt::WindowType type = widget->windowType();
    return widget->isVisible() && (type == Qt::Window || type == Qt::Dialog) && !widget->isMinimized();
}

} // namespace

AppDelegate::AppDelegate(DefaultsStore& defaults, PedalboardEngine& amplifier, QObject* parent)
    : QObject(parent), defaults_(defaults), amplifier_(amplifier)
{
}

AppDelegate::~AppDelegate() = default;

void AppDelegate::willFinishLaunching()
{
    BrandFonts::registerFonts();
    // The style goes in before the appearance sets the application's palette, and
    // before the fonts of menus and tool tips, which setting a style resets.
    QApplication::setStyle(new ToolTipDelayStyle(defaults_));
    applyBrandChromeFonts();
    // Every control can be reached and pressed without a mouse.
    KeyboardReach::install();
    installTabBarAccessibility();
    applyBrandAppearance();
    defaults_.registerDefaults({{ToolTipDelayStyle::key, defaultToolTipDelay}});
}

void AppDelegate::didFinishLaunching()
{
    applyBrandAppearance();
    const std::int64_t launches = defaults_.integer("Quorvalen.launchCount").value_or(0);
    defaults_.setInteger("Quorvalen.launchCount",
                         launches == std::numeric_limits<std::int64_t>::max() ? launches : launches + 1);
    if (!defaults_.boolReading("Quorvalen.hasLaunchedBefore"))
        fitFirstWindow(firstFitRetries);
}

void AppDelegate::fitFirstWindow(int retriesLeft)
{
    QWidget* window = nullptr;
    for (QWidget* candidate : QApplication::topLevelWidgets()) {
        if (isDocumentWindow(candidate)) {
            window = candidate;
            break;
        }
    }
    QScreen* screen = window == nullptr             ? nullptr
                      : window->screen() != nullptr ? window->screen()
                                                    : QGuiApplication::primaryScreen();
    if (window != nullptr && screen != nullptr) {
        WindowFrameFit::fit(*window, screen->availableGeometry());
        defaults_.setBoolean("Quorvalen.hasLaunchedBefore", true);
        return;
    }
    if (retriesLeft <= 0) {
        defaults_.setBoolean("Quorvalen.hasLaunchedBefore", true);
        return;
    }
    QPointer<AppDelegate> self(this);
    QTimer::singleShot(firstFitRetryMilliseconds, this, [self, retriesLeft] {
        if (self)
            self->fitFirstWindow(retriesLeft - 1);
    });
}

void AppDelegate::openFiles(const QStringList& paths)
{
    // Only the extension is looked at here: the files are read, and told apart by their
    // content (presets share the extension), off the main thread.
    ScoreFileInbox::shared().accept(paths);
}

PresetServices& AppDelegate::presets()
{
    if (!presets_)
        presets_ = std::make_unique<PresetServices>(defaults_, amplifier_);
    return *presets_;
}

bool AppDelegate::shouldTerminate(const QuitAlertPresenter& present)
{
    return ScoreQuitGuard::shared().reply(present) == ScoreQuitGuard::Reply::terminateNow;
}

void AppDelegate::willTerminate()
{
    if (PedalboardEngine* engine = PedalboardEngine::shared())
        engine->stop();
    if (MetronomeEngine* metronome = MetronomeEngine::shared())
        metronome->stop();
}

void AppDelegate::applyBrandAppearance()
{
    const DefaultsDesignSettings settings(defaults_);
    BrandAppearance::apply(BrandAppearance::storedMode(settings));
}

} // namespace qv
