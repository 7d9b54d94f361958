/*
 * Reads the steady clock as nanoseconds, matching the 1 GHz frequency the header reports.
 */
#include "platform/echtzeituhr.h"

#include <chrono>

uint64_t Echtzeituhr::Zaehler()
{
    return static_cast<uint64_t>(
        std::chrono::duration_cast<std::chrono::nanoseconds>(
            std::chrono::steady_clock::now().time_since_epoch())
            .count());
}
