/*
 * Saves and restores the plug-in instance's state through lilv, using the host's world, URID map
 * and features. save asks the running instance for its state, refuses one without properties,
 * turns it into Turtle under a fixed subject URI and writes that to the file. restore reads such a
 * file and applies it to the current instance. Both need a successful instantiate first.
 */
#include "Lv2StateFile.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace Lv2StateFile
{
namespace
{
    // Where the state's description lives in the Turtle; any URI will do for a file.
    constexpr const char* kStateUri = "urn:kestrova-test:state";
} // namespace

std::string save (Lv2TestHost& host, const std::string& path)
{
    if (host.getInstance() == nullptr)
        return "no instance to save";

    auto* state = lilv_state_new_from_instance (host.getPlugin(), host.getInstance(), host.getUridMap().getMapFeatureData(), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0, host.getFeatures());

    if (state == nullptr)
        return "the plug-in gave no state";

    // An empty state is an error rather than a file, so a test never saves something that would
    // restore nothing.
    if (lilv_state_get_num_properties (state) == 0)
    {
        lilv_state_free (state);
        return "the plug-in's state has no properties";
    }

    char* text = lilv_state_to_string (host.getWorld(), host.getUridMap().getMapFeatureData(), host.getUridMap().getUnmapFeatureData(), state, kStateUri, nullptr);
    lilv_state_free (state);

    if (text == nullptr)
        return "lilv could not write the state";

    std::ofstream file (path, std::ios::binary);
    file << text;
    lilv_free (text);

    return file.good() ? std::string() : "cannot write " + path;
}

std::string restore (Lv2TestHost& host, const std::string& path)
{
    if (host.getInstance() == nullptr)
        return "no instance to restore into";

    std::ifstream file (path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();

    // A file that did not open leaves this stream not good.
    if (! file.good())
        return "cannot read " + path;

    auto* state = lilv_state_new_from_string (host.getWorld(), host.getUridMap().getMapFeatureData(), text.str().c_str());

    if (state == nullptr)
        return "lilv cannot read the state in " + path;

    // With no port-value setter passed, only the state's properties are applied to the instance.
    lilv_state_restore (state, host.getInstance(), nullptr, nullptr, 0, host.getFeatures());
    lilv_state_free (state);
    return {};
}
} // namespace Lv2StateFile
