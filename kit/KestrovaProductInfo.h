#pragma once

#include "kit/VantrellAbout.h"

namespace KestrovaProductInfo
{
// A new record on every call, so a caller may keep and change its own copy.
VantrellProductInfo::Product product();

VantrellAbout::Content aboutContent();
} // namespace KestrovaProductInfo
