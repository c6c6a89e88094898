// Memory over many games in one run: resident set and its peak after one game and after many,
// the deepest the screen moves ever stack, and how many widgets live between games.
//
//   bench_memory [GAMES]    (default 1000; offscreen platform unless QT_QPA_PLATFORM is set)
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <algorithm>
#include <cstdio>

#include <malloc.h>

#include "BenchApp.h"
#include "GamePlayer.h"

namespace {

// A "VmRSS:"-style line of /proc/self/status, in kB.
long StatusKilobytes(const QByteArray& field) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) {
        return -1;
    }
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(field)) {
            return line.mid(field.size()).trimmed().split(' ').value(0).toLong();
        }
    }
    return -1;
}

// What the program holds on the heap, in kB: unlike the resident set, it shrinks again when
// memory is freed, so it tells a leak from memory the allocator keeps for later.
long HeapKilobytes() {
    const struct mallinfo2 info = mallinfo2();
    return static_cast<long>((info.uordblks + info.hblkhd) / 1024);
}

struct Sample {
    long rss;
    long peak;
    long heap;
    qsizetype widgets;
};

Sample Measure() {
    ScreenDriver::Settle();
    return {StatusKilobytes("VmRSS:"), StatusKilobytes("VmHWM:"), HeapKilobytes(),
            QApplication::allWidgets().size()};
}

void PrintSample(const char* when, const Sample& sample) {
    std::printf("  %-22s VmRSS %7ld kB  VmHWM %7ld kB  heap in use %7ld kB  live widgets %lld\n",
                when, sample.rss, sample.peak, sample.heap, static_cast<long long>(sample.widgets));
}

}  // namespace

int main(int argc, char* argv[]) {
    UseOffscreenUnlessTold();
    QApplication app(argc, argv);
    SetUpLikeTheGame();
    const int games = GamesArgument(argc, argv, 1000);

    ScreenDriver driver;
    GamePlayer player(driver);
    qsizetype deepest = 0;
    QObject::connect(&driver.Flow(), &ScreenFlow::ScreensChanged,
                     [&] { deepest = std::max(deepest, driver.Flow().OpenScreens().size()); });

    QElapsedTimer clock;
    clock.start();
    Sample first{};
    if (!player.PlayGames(games, [&first](int number) {
            if (number == 0) {
                first = Measure();
            }
        })) {
        std::fprintf(stderr, "%s\n", qPrintable(player.Error()));
        return 1;
    }
    const Sample last = Measure();

    std::printf("memory, %d games in one run, platform %s, %.1f s\n", games,
                qPrintable(QGuiApplication::platformName()), clock.elapsed() / 1000.0);
    PrintSample("after 1 game:", first);
    PrintSample(qPrintable(QStringLiteral("after %1 games:").arg(games)), last);
    std::printf(
        "  growth from game 1 to game %d: VmRSS %+ld kB, VmHWM %+ld kB, heap %+ld kB, widgets "
        "%+lld\n",
        games, last.rss - first.rss, last.peak - first.peak, last.heap - first.heap,
        static_cast<long long>(last.widgets - first.widgets));
    std::printf("  most screens open at once: %lld\n", static_cast<long long>(deepest));
    return 0;
}
