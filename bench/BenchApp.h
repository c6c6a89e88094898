#pragma once

#include <QApplication>
#include <cstdlib>

#include "Look.h"

// The benchmarks that play games run on the offscreen platform, unless told otherwise, with the
// program's own fonts, pictures and style, as the game sets them up.
inline void UseOffscreenUnlessTold() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
}

inline void SetUpLikeTheGame() {
    Look::SetUpApplication();
}

// The first argument, a count of games, or the given default.
inline int GamesArgument(int argc, char* argv[], int fallback) {
    const int games = argc > 1 ? std::atoi(argv[1]) : fallback;
    return games > 0 ? games : fallback;
}
