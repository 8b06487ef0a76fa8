// Loading a design package against a bare dlopen of the same file: the designer
// reads the package attributes from the file, checks the requirements, looks up
// the registration units and runs Register; unloading withdraws what it
// registered. Each round loads and unloads, so the library is mapped afresh.
#include <designide/DesignPackages.h>

#include <benchmark/benchmark.h>

#include <dlfcn.h>

using namespace vcl;

namespace {

const char* const Package = VELTA_BENCH_PACKAGE;

void BM_BareDlopen(benchmark::State& State) {
    for (auto _ : State) {
        void* handle = dlopen(Package, RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            State.SkipWithError(dlerror());
            return;
        }
        dlclose(handle);
    }
}
BENCHMARK(BM_BareDlopen);

void BM_LoadDesignPackage(benchmark::State& State) {
    for (auto _ : State) {
        const String name = LoadDesignPackage(Package).Attributes.Name;
        UnloadDesignPackage(name);
    }
}
BENCHMARK(BM_LoadDesignPackage);

// The attributes alone: mapping the file and walking its section headers.
void BM_ReadPackageAttributes(benchmark::State& State) {
    for (auto _ : State)
        benchmark::DoNotOptimize(ReadPackageAttributes(Package));
}
BENCHMARK(BM_ReadPackageAttributes);

} // namespace
