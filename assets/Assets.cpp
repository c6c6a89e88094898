#include "Assets.h"

#include <QFont>
#include <QFontDatabase>
#include <QImageReader>
#include <QStringList>

// The resources live in a static library, whose unreferenced objects the linker would drop.
// Q_INIT_RESOURCE must stand outside any namespace.
static void InitResources() {
    Q_INIT_RESOURCE(zubbo);
}

namespace {

struct FontChoice {
    QString comic;
    QString sans;
};

bool IsInstalled(const QString& family) {
    // Not QFontDatabase::hasFamily(): it follows fontconfig aliases, and a system that maps
    // "Comic Sans MS" to some other face has not got the real font.
    return QFontDatabase::families().contains(family, Qt::CaseInsensitive);
}

// Keeps the real font when the machine has it; otherwise registers the bundled files and makes
// the wanted name a substitute for their family.
QString ChooseFamily(const QString& wanted, const QStringList& bundledFiles) {
    if (IsInstalled(wanted)) {
        return wanted;
    }
    QString bundled;
    for (const QString& file : bundledFiles) {
        const int id = QFontDatabase::addApplicationFont(file);
        if (id >= 0 && bundled.isEmpty()) {
            bundled = QFontDatabase::applicationFontFamilies(id).value(0);
        }
    }
    if (bundled.isEmpty()) {
        return wanted;
    }
    QFont::insertSubstitution(wanted, bundled);
    return bundled;
}

const FontChoice& Fonts() {
    static const FontChoice choice = [] {
        InitResources();
        // Comic Neue is drawn after Comic Sans and keeps its friendly, rounded hand. For Tahoma,
        // Liberation Sans: on Italian text its line widths stay within about one per cent of a
        // Tahoma-metric face, so labels laid out for Tahoma keep their line breaks, while DejaVu
        // Sans, the one sans serif a bare Debian brings along, runs some 15 per cent wider. Both
        // are under the OFL, which allows building them into the program.
        return FontChoice{
            ChooseFamily(QStringLiteral("Comic Sans MS"),
                         {QStringLiteral(":/assets/fonts/ComicNeue-Regular.otf"),
                          QStringLiteral(":/assets/fonts/ComicNeue-Bold.otf")}),
            ChooseFamily(QStringLiteral("Tahoma"),
                         {QStringLiteral(":/assets/fonts/LiberationSans-Regular.ttf")}),
        };
    }();
    return choice;
}

// The built-in pictures are read as what they are. Left to guess, Qt would first load every
// image-format plugin on the machine and ask each of them, which costs the start-up about a
// millisecond.
QPixmap ReadPicture(const QString& path, const char* format) {
    QImageReader reader(path, format);
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
}

}  // namespace

void LoadAssets() {
    Fonts();
}

QPixmap TitlePicture() {
    LoadAssets();
    return ReadPicture(QStringLiteral(":/assets/title.bmp"), "bmp");
}

QIcon WindowIcon() {
    LoadAssets();
    // Most screens show it as they open: decoded once, not at every screen move.
    // Title bars and task switchers want small sizes; the large one is for the
    // desktop entry, which the window manager finds through the installed theme,
    // and decoding and sending it with every window would only slow them down.
    static const QIcon icon = [] {
        QIcon sizes;
        for (const int size : {16, 32, 48}) {
            sizes.addPixmap(ReadPicture(QStringLiteral(":/assets/icon-%1.png").arg(size), "png"));
        }
        return sizes;
    }();
    return icon;
}

QString ComicFamily() {
    return Fonts().comic;
}

QString SansFamily() {
    return Fonts().sans;
}
