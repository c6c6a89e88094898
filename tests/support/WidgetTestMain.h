#pragma once

#include <QApplication>
#include <QTest>
#include <cstdio>
#include <cstdlib>

#include "Look.h"
#include "ThreadsLeftBehind.h"

// Widget tests run on the offscreen platform with the program's own fonts,
// pictures and style, as the game itself sets them up.
// A print or speech thread left in a call to its server that outlasted every
// bound ends the test as it ends the game: at once, without tearing down the
// libraries that thread might wake into.
#define ZUBBO_WIDGET_TEST_MAIN(TestClass)                               \
    int main(int argc, char* argv[]) {                                  \
        qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() \
                                       ? QByteArray("offscreen")        \
                                       : qgetenv("QT_QPA_PLATFORM"));   \
        QApplication app(argc, argv);                                   \
        Look::SetUpApplication();                                       \
        TestClass test;                                                 \
        const int status = QTest::qExec(&test, argc, argv);             \
        if (AnyThreadLeftBehind()) {                                    \
            std::fflush(stdout);                                        \
            std::_Exit(status);                                         \
        }                                                               \
        return status;                                                  \
    }
