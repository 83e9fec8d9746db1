// What a drawn frame costs beyond its wall time: the processor time of the
// whole process (the software renderers draw on threads of their own, which
// the benchmark's CPU column leaves out), and how loaded the machine was.
#pragma once

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdio>

namespace benchcost {

inline double ProcessCpuMs() {
    rusage use{};
    getrusage(RUSAGE_SELF, &use);
    const auto ms = [](const timeval& t) { return double(t.tv_sec) * 1e3 + double(t.tv_usec) / 1e3; };
    return ms(use.ru_utime) + ms(use.ru_stime);
}

// The one-minute load average (0 when it cannot be read).
inline double LoadAverage() {
    double load = 0;
    if (FILE* f = std::fopen("/proc/loadavg", "r")) {
        if (std::fscanf(f, "%lf", &load) != 1) load = 0;
        std::fclose(f);
    }
    return load;
}

// Started before the measured loop; Report puts "cpu_ms_all_threads" (per
// frame) and "load" beside the benchmark's own figures.
class FrameCost {
public:
    FrameCost() : startMs_(ProcessCpuMs()), load_(LoadAverage()) {}
    void Report(benchmark::State& state, int64_t frames) const {
        if (frames <= 0) return;
        state.counters["cpu_ms_all_threads"] = (ProcessCpuMs() - startMs_) / double(frames);
        state.counters["load"] = (load_ + LoadAverage()) / 2;
    }

private:
    double startMs_;
    double load_;
};

}  // namespace benchcost
