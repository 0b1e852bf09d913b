#pragma once

#include "Lv2TestHost.h"

#include <string>

// The plug-in instance's state as an LV2 host keeps it in a project: lilv asks the
// plug-in's state interface for its properties and writes them as Turtle, and gives them
// back to a new instance the same way. Port values are not part of it: the only input
// control ports of the plug-in are the host's own enable and free-wheel switches.
namespace Lv2StateFile
{
// Each returns an error text, empty on success.
std::string save (Lv2TestHost& host, const std::string& path);
std::string restore (Lv2TestHost& host, const std::string& path);
} // namespace Lv2StateFile
