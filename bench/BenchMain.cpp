// The benchmarks of the application's own paths run under the heap policy that the
// application sets in its main, so that they measure what the application does.
#include "QuorvalenPlatform/Memory/HeapPolicy.h"

#include <benchmark/benchmark.h>

int main(int argc, char** argv)
{
    qv::keepFreedHeap();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
