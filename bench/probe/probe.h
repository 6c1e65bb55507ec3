// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the benchmarks' probes read of themselves: their clocks (the monotonic one, which the
// driver's time.monotonic_ns() reads too) and the fields of /proc/self/status.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

// A clock's reading, in nanoseconds.
inline long long clockNs(clockid_t clock)
{
    timespec ts{};
    clock_gettime(clock, &ts);
    return static_cast<long long>(ts.tv_sec) * 1000000000LL + ts.tv_nsec;
}

inline long long monotonicNs() { return clockNs(CLOCK_MONOTONIC); }

// One field of /proc/self/status ("VmHWM:", "VmRSS:", ...), in KiB; -1 if it cannot be read.
inline long statusKib(const char *field)
{
    std::FILE *status = std::fopen("/proc/self/status", "r");
    if (!status) {
        return -1;
    }
    char line[256];
    long kib = -1;
    const std::size_t length = std::strlen(field);
    while (std::fgets(line, sizeof line, status)) {
        if (std::strncmp(line, field, length) == 0) {
            kib = std::strtol(line + length, nullptr, 10);
            break;
        }
    }
    std::fclose(status);
    return kib;
}
