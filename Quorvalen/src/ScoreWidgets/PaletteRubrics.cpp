/*
 * Names the rubrics and maps each id to its stored flags. Every read and write builds its key
 * through `openKey` or `hiddenKey`, so widgets and menu meet on the same entries.
 */
#include "ScoreWidgets/PaletteRubrics.h"

#include "QuorvalenPlatform/Defaults/DefaultsStore.h"

namespace qv::PaletteRubrics {

const std::vector<Entry>& catalog()
{
    // The second string is a title key, not a storage key: "repeats" has the title key
    // "scores.marks.group.repeats" but is stored under "scores.palette.repeats".
    static const std::vector<Entry> entries{{"signature", "scores.palette.signature"},
                                            {"duration", "scores.palette.duration"},
                                            {"play", "scores.palette.play"},
                                            {"repeats", "scores.marks.group.repeats"},
                                            {"endings", "scores.marks.group.endings"},
                                            {"jumps", "scores.marks.group.jumps"},
                                            {"rehearsal", "scores.marks.group.rehearsal"}};
    return entries;
}

std::string openKey(std::string_view id)
{
    return "scores.palette." + std::string(id);
}

std::string hiddenKey(std::string_view id)
{
    return openKey(id) + ".hidden";
}

bool opensByDefault(std::string_view id)
{
    return id == "duration" || id == "play";
}

bool isOpen(const DefaultsStore& defaults, std::string_view id)
{
    // The default counts only while nothing is stored; a stored false keeps "duration" closed.
    return defaults.boolean(openKey(id)).value_or(opensByDefault(id));
}

bool isHidden(const DefaultsStore& defaults, std::string_view id)
{
    return defaults.boolean(hiddenKey(id)).value_or(false);
}

void setOpen(DefaultsStore& defaults, std::string_view id, bool open)
{
    defaults.setBoolean(openKey(id), open);
}

void setHidden(DefaultsStore& defaults, std::string_view id, bool hidden)
{
    defaults.setBoolean(hiddenKey(id), hidden);
}

void collapseAll(DefaultsStore& defaults)
{
    // Writes false even for rubrics never touched, as "duration" and "play" would otherwise still
    // open by default.
    for (const Entry& entry : catalog())
        setOpen(defaults, entry.id, false);
}

} // namespace qv::PaletteRubrics
