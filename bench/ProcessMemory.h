// The process's own memory as Linux counts it, for the benchmarks that report memory.
#pragma once

#include <malloc.h>

#include <fstream>
#include <string>

namespace qv::bench {

// A field of /proc/self/status ("VmRSS", "VmHWM") in MiB; 0 when it is not there.
inline double statusMiB(const std::string& field)
{
    std::ifstream status("/proc/self/status");
    std::string name;
    double kib = 0;
    while (status >> name) {
        if (name == field + ":") {
            status >> kib;
            return kib / 1024;
        }
    }
    return 0;
}

// Starts the peak resident memory (VmHWM) again from the resident memory of now.
inline void restartPeak()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

// The heap blocks in use, mapped ones included, in MiB: what the process holds, not what the
// allocator keeps of what it freed.
inline double liveHeapMiB()
{
    const struct mallinfo2 info = mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd) / (1024.0 * 1024.0);
}

} // namespace qv::bench
