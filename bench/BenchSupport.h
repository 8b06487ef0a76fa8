// What the benchmarks share: the headless window system, memory readings and
// where the peers keep their data.
#pragma once

#include <vcl/Forms.h>
#include <vcl/backend/Headless.h>

#include <malloc.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

namespace bench {

// Benchmarks paint into memory, whatever display the shell has.
inline void UseHeadless() {
    static const bool once = [] {
        vcl::SetWindowSystem(std::make_unique<vcl::THeadlessWindowSystem>());
        return true;
    }();
    (void)once;
}

// Resident memory now ("VmRSS:") and at its peak ("VmHWM:"), in KiB.
inline long StatusKiB(const char* Key) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(Key, 0) == 0) return std::stol(line.substr(std::string(Key).size()));
    return 0;
}

struct TMemory {
    long ResidentBytes = 0; // what the peers measure
    long HeapBytes = 0;     // bytes the allocator has handed out
};

inline TMemory MemoryNow() {
    const struct mallinfo2 m = mallinfo2();
    return {StatusKiB("VmRSS:") * 1024, static_cast<long>(m.uordblks + m.hblkhd)};
}

// The folder the peers' run builds into and keeps people.db in.
inline std::string PeersDir() {
    const char* dir = std::getenv("VELTA_PEERS_DIR");
    return dir && *dir ? dir : "/tmp/velta-peers";
}

} // namespace bench
