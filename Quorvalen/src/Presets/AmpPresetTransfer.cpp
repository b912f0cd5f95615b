/*
 * Moves presets between files and the preset manager. An import reads each path, decodes it and
 * lets add settle clashes of id and name before saving; the last stored preset is applied only
 * after the loop. An export encodes first and opens the save dialog only if that worked. Failures
 * are told through showMessage, while a cancelled conflict passes without a notice.
 */
#include "Presets/AmpPresetTransfer.h"

#include "Presets/AmpPresetFile.h"
#include "Presets/PresetDialogs.h"
#include "Presets/PresetFileTransfer.h"
#include "Presets/PresetManager.h"
#include "Presets/PresetNames.h"
#include "Shell/Localization/LocalizedNames.h"
#include "Shell/Localization/Localizer.h"
#include "Shell/Navigation/Navigator.h"

#include <algorithm>
#include <set>

namespace qv {

AmpPresetTransfer::AmpPresetTransfer(PresetManager& manager, PresetDialogs& dialogs, PluginCheck isInstalled,
                                     CatalogueWait whenListed)
    : manager_(manager), dialogs_(dialogs), isInstalled_(std::move(isInstalled)),
      whenListed_(std::move(whenListed))
{
}

void AmpPresetTransfer::showMessage(const QString& message)
{
    dialogs_.showNotice(localized("presets.section.user"), message);
}

void AmpPresetTransfer::runImportPanel()
{
    QStringList accepted;
    for (const QString& path : dialogs_.chooseFilesToOpen(localized("presets.menu.import"))) {
        // This look at the kind only sorts out wrong files early. importFiles reads each accepted
        // path again, so a file that changes in between still meets the full check there.
        const std::optional<Bytes> bytes = PresetFileTransfer::readFile(path);
        if (bytes && AmpPresetFile::isAmpPresetFile(*bytes))
            accepted.push_back(path);
        else
            showMessage(localized("presets.file.unreadable"));
    }
    // With no accepted path the loop there does not run, so nothing is applied and the tab stays
    // as it is.
    importFiles(accepted);
}

std::optional<Preset> AmpPresetTransfer::importFiles(const QStringList& paths)
{
    std::optional<Preset> last;
    for (const QString& path : paths) {
        const std::optional<Bytes> bytes = PresetFileTransfer::readFile(path);
        if (!bytes) {
            showMessage(localized("presets.file.unreadable"));
            continue;
        }
        std::optional<Preset> stored;
        try {
            stored = add(AmpPresetFile::read(*bytes));
        } catch (const PresetFileError& error) {
            const bool tooNew = error.kind() == PresetFileError::Kind::tooNew;
            showMessage(localized(tooNew ? "presets.file.tooNew" : "presets.file.unreadable"));
            continue;
        }
        // The user cancelled the conflict: no notice, and `last` keeps the preset of an earlier
        // file.
        if (!stored)
            continue;
        // The step below takes its own copy of the preset because it may run after this loop has
        // moved on. It also uses this object, which must still exist by then.
        last = stored;
        // At launch the plug-ins may still be being listed: nothing is judged missing before.
        whenListed_([this, preset = *stored] {
            const std::vector<std::string> missing = missingPlugins(preset);
            if (!missing.empty())
                showMessage(missingPluginsNotice(missing));
        });
    }
    // Applied once for the whole import: if the third of three files is unreadable, the second is
    // the one applied.
    if (last) {
        manager_.apply(*last);
        Navigator::shared().requestTab(AppTab::amp);
    }
    return last;
}

std::optional<Preset> AmpPresetTransfer::add(Preset incoming)
{
    const std::vector<Preset>& stored = manager_.userPresets();
    const auto sameId =
        std::find_if(stored.begin(), stored.end(), [&](const Preset& p) { return p.id == incoming.id; });
    if (sameId != stored.end()) {
        // The creation date is left out of the comparison. A file that differs from the stored
        // preset only in its date counts as already there: no question, no save, but it is still
        // returned and so can be applied.
        Preset dated = incoming;
        dated.createdAt = sameId->createdAt;
        if (dated == *sameId)
            return *sameId;
        switch (dialogs_.askConflict(QString::fromStdString(sameId->name))) {
        case ConflictChoice::cancel:
            return std::nullopt;
        // The incoming id, name and date are kept here; only the path below the switch changes
        // name and date.
        case ConflictChoice::replace:
            manager_.save(incoming);
            return incoming;
        // A fresh id ends the clash, then the copy goes on to get a free name and a new date like
        // any new preset.
        case ConflictChoice::keepBoth:
            incoming.id = Uuid::random();
            break;
        }
    }
    incoming.name = uniqueName(incoming.name);
    incoming.createdAt = presetTimestampNow();
    manager_.save(incoming);
    return incoming;
}

std::string AmpPresetTransfer::uniqueName(const std::string& name) const
{
    std::vector<std::string> taken;
    for (const Preset& preset : manager_.allPresets())
        taken.push_back(preset.name);
    return uniqueUntrimmedName(name, taken);
}

std::vector<std::string> AmpPresetTransfer::missingPlugins(const Preset& preset) const
{
    std::vector<std::string> missing;
    // A preset without a plug-in list counts as one with an empty list.
    for (const PluginState& plugin : preset.plugins.value_or(std::vector<PluginState>{}))
        if (!isInstalled_(plugin))
            missing.push_back(plugin.name);
    return missing;
}

QString AmpPresetTransfer::missingPluginsNotice(const std::vector<std::string>& names)
{
    constexpr qsizetype longestName = 60;
    QStringList named;
    std::set<std::string> seen;
    qsizetype others = 0;
    for (const std::string& name : names) {
        // Repeats are found by the full name, before shortening, so two long names that look alike
        // once cut still count as two.
        if (!seen.insert(name).second)
            continue;
        QString shown = QString::fromStdString(name).simplified();
        // A name of 61 characters keeps its first 59 and gains the ellipsis, which makes 60.
        if (shown.size() > longestName)
            shown = shown.left(longestName - 1) + QChar(0x2026);
        // Seven different names give five in the list and `others` = 2.
        if (static_cast<std::size_t>(named.size()) < namedMissingPlugins)
            named.push_back(shown);
        else
            ++others;
    }
    QString list = named.join(QStringLiteral(", "));
    if (others > 0)
        list += QLatin1Char(' ')
                + QString::fromStdString(localizedCount("presets.file.missingPlugins.others", others));
    return localizedFormat("presets.file.missingPlugins", {list.toStdString()});
}

void AmpPresetTransfer::exportPreset(const Preset& preset)
{
    if (preset.isFactory)
        return;
    Bytes bytes;
    try {
        bytes = AmpPresetFile::encode(preset);
    } catch (const std::exception&) {
        showMessage(localized("presets.file.encodeFailed"));
        return;
    }
    PresetFileTransfer::saveWithDialog(dialogs_, preset.name, bytes, localized("presets.section.user"));
}

} // namespace qv
