/*
 * Gives each URI a small number and finds the URI again from it, as LV2 plug-ins expect. Both C
 * callbacks lead back to this object by its address, so it must stay in place while they are in
 * use. A mutex guards the two containers.
 */
#include "QuorvalenPlatform/Plugins/UridMap.h"

namespace qv {

UridMap::UridMap()
{
    map_.handle = this;
    map_.map = [](LV2_URID_Map_Handle handle, const char* uri) {
        return static_cast<UridMap*>(handle)->map(uri);
    };
    unmap_.handle = this;
    unmap_.unmap = [](LV2_URID_Unmap_Handle handle, LV2_URID urid) {
        return static_cast<UridMap*>(handle)->unmap(urid);
    };
}

LV2_URID UridMap::map(const char* uri)
{
    if (uri == nullptr)
        return 0;
    std::lock_guard lock(mutex_);
    // Numbers start at 1 because 0 means no URID: the first URI gets 1 and sits at uris_[0]. A
    // known URI keeps its old number.
    const auto [found, inserted] = ids_.try_emplace(uri, static_cast<LV2_URID>(uris_.size() + 1));
    if (inserted)
        uris_.emplace_back(uri);
    return found->second;
}

const char* UridMap::unmap(LV2_URID urid)
{
    std::lock_guard lock(mutex_);
    if (urid == 0 || urid > uris_.size())
        return nullptr;
    return uris_[urid - 1].c_str();
}

} // namespace qv
