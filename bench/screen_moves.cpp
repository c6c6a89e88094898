// The time of single screen moves over whole games played through the windows: from the click or
// key that makes a move until the screen it shows has been painted.
//
//   bench_screen_moves [GAMES [speech|unwatched]]
//
// GAMES is 50 unless given; the platform is offscreen unless QT_QPA_PLATFORM is set.
#include <QApplication>
#include <QMap>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include "BenchApp.h"
#include "EngineSpeaker.h"
#include "GamePlayer.h"
#include "ScreenVoice.h"

namespace {

QString KindOf(ScreenId from, ScreenId to) {
    if (from == ScreenId::Question && IsOutcomeScreen(to)) {
        return QStringLiteral("answer -> outcome");
    }
    if (IsOutcomeScreen(from) && to == ScreenId::Question) {
        return QStringLiteral("OK -> next question");
    }
    if (IsOutcomeScreen(from) && to == ScreenId::Final) {
        return QStringLiteral("OK -> final");
    }
    if (to == ScreenId::Review || from == ScreenId::Review) {
        return QStringLiteral("review open/close");
    }
    return QStringLiteral("start and end of a game");
}

// Nearest-rank percentile of sorted times, in milliseconds.
double Percentile(const std::vector<qint64>& sorted, double percent) {
    const auto rank = static_cast<size_t>(std::ceil(percent / 100.0 * sorted.size()));
    return sorted.at(std::max<size_t>(rank, 1) - 1) / 1e6;
}

void PrintRow(const QString& kind, std::vector<qint64> times) {
    std::sort(times.begin(), times.end());
    std::printf("  %-24s %6zu  %8.3f  %8.3f  %8.3f\n", qPrintable(kind), times.size(),
                Percentile(times, 50), Percentile(times, 99), times.back() / 1e6);
}

}  // namespace

int main(int argc, char* argv[]) {
    UseOffscreenUnlessTold();
    QApplication app(argc, argv);
    SetUpLikeTheGame();
    const int games = GamesArgument(argc, argv, 50);

    // The second argument chooses how the screens are watched for speech:
    //   (none)     watched, and what would be said goes nowhere;
    //   speech     the system's voice speaks too, on its own thread, as in the game (run it on a
    //              sound server of its own: tests/speech/private-sound.sh);
    //   unwatched  not watched at all, as before the game spoke.
    const QString mode = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    struct Silent : Speaker {
        void Say(const QObject*, const QStringList&) override {}
        void Stop(const QObject*) override {}
    } silent;
    std::unique_ptr<EngineSpeaker> voiceOfTheGame;
    if (mode == QLatin1String("speech")) {
        voiceOfTheGame = std::make_unique<EngineSpeaker>();
    }
    std::unique_ptr<ScreenVoice> voice;
    if (mode != QLatin1String("unwatched")) {
        voice = std::make_unique<ScreenVoice>(
            voiceOfTheGame != nullptr ? static_cast<Speaker&>(*voiceOfTheGame) : silent);
    }

    QMap<QString, std::vector<qint64>> times;
    std::vector<qint64> all;
    ScreenDriver driver;
    GamePlayer player(driver, [&](ScreenId from, ScreenId to, qint64 nanoseconds) {
        times[KindOf(from, to)].push_back(nanoseconds);
        all.push_back(nanoseconds);
    });
    if (!player.PlayGames(games)) {
        std::fprintf(stderr, "%s\n", qPrintable(player.Error()));
        return 1;
    }

    std::printf("screen moves, %d games, platform %s (ms)\n", games,
                qPrintable(QGuiApplication::platformName()));
    std::printf("  %-24s %6s  %8s  %8s  %8s\n", "move", "count", "median", "p99", "max");
    for (auto it = times.cbegin(); it != times.cend(); ++it) {
        PrintRow(it.key(), it.value());
    }
    PrintRow(QStringLiteral("all moves"), all);
    std::printf("  moves whose new screen was not painted: %d\n", player.UnpaintedMoves());
    return player.UnpaintedMoves() == 0 ? 0 : 1;
}
