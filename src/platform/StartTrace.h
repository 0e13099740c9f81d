#pragma once

// With POMELO_TRACE set in the environment, each call writes one line to the standard error,
// "pomelo-trace <monotonic clock in ms> <stage>", so that a benchmark can tell where a start
// spends its time. Without it, a call costs one test of a flag.
namespace platform {

void traceStage(const char *stage);

} // namespace platform
