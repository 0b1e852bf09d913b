#pragma once

#include <sys/resource.h>

// Lets writes past a size fail with "File too large" in this process, as a full disk makes
// them fail, with no privilege needed; the limit is lifted again when this goes.
class FileSizeLimit
{
public:
    explicit FileSizeLimit (rlim_t bytes);
    ~FileSizeLimit();

private:
    rlimit previous {};
    void (*previousHandler) (int) = nullptr;
};
