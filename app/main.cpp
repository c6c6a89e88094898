#include <QApplication>
#include <QStyleFactory>
#include <memory>

#include "Assets.h"
#include "Game.h"
#include "ScorePrinter.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("zubbo"));
    QApplication::setDesktopFileName(QStringLiteral("zubbo"));
    // One look on every desktop, whatever style the system would pick.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    LoadAssets();

    Game game(std::make_unique<ScorePrinter>());
    game.Start();
    return app.exec();
}
