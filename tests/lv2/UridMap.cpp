/*
 * Gives each distinct URI the next number from 1 up and hands the plug-in C callbacks whose handle
 * leads back to this object.
 */
#include "UridMap.h"

UridMap::UridMap()
{
    mapData.handle = this;
    mapData.map = [] (LV2_URID_Map_Handle handle, const char* uri)
    { return static_cast<UridMap*> (handle)->map (uri); };
    unmapData.handle = this;
    unmapData.unmap = [] (LV2_URID_Unmap_Handle handle, LV2_URID urid)
    { return static_cast<UridMap*> (handle)->unmap (urid); };
}

LV2_URID UridMap::map (const char* uri)
{
    const auto found = urids.find (uri);

    if (found != urids.end())
        return found->second;

    // A new URI's number is its 1-based place in uris, so unmap finds it at index urid - 1.
    uris.emplace_back (uri);
    const auto urid = static_cast<LV2_URID> (uris.size());
    urids.emplace (uris.back(), urid);
    return urid;
}

const char* UridMap::unmap (LV2_URID urid) const
{
    if (urid == 0 || urid > uris.size())
        return nullptr;

    return uris[urid - 1].c_str();
}
