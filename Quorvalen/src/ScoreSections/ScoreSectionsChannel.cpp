/*
 * Keeps one entry per score id and tells listeners of each change; a pointer from editor() lasts
 * until that id is withdrawn.
 */
#include "ScoreSections/ScoreSectionsChannel.h"

namespace qv {

ScoreSectionsChannel& ScoreSectionsChannel::shared()
{
    static ScoreSectionsChannel channel;
    return channel;
}

void ScoreSectionsChannel::publish(const Uuid& id, Editor editor)
{
    editors_.insert_or_assign(id, std::move(editor));
    emit changed(id);
}

void ScoreSectionsChannel::withdraw(const Uuid& id)
{
    // Silent for an id that has no entry.
    if (editors_.erase(id) > 0)
        emit changed(id);
}

const ScoreSectionsChannel::Editor* ScoreSectionsChannel::editor(const Uuid& id) const
{
    const auto found = editors_.find(id);
    return found == editors_.end() ? nullptr : &found->second;
}

} // namespace qv
