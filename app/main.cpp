#include <QApplication>
#include <QStyleFactory>
#include <memory>

#include "Assets.h"
#include "Game.h"
#include "ScorePrinter.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("zubbo"));
    // Matches the installed desktop entry, so that docks can tie the window to it.
    QApplication::setDesktopFileName(QStringLiteral("io.github.zubbo.Zubbo"));
    // One look on every desktop, whatever style the system would pick.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    LoadAssets();

    Game game(std::make_unique<ScorePrinter>());
    game.Start();
    return app.exec();
}
