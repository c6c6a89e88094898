// Times whole runs of two programs, from fork and exec to exit, alternating between them so
// that both see the same load on the machine; prints median wall and CPU times and their ratio.
// The programs are expected to end by themselves (the game and the bare label program do so at
// their first paint: the game in its first-paint build, the label when
// ZUBBO_BENCH_EXIT_ON_FIRST_PAINT=1, which bench/startup.sh sets).
//
// With --mapped, on an X display of its own without a window manager ($DISPLAY), it also times
// each run to the moment its first window is mapped, as the X server reports it.
//
//   bench_startup_timer [--mapped] RUNS PROGRAM BASELINE
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "MapWatcher.h"

namespace {

// A run that has not ended by then has missed its first paint, or never got one.
constexpr unsigned kRunTimeoutSeconds = 30;

struct Run {
    double wallMs;
    double cpuMs;
    double mappedMs;  // negative when not timed
};

double NowMs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

double Ms(const timeval& time) {
    return time.tv_sec * 1e3 + time.tv_usec / 1e3;
}

// False when the program could not run or did not end well, or mapped no window although
// `watcher` was to see one.
bool TimeRun(const char* program, MapWatcher* watcher, Run& run) {
    if (watcher != nullptr) {
        watcher->Discard();
    }
    const double start = NowMs();
    const pid_t child = fork();
    if (child < 0) {
        return false;
    }
    if (child == 0) {
        // Output would only cost time; a pending alarm survives exec and ends a hung run.
        if (std::freopen("/dev/null", "w", stdout) == nullptr ||
            std::freopen("/dev/null", "w", stderr) == nullptr) {
            _exit(126);
        }
        alarm(kRunTimeoutSeconds);
        execl(program, program, static_cast<char*>(nullptr));
        _exit(127);
    }
    run.mappedMs = -1;
    if (watcher != nullptr) {
        const int pidfd = static_cast<int>(syscall(SYS_pidfd_open, child, 0));
        if (pidfd >= 0) {
            const double mapped = watcher->WaitForMap(child, pidfd, kRunTimeoutSeconds * 1000);
            close(pidfd);
            run.mappedMs = mapped < 0 ? -1 : mapped - start;
        }
    }
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child) {
        return false;
    }
    run.wallMs = NowMs() - start;
    run.cpuMs = Ms(usage.ru_utime) + Ms(usage.ru_stime);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 &&
           (watcher == nullptr || run.mappedMs >= 0);
}

const char* MapNote(const MapWatcher* watcher) {
    return watcher != nullptr ? ", or mapped no window" : "";
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

struct Figures {
    double wall;
    double wallMin;
    double wallMax;
    double cpu;
    double mapped;
};

Figures Summarise(const std::vector<Run>& runs) {
    std::vector<double> wall;
    std::vector<double> cpu;
    std::vector<double> mapped;
    for (const Run& run : runs) {
        wall.push_back(run.wallMs);
        cpu.push_back(run.cpuMs);
        mapped.push_back(run.mappedMs);
    }
    return {Median(wall), *std::min_element(wall.begin(), wall.end()),
            *std::max_element(wall.begin(), wall.end()), Median(cpu), Median(mapped)};
}

std::string Basename(const std::string& path) {
    return path.substr(path.find_last_of('/') + 1);
}

void PrintRow(const std::string& name, const Figures& figures, bool mapped) {
    std::printf("  %-20s %8.1f %8.1f %8.1f %8.1f", name.c_str(), figures.wall, figures.wallMin,
                figures.wallMax, figures.cpu);
    if (mapped) {
        std::printf(" %8.1f", figures.mapped);
    }
    std::printf("\n");
}

}  // namespace

int main(int argc, char* argv[]) {
    const bool timeMap = argc > 1 && std::string(argv[1]) == "--mapped";
    if (timeMap) {
        --argc;
        ++argv;
    }
    if (argc != 4 || std::atoi(argv[1]) < 1) {
        std::fprintf(stderr, "usage: %s [--mapped] RUNS PROGRAM BASELINE\n", argv[0]);
        return 2;
    }
    const int runs = std::atoi(argv[1]);
    const char* programs[2] = {argv[2], argv[3]};
    std::vector<Run> times[2];
    MapWatcher watcherOnDisplay;
    MapWatcher* watcher = nullptr;
    if (timeMap) {
        if (!watcherOnDisplay.Ready()) {
            std::fprintf(stderr, "--mapped: cannot watch the X display\n");
            return 1;
        }
        watcher = &watcherOnDisplay;
    }

    // Two untimed runs each fill the page cache and prove that both programs end by themselves.
    Run run{};
    for (const char* program : programs) {
        for (int i = 0; i < 2; ++i) {
            if (!TimeRun(program, watcher, run)) {
                std::fprintf(stderr, "%s did not run to its end%s\n", program, MapNote(watcher));
                return 1;
            }
        }
    }
    for (int i = 0; i < runs; ++i) {
        for (int k = 0; k < 2; ++k) {
            const int which = (i + k) % 2;  // who goes first alternates
            if (!TimeRun(programs[which], watcher, run)) {
                std::fprintf(stderr, "%s did not run to its end%s\n", programs[which],
                             MapNote(watcher));
                return 1;
            }
            times[which].push_back(run);
        }
    }

    const Figures program = Summarise(times[0]);
    const Figures baseline = Summarise(times[1]);
    const std::string names[2] = {Basename(programs[0]), Basename(programs[1])};
    std::printf("  %-20s %8s %8s %8s %8s%s   (ms, medians of %d runs each)\n", "program", "wall",
                "min", "max", "cpu", timeMap ? "   mapped" : "", runs);
    PrintRow(names[0], program, timeMap);
    PrintRow(names[1], baseline, timeMap);
    std::printf("  ratio %s/%s: wall %.2f, cpu %.2f", names[0].c_str(), names[1].c_str(),
                program.wall / baseline.wall, program.cpu / baseline.cpu);
    if (timeMap) {
        std::printf(", mapped %.2f", program.mapped / baseline.mapped);
    }
    std::printf("\n");
    return 0;
}
