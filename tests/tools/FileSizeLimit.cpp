/*
 * Lowers the soft file-size limit, keeping the hard one, and ignores SIGXFSZ so oversized writes
 * fail instead of killing the process; the destructor restores both.
 */
#include "FileSizeLimit.h"

#include <csignal>

FileSizeLimit::FileSizeLimit (rlim_t bytes)
{
    getrlimit (RLIMIT_FSIZE, &previous);
    previousHandler = std::signal (SIGXFSZ, SIG_IGN);
    const rlimit limit { bytes, previous.rlim_max };
    setrlimit (RLIMIT_FSIZE, &limit);
}

FileSizeLimit::~FileSizeLimit()
{
    setrlimit (RLIMIT_FSIZE, &previous);
    std::signal (SIGXFSZ, previousHandler);
}
