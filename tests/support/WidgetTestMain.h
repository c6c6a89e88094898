#pragma once

#include <QApplication>
#include <QTest>

#include "Look.h"

// Widget tests run on the offscreen platform with the program's own fonts,
// pictures and style, as the game itself sets them up.
#define ZUBBO_WIDGET_TEST_MAIN(TestClass)                               \
    int main(int argc, char* argv[]) {                                  \
        qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() \
                                       ? QByteArray("offscreen")        \
                                       : qgetenv("QT_QPA_PLATFORM"));   \
        QApplication app(argc, argv);                                   \
        Look::SetUpApplication();                                       \
        TestClass test;                                                 \
        return QTest::qExec(&test, argc, argv);                         \
    }
