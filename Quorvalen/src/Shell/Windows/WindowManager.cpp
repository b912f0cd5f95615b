/*
 * Keeps factories by identifier and tracks the windows they make through guarded pointers, which
 * turn null when a window is deleted. Opening looks for a live window first and only raises it;
 * otherwise the factory runs, the window is recorded, and present() sets its closing rule, fits it
 * to the screen, shows it and emits windowOpened. Factories must be registered before their
 * identifier is opened.
 */
#include "Shell/Windows/WindowManager.h"

#include "Shell/Windows/WindowFrameFit.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

namespace qv {

namespace {

void raise(QWidget* window)
{
    window->show();
    // show() leaves a minimised window minimised, so it is restored explicitly.
    if (window->isMinimized())
        window->showNormal();
    window->raise();
    // A panel that never takes the keyboard (quick help) stays out of the way; asking to
    // activate it would only be refused, with a line on the terminal.
    if (!window->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus))
        window->activateWindow();
}

} // namespace

WindowManager::~WindowManager()
{
    // Closing a kept window only hides it, so it is deleted here; the guarded pointer is null if
    // it is already gone, and deleting null does nothing.
    for (const auto& [id, window] : windows_)
        if (closings_[id] == Closing::keeps)
            delete window.data();
}

void WindowManager::registerWindow(const QString& id, WindowFactory factory, Placement placement,
                                   Closing closing)
{
    windowFactories_[id] = std::move(factory);
    placements_[id] = std::move(placement);
    closings_[id] = closing;
}

void WindowManager::registerGroup(const QString& id, GroupFactory factory)
{
    groupFactories_[id] = std::move(factory);
}

std::vector<QString> WindowManager::windowIDs() const
{
    std::vector<QString> ids;
    for (const auto& [id, factory] : windowFactories_)
        ids.push_back(id);
    return ids;
}

std::vector<QString> WindowManager::groupIDs() const
{
    std::vector<QString> ids;
    for (const auto& [id, factory] : groupFactories_)
        ids.push_back(id);
    return ids;
}

QWidget* WindowManager::present(const QString& id, QWidget* window)
{
    if (window == nullptr)
        return nullptr;
    const auto closing = closings_.find(id);
    // An identifier without a closing rule, such as one registered only as a group, gets deletion
    // on close.
    window->setAttribute(Qt::WA_DeleteOnClose,
                         closing == closings_.end() || closing->second == Closing::deletes);
    if (window->objectName().isEmpty())
        window->setObjectName(id);
    // Every window opens inside the free area of its screen, whatever size it asked for.
    if (!window->isVisible()) {
        const QScreen* screen =
            window->screen() != nullptr ? window->screen() : QGuiApplication::primaryScreen();
        if (screen != nullptr)
            WindowFrameFit::keepInside(*window, screen->availableGeometry());
    }
    raise(window);
    emit windowOpened(id, window);
    return window;
}

QWidget* WindowManager::openWindow(const QString& id)
{
    const auto factory = windowFactories_.find(id);
    if (factory == windowFactories_.end())
        return nullptr;
    const Placement& place = placements_[id];
    // An open window is placed again before it is raised, but windowOpened is not emitted, as it
    // is for new windows only.
    if (QWidget* open = window(id)) {
        if (place)
            place(*open);
        raise(open);
        return open;
    }
    QWidget* made = factory->second();
    windows_[id] = made;
    // Placed before present(), so the screen fit there has the last word on a window not yet
    // visible.
    if (made != nullptr && place)
        place(*made);
    return present(id, made);
}

QWidget* WindowManager::openWindow(const QString& id, const std::optional<QUuid>& value)
{
    const auto factory = groupFactories_.find(id);
    if (factory == groupFactories_.end())
        return nullptr;
    // Entries of deleted windows go first; otherwise one with the same value could be found and
    // its null window raised.
    prune(id);
    auto& open = groups_[id];
    if (value) {
        const auto found = std::find_if(open.begin(), open.end(),
                                        [&](const GroupWindow& entry) { return entry.value == value; });
        if (found != open.end()) {
            raise(found->window);
            return found->window;
        }
    }
    QWidget* made = factory->second(value);
    // A window opened without a value is recorded too, so groupWindows() lists it, but no later
    // search by value finds it.
    if (made != nullptr)
        open.push_back({value, made});
    return present(id, made);
}

QWidget* WindowManager::window(const QString& id) const
{
    const auto found = windows_.find(id);
    return found == windows_.end() ? nullptr : found->second.data();
}

void WindowManager::prune(const QString& id) const
{
    // Allowed in a const method because groups_ is mutable. An unknown identifier gains an empty
    // list here, which groupIDs() does not show, as it reads the factories.
    std::erase_if(groups_[id], [](const GroupWindow& entry) { return entry.window.isNull(); });
}

std::vector<QWidget*> WindowManager::groupWindows(const QString& id) const
{
    prune(id);
    std::vector<QWidget*> result;
    for (const auto& entry : groups_[id])
        result.push_back(entry.window);
    return result;
}

} // namespace qv
