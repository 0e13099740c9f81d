#include "StartTrace.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace platform {

void traceStage(const char *stage)
{
    static const bool enabled = std::getenv("POMELO_TRACE") != nullptr;
    if (!enabled)
        return;
    timespec now {};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    std::fprintf(stderr, "pomelo-trace %.3f %s\n", double(now.tv_sec) * 1000.0 + double(now.tv_nsec) / 1e6, stage);
    std::fflush(stderr);
}

} // namespace platform
