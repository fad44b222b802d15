// Reloj: the clocks of the client. The monotonic clock counts from the first
// call of the run and never goes back (frame times, time-outs, poll intervals);
// Unix time is the wall clock, for what is sent to or compared with the server
// and for cache-busting query strings. Safe on any thread.
#pragma once
#include <cstdint>

namespace motor {

class Reloj {
public:
    static std::int64_t ms();       // monotonic milliseconds since start-up
    static std::int64_t us();       // monotonic microseconds since start-up
    static std::int64_t unix_s();   // seconds since 1970-01-01 UTC
    static std::int64_t unix_ms();  // milliseconds since 1970-01-01 UTC
};

}  // namespace motor
