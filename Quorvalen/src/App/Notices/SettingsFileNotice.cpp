/*
 * Gathers trouble from two sources, the store's state at construction and its later signals, and
 * passes it all through meet(), where a set drops repeats. Until beginTelling() runs, problems
 * queue in waiting_; after it, meet() presents them directly. Texts are built at presentation, so
 * the paths named are those the store gives at that moment.
 */
#include "App/Notices/SettingsFileNotice.h"

#include "QuorvalenPlatform/Defaults/DefaultsStore.h"
#include "Shell/Localization/Localizer.h"

#include <QFileInfo>

#include <utility>

namespace qv {

SettingsFileNotice::SettingsFileNotice(DefaultsStore& defaults, Presenter present, QObject* parent)
    : QObject(parent), defaults_(defaults), present_(std::move(present))
{
    switch (defaults_.loadOutcome()) {
    case DefaultsStore::LoadOutcome::damagedMovedAside:
        meet(Problem::damaged);
        break;
    case DefaultsStore::LoadOutcome::tooNew:
        meet(Problem::tooNew);
        break;
    case DefaultsStore::LoadOutcome::unreadable:
        meet(Problem::unreadable);
        break;
    case DefaultsStore::LoadOutcome::loaded:
    case DefaultsStore::LoadOutcome::noFile:
        break;
    }
    connect(&defaults_, &DefaultsStore::writeFailed, this, [this] { meet(Problem::unsaved); });
    // Records kept aside before this object existed sent their signal unheard, so the store's list
    // is checked once here as well.
    if (!defaults_.keptAsideKeys().empty())
        meet(Problem::recordsKeptAside);
    connect(&defaults_, &DefaultsStore::recordsKeptAside, this, [this] { meet(Problem::recordsKeptAside); });
}

void SettingsFileNotice::beginTelling()
{
    if (telling_)
        return;
    // Set before the loop, so a problem met while an alert is being presented goes straight out
    // instead of into a queue nobody reads again.
    telling_ = true;
    for (const Problem problem : std::exchange(waiting_, {}))
        present_(alert(problem, defaults_));
}

void SettingsFileNotice::meet(Problem problem)
{
    // Two failed writes before telling begins leave one entry in waiting_; a third one afterwards
    // is dropped here too.
    if (!met_.insert(problem).second)
        return;
    if (telling_)
        present_(alert(problem, defaults_));
    else
        waiting_.push_back(problem);
}

SettingsAlert SettingsFileNotice::alert(Problem problem, const DefaultsStore& defaults)
{
    const auto text = [](const char* key, const QString& path) {
        return localizedFormat(key, {path.toStdString()});
    };
    switch (problem) {
    case Problem::damaged:
        return {localized("settings.alert.damaged.title"),
                text("settings.alert.damaged.detail", defaults.damagedCopyPath())};
    case Problem::tooNew:
        return {localized("settings.alert.tooNew.title"),
                text("settings.alert.tooNew.detail", defaults.filePath())};
    case Problem::unreadable:
        return {localized("settings.alert.unreadable.title"),
                text("settings.alert.unreadable.detail", defaults.filePath())};
    case Problem::unsaved:
        // Names the folder, not the file: for /a/b/c.conf the text gets /a/b.
        return {localized("settings.alert.unsaved.title"),
                text("settings.alert.unsaved.detail", QFileInfo(defaults.filePath()).absolutePath())};
    case Problem::recordsKeptAside:
        return {localized("settings.alert.keptAside.title"),
                text("settings.alert.keptAside.detail", defaults.filePath())};
    }
    return {};
}

} // namespace qv
