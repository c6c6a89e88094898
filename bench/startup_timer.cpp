// Times whole runs of two programs, from fork and exec to exit, alternating between them so
// that both see the same load on the machine; prints median wall and CPU times and their ratio.
// The programs are expected to end by themselves (the game and the bare label program do so at
// their first paint: the game in its first-paint build, the label when
// ZUBBO_BENCH_EXIT_ON_FIRST_PAINT=1, which bench/startup.sh sets).
//
//   bench_startup_timer RUNS PROGRAM BASELINE
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

namespace {

// A run that has not ended by then has missed its first paint, or never got one.
constexpr unsigned kRunTimeoutSeconds = 30;

struct Run {
    double wallMs;
    double cpuMs;
};

double NowMs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

double Ms(const timeval& time) {
    return time.tv_sec * 1e3 + time.tv_usec / 1e3;
}

// False when the program could not run or did not end well.
bool TimeRun(const char* program, Run& run) {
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
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child) {
        return false;
    }
    run.wallMs = NowMs() - start;
    run.cpuMs = Ms(usage.ru_utime) + Ms(usage.ru_stime);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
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
};

Figures Summarise(const std::vector<Run>& runs) {
    std::vector<double> wall;
    std::vector<double> cpu;
    for (const Run& run : runs) {
        wall.push_back(run.wallMs);
        cpu.push_back(run.cpuMs);
    }
    return {Median(wall), *std::min_element(wall.begin(), wall.end()),
            *std::max_element(wall.begin(), wall.end()), Median(cpu)};
}

std::string Basename(const std::string& path) {
    return path.substr(path.find_last_of('/') + 1);
}

void PrintRow(const std::string& name, const Figures& figures) {
    std::printf("  %-20s %8.1f %8.1f %8.1f %8.1f\n", name.c_str(), figures.wall, figures.wallMin,
                figures.wallMax, figures.cpu);
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc != 4 || std::atoi(argv[1]) < 1) {
        std::fprintf(stderr, "usage: %s RUNS PROGRAM BASELINE\n", argv[0]);
        return 2;
    }
    const int runs = std::atoi(argv[1]);
    const char* programs[2] = {argv[2], argv[3]};
    std::vector<Run> times[2];

    // Two untimed runs each fill the page cache and prove that both programs end by themselves.
    Run run{};
    for (const char* program : programs) {
        for (int i = 0; i < 2; ++i) {
            if (!TimeRun(program, run)) {
                std::fprintf(stderr, "%s did not run to its end\n", program);
                return 1;
            }
        }
    }
    for (int i = 0; i < runs; ++i) {
        for (int k = 0; k < 2; ++k) {
            const int which = (i + k) % 2;  // who goes first alternates
            if (!TimeRun(programs[which], run)) {
                std::fprintf(stderr, "%s did not run to its end\n", programs[which]);
                return 1;
            }
            times[which].push_back(run);
        }
    }

    const Figures program = Summarise(times[0]);
    const Figures baseline = Summarise(times[1]);
    const std::string names[2] = {Basename(programs[0]), Basename(programs[1])};
    std::printf("  %-20s %8s %8s %8s %8s   (ms, medians of %d runs each)\n", "program", "wall",
                "min", "max", "cpu", runs);
    PrintRow(names[0], program);
    PrintRow(names[1], baseline);
    std::printf("  ratio %s/%s: wall %.2f, cpu %.2f\n", names[0].c_str(), names[1].c_str(),
                program.wall / baseline.wall, program.cpu / baseline.cpu);
    return 0;
}
