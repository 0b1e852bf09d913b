#pragma once

#include <lv2/urid/urid.h>

#include <deque>
#include <string>
#include <unordered_map>

// The host's URI-to-number table, handed to the plug-in as the urid:map and urid:unmap
// features. URIDs start at 1 (0 means "none") and stay valid for the host's lifetime.
class UridMap
{
public:
    UridMap();

    UridMap (const UridMap&) = delete;
    UridMap& operator= (const UridMap&) = delete;

    LV2_URID map (const char* uri);
    const char* unmap (LV2_URID urid) const;

    LV2_URID_Map* getMapFeatureData() { return &mapData; }
    LV2_URID_Unmap* getUnmapFeatureData() { return &unmapData; }

private:
    std::deque<std::string> uris; // a deque keeps the strings where unmap's callers point
    std::unordered_map<std::string, LV2_URID> urids;
    LV2_URID_Map mapData;
    LV2_URID_Unmap unmapData;
};
