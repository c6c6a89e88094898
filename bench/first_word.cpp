// Times Zubbo's first word, from outside the program, so that any build of it can be timed: from
// the moment its title window is mapped, as the X server reports it, to the first sample of
// speech that the sound card plays, as recorded from the sound server's monitor of it (less the
// recording's own latency); and the processor time that the program's speech threads (those
// named "speech", and PulseAudio's "threaded-ml") had spent by then, from their schedstat.
//
//   bench_first_word RUNS PROGRAM
//
// Run on a sound server of its own (tests/speech/private-sound.sh sets ZUBBO_SINK_MONITOR) and an
// X display of its own without a window manager ($DISPLAY); bench/first-word.sh sets both up, and
// runs this at a real-time priority where it may; the game itself then runs at normal priority.
#include <pulse/error.h>
#include <pulse/simple.h>
#include <sched.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <dirent.h>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "MapWatcher.h"

namespace {

constexpr int kRate = 22050;
constexpr int kPiece = kRate / 100;  // 10 ms
constexpr double kLoud = 0.02 * 32768;
// A run whose title says nothing by then has no voice.
constexpr double kHearSeconds = 30;

double NowMs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

// Records the monitor for as long as it lives, and notes when the first loud sample after
// Arm() was played.
class Listener {
public:
    explicit Listener(const char* monitor) {
        const pa_sample_spec format{PA_SAMPLE_S16LE, kRate, 1};
        pa_buffer_attr buffer{};
        buffer.maxlength = static_cast<uint32_t>(-1);
        buffer.fragsize = kPiece * 2;
        int error = 0;
        simple_ = pa_simple_new(nullptr, "bench_first_word", PA_STREAM_RECORD, monitor, "monitor",
                                &format, nullptr, &buffer, &error);
        if (simple_ == nullptr) {
            std::fprintf(stderr, "cannot record %s: %s\n", monitor, pa_strerror(error));
            return;
        }
        thread_ = std::thread([this] { Listen(); });
    }
    ~Listener() {
        stop_ = true;
        if (thread_.joinable()) {
            thread_.join();
        }
        if (simple_ != nullptr) {
            pa_simple_free(simple_);
        }
    }

    bool Ready() const { return simple_ != nullptr; }
    void Arm() {
        heardAt_ = -1;
        armedAt_ = NowMs();
    }
    double HeardAt() const { return heardAt_; }
    // When the last loud sample was played, of this run or the one before.
    double LastLoudAt() const { return lastLoudAt_; }

private:
    void Listen() {
        std::vector<int16_t> piece(kPiece);
        while (!stop_) {
            int error = 0;
            if (pa_simple_read(simple_, piece.data(), piece.size() * 2, &error) < 0) {
                return;
            }
            const double end = NowMs() - pa_simple_get_latency(simple_, &error) / 1e3;
            for (int i = 0; i < kPiece; ++i) {
                if (std::abs(piece[i]) >= kLoud) {
                    const double at = end - double(kPiece - i) * 1e3 / kRate;
                    lastLoudAt_ = end;
                    if (heardAt_ < 0 && armedAt_ >= 0 && at >= armedAt_) {
                        heardAt_ = at;
                    }
                    break;
                }
            }
        }
    }

    pa_simple* simple_ = nullptr;
    std::thread thread_;
    std::atomic<bool> stop_{false};
    std::atomic<double> armedAt_{-1};
    std::atomic<double> heardAt_{-1};
    std::atomic<double> lastLoudAt_{-1};
};

// Processor time, in ms, of the threads of PID named "speech" or "threaded-ml".
double SpeechThreadsCpuMs(pid_t pid) {
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    DIR* folder = opendir(tasks.c_str());
    if (folder == nullptr) {
        return -1;
    }
    double sum = 0;
    while (dirent* entry = readdir(folder)) {
        if (entry->d_name[0] == '.') {
            continue;
        }
        const std::string task = tasks + "/" + entry->d_name;
        std::string name;
        std::getline(std::ifstream(task + "/comm"), name);
        if (name.rfind("speech", 0) != 0 && name != "threaded-ml") {
            continue;
        }
        double nanoseconds = 0;
        std::ifstream(task + "/schedstat") >> nanoseconds;
        sum += nanoseconds / 1e6;
    }
    closedir(folder);
    return sum;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

void EndRun(pid_t child) {
    kill(child, SIGTERM);
    for (int i = 0; i < 50; ++i) {
        if (waitpid(child, nullptr, WNOHANG) == child) {
            return;
        }
        usleep(100000);
    }
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
}

}  // namespace

int main(int argc, char* argv[]) {
    const char* monitor = std::getenv("ZUBBO_SINK_MONITOR");
    if (argc != 3 || std::atoi(argv[1]) < 1 || monitor == nullptr) {
        std::fprintf(stderr, "usage: %s RUNS PROGRAM, with ZUBBO_SINK_MONITOR and DISPLAY set\n",
                     argv[0]);
        return 2;
    }
    const int runs = std::atoi(argv[1]);
    const char* program = argv[2];
    MapWatcher watcher;
    Listener listener(monitor);
    if (!watcher.Ready() || !listener.Ready()) {
        return 1;
    }
    std::vector<double> delays;
    std::vector<double> cpus;
    std::printf(
        "first word of %s: from its window mapped to the first sample heard (ms), and\n"
        "its speech threads' processor time by then (ms)\n",
        program);
    for (int run = 0; run < runs; ++run) {
        // What the run before left in the sound card's buffers has been played.
        while (NowMs() - listener.LastLoudAt() < 500) {
            usleep(10000);
        }
        watcher.Discard();
        listener.Arm();
        std::fflush(stdout);  // not again in the child
        const pid_t child = fork();
        if (child == 0) {
            // The timer may run at a real-time priority, to see each event at once; the game
            // runs as any program does.
            const sched_param normal{};
            sched_setscheduler(0, SCHED_OTHER, &normal);
            if (std::freopen("/dev/null", "w", stdout) == nullptr ||
                std::freopen("/dev/null", "w", stderr) == nullptr) {
                _exit(126);
            }
            execl(program, program, static_cast<char*>(nullptr));
            _exit(127);
        }
        const int pidfd = static_cast<int>(syscall(SYS_pidfd_open, child, 0));
        const double mapped = watcher.WaitForMap(child, pidfd, 30000);
        close(pidfd);
        const double deadline = NowMs() + kHearSeconds * 1000;
        while (listener.HeardAt() < 0 && NowMs() < deadline) {
            usleep(2000);
        }
        const double cpu = SpeechThreadsCpuMs(child);
        const double heard = listener.HeardAt();
        EndRun(child);
        if (mapped < 0 || heard < 0) {
            std::printf("  run %d: %s\n", run + 1, mapped < 0 ? "no window" : "nothing heard");
            continue;
        }
        delays.push_back(heard - mapped);
        cpus.push_back(cpu);
        std::printf("  run %d: %8.1f ms  %8.1f ms CPU\n", run + 1, heard - mapped, cpu);
    }
    if (delays.empty()) {
        return 1;
    }
    std::printf("  median of %zu: %8.1f ms  %8.1f ms CPU (first word %.1f to %.1f ms)\n",
                delays.size(), Median(delays), Median(cpus),
                *std::min_element(delays.begin(), delays.end()),
                *std::max_element(delays.begin(), delays.end()));
    return delays.size() == static_cast<size_t>(runs) ? 0 : 1;
}
