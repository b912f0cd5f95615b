/*
 * Decides whether the application may quit while score editors are open. Editors are kept in a
 * vector of key and callbacks, in order of registration. reply() collects those with changes, has
 * makeAlert word the question, and lets the presenter's answer choose between saving, discarding
 * and staying.
 */
#include "Shell/Guards/ScoreQuitGuard.h"

#include "Shell/Localization/Localizer.h"

#include <algorithm>

namespace qv {

ScoreQuitGuard& ScoreQuitGuard::shared()
{
    static ScoreQuitGuard guard;
    return guard;
}

void ScoreQuitGuard::registerEditor(const QUuid& key, Editor editor)
{
    const auto found =
        std::find_if(editors_.begin(), editors_.end(), [&](const auto& entry) { return entry.first == key; });
    // Replacing in place keeps the editor's position, and so its turn when saving.
    if (found != editors_.end())
        found->second = std::move(editor);
    else
        editors_.emplace_back(key, std::move(editor));
}

void ScoreQuitGuard::unregisterEditor(const QUuid& key)
{
    std::erase_if(editors_, [&](const auto& entry) { return entry.first == key; });
}

QuitAlert ScoreQuitGuard::makeAlert(const std::vector<const Editor*>& changed)
{
    QuitAlert alert;
    // One changed editor is named by its title, three are only counted. reply() does not call this
    // with an empty list.
    if (changed.size() == 1) {
        const QString title = changed.front()->title ? changed.front()->title() : QString();
        alert.message = localizedFormat("scores.quit.title.one", {title.toStdString()});
        alert.saveButton = localized("scores.save");
    } else {
        alert.message =
            localizedFormat("scores.quit.title.many", {static_cast<std::int64_t>(changed.size())});
        alert.saveButton = localized("scores.quit.saveAll");
    }
    alert.informativeText = localized("scores.close.why");
    alert.discardButton = localized("scores.close.discard");
    alert.cancelButton = localized("scores.cancel");
    return alert;
}

ScoreQuitGuard::Reply ScoreQuitGuard::reply(const QuitAlertPresenter& present) const
{
    // These pointers lead into editors_, so the registry must stay unchanged until reply()
    // returns.
    std::vector<const Editor*> changed;
    for (const auto& [key, editor] : editors_) {
        if (editor.hasUnsavedChanges && editor.hasUnsavedChanges())
            changed.push_back(&editor);
    }
    if (changed.empty())
        return Reply::terminateNow;
    switch (present(makeAlert(changed))) {
    case QuitAlertAnswer::save: {
        bool allSaved = true;
        // save() stands to the left of allSaved so that it still runs after an earlier failure. A
        // missing save callback counts as a failure.
        for (const Editor* editor : changed)
            allSaved = (editor->save && editor->save()) && allSaved;
        return allSaved ? Reply::terminateNow : Reply::cancel;
    }
    case QuitAlertAnswer::discard:
        return Reply::terminateNow;
    case QuitAlertAnswer::cancel:
        break;
    }
    return Reply::cancel;
}

} // namespace qv
