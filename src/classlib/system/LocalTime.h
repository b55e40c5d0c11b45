#pragma once

#include <cstdint>

// Milliseconds since 1 January 1970 on the local wall clock: each
// platform's own reading of the time of day and its time zone.
int64_t LocalMillisecondsSinceUnixEpoch();
