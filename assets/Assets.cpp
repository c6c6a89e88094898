#include "Assets.h"

#include <fontconfig/fontconfig.h>
#include <QFont>
#include <QFontDatabase>
#include <QImage>
#include <QImageReader>
#include <QStringList>
#include <array>
#include <future>
#include <mutex>

// The resources live in a static library, whose unreferenced objects the linker would drop.
// Q_INIT_RESOURCE must stand outside any namespace.
static void InitResources() {
    static std::once_flag once;
    std::call_once(once, [] { Q_INIT_RESOURCE(zubbo); });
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

// Keeps the real font when the machine has it; otherwise makes the wanted name a substitute for
// the bundled family, whose files are registered on their own (RegisterBundled).
QString ChooseFamily(const QString& wanted, const QString& bundled) {
    if (IsInstalled(wanted)) {
        return wanted;
    }
    QFont::insertSubstitution(wanted, bundled);
    return bundled;
}

std::shared_future<void>& FontSetUpBeingRead() {
    static std::shared_future<void> reading;
    return reading;
}

const FontChoice& Fonts() {
    static const FontChoice choice = [] {
        if (FontSetUpBeingRead().valid()) {
            // Qt's font database starts with fontconfig's set-up: if it is still being read,
            // reading it here too would only do the same work twice.
            FontSetUpBeingRead().wait();
        }
        InitResources();
        // Comic Neue is drawn after Comic Sans and keeps its friendly, rounded hand. For Tahoma,
        // Liberation Sans: on Italian text its line widths stay within about one per cent of a
        // Tahoma-metric face, so labels laid out for Tahoma keep their line breaks, while DejaVu
        // Sans, the one sans serif a bare Debian brings along, runs some 15 per cent wider. Both
        // are under the OFL, which allows building them into the program.
        return FontChoice{
            ChooseFamily(QStringLiteral("Comic Sans MS"), QStringLiteral("Comic Neue")),
            ChooseFamily(QStringLiteral("Tahoma"), QStringLiteral("Liberation Sans")),
        };
    }();
    return choice;
}

// Registers a bundled font file where its family stands in for a missing one.
void RegisterBundled(const QString& family, const QString& file) {
    if (family != Fonts().comic && family != Fonts().sans) {
        return;  // the machine has the real font
    }
    // A file that does not load leaves its text to fontconfig's nearest face.
    QFontDatabase::addApplicationFont(file);
}

// The built-in pictures are read as what they are. Left to guess, Qt would first load every
// image-format plugin on the machine and ask each of them, which costs the start-up about a
// millisecond.
QImage ReadImage(const QString& path, const char* format) {
    QImageReader reader(path, format);
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

constexpr std::array<int, 3> kIconSizes = {16, 32, 48};

struct Pictures {
    QImage title;
    std::array<QImage, kIconSizes.size()> icons;
};

Pictures ReadPictures() {
    InitResources();
    Pictures pictures;
    pictures.title = ReadImage(QStringLiteral(":/assets/title.bmp"), "bmp");
    for (size_t i = 0; i < kIconSizes.size(); ++i) {
        pictures.icons[i] =
            ReadImage(QStringLiteral(":/assets/icon-%1.png").arg(kIconSizes[i]), "png");
    }
    return pictures;
}

// Decoding the pictures takes the start-up a few million instructions; on a thread of its own it
// runs while the main thread sets up the fonts.
std::shared_future<Pictures>& PicturesBeingRead() {
    static std::shared_future<Pictures> pictures;
    return pictures;
}

void StartReadingPictures() {
    static std::once_flag once;
    std::call_once(
        once, [] { PicturesBeingRead() = std::async(std::launch::async, ReadPictures).share(); });
}

const Pictures& ReadyPictures() {
    StartReadingPictures();
    return PicturesBeingRead().get();
}

}  // namespace

void StartReadingFontSetUp() {
    // As they connect or show a window, Qt's platform plug-ins take the launcher's start-up token
    // out of the environment, and glibc's getenv(), which fontconfig uses, is not safe against a
    // change made meanwhile. With a token to take, the set-up is read when first needed.
    if (qEnvironmentVariableIsSet("DESKTOP_STARTUP_ID") ||
        qEnvironmentVariableIsSet("XDG_ACTIVATION_TOKEN")) {
        return;
    }
    static std::once_flag once;
    std::call_once(once, [] {
        // fontconfig is thread-safe, and FcInit() sets up the process's one current
        // configuration, which Qt's font database then finds ready.
        FontSetUpBeingRead() = std::async(std::launch::async, [] { FcInit(); }).share();
    });
}

void LoadFirstScreenAssets() {
    static const bool loaded = [] {
        StartReadingPictures();
        RegisterBundled(QStringLiteral("Comic Neue"),
                        QStringLiteral(":/assets/fonts/ComicNeue-Regular.ttf"));
        return true;
    }();
    Q_UNUSED(loaded);
}

void LoadAssets() {
    static const bool loaded = [] {
        LoadFirstScreenAssets();
        RegisterBundled(QStringLiteral("Comic Neue"),
                        QStringLiteral(":/assets/fonts/ComicNeue-Bold.ttf"));
        RegisterBundled(QStringLiteral("Liberation Sans"),
                        QStringLiteral(":/assets/fonts/LiberationSans-Regular.ttf"));
        return true;
    }();
    Q_UNUSED(loaded);
}

QPixmap TitlePicture() {
    LoadFirstScreenAssets();
    return QPixmap::fromImage(ReadyPictures().title);
}

QIcon WindowIcon() {
    LoadFirstScreenAssets();
    // Most screens show it as they open: decoded once, not at every screen move.
    // Title bars and task switchers want small sizes; the large one is for the
    // desktop entry, which the window manager finds through the installed theme,
    // and decoding and sending it with every window would only slow them down.
    static const QIcon icon = [] {
        QIcon sizes;
        for (const QImage& image : ReadyPictures().icons) {
            sizes.addPixmap(QPixmap::fromImage(image));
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
