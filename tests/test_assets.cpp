#include <QFile>
#include <QFont>
#include <QFontInfo>
#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include "Assets.h"

class TestAssets : public QObject {
    Q_OBJECT

private slots:
    // Runs first: the rest of the tests see everything loaded.
    void TitleFaceLoadsFirstThenTheRest() {
        // What the title needs to open, as the game loads it: its regular face.
        LoadFirstScreenAssets();
        LoadFirstScreenAssets();
        QFont title(QStringLiteral("Comic Sans MS"), 14);
        QCOMPARE(QFontInfo(title).family(), ComicFamily());
        QCOMPARE(QFontInfo(title).styleName(), QStringLiteral("Regular"));
        // Screens may each make sure of the assets; a second call must be harmless.
        LoadAssets();
        LoadAssets();
    }

    void TitlePictureIsThePlain24BitBitmap() {
        QFile file(QStringLiteral(":/assets/title.bmp"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        QCOMPARE(bytes.size(), 145914);
        QCOMPARE(bytes.left(2), QByteArray("BM"));
        const auto* header = reinterpret_cast<const uchar*>(bytes.constData());
        QCOMPARE(qFromLittleEndian<quint16>(header + 28), quint16(24));  // bits per pixel
        QCOMPARE(qFromLittleEndian<quint32>(header + 30), quint32(0));   // uncompressed
        QCOMPARE(qFromLittleEndian<qint32>(header + 38), 3780);  // 96 dpi, in dots per metre

        const QPixmap picture = TitlePicture();
        QCOMPARE(picture.size(), QSize(220, 221));
        QVERIFY(!picture.toImage().hasAlphaChannel());
    }

    void WindowIconHasEverySize() {
        const QIcon icon = WindowIcon();
        for (const int size : {16, 32, 48}) {
            QVERIFY2(icon.availableSizes().contains(QSize(size, size)),
                     qPrintable(QString::number(size)));
            const QImage image = icon.pixmap(size, size).toImage();
            QCOMPARE(image.size(), QSize(size, size));
            // Transparent around the head, so the icon sits on any title bar.
            QCOMPARE(qAlpha(image.pixel(0, size - 1)), 0);
        }
    }

    void RequestedFontResolvesToAChosenFace_data() {
        QTest::addColumn<QString>("requested");
        QTest::addColumn<int>("weight");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("bundled");
        QTest::addColumn<QString>("style");
        QTest::newRow("ordinary text")
            << "Comic Sans MS" << int(QFont::Normal) << ComicFamily() << "Comic Neue"
            << "Regular";
        // A real bold face, not regular strokes smeared wider.
        QTest::newRow("heading") << "Comic Sans MS" << int(QFont::Bold) << ComicFamily()
                                 << "Comic Neue"
                                 << "Bold";
        QTest::newRow("small text")
            << "Tahoma" << int(QFont::Normal) << SansFamily() << "Liberation Sans"
            << "Regular";
    }

    void RequestedFontResolvesToAChosenFace() {
        QFETCH(QString, requested);
        QFETCH(int, weight);
        QFETCH(QString, chosen);
        QFETCH(QString, bundled);
        QFETCH(QString, style);
        // The real face where the machine has it, the bundled look-alike otherwise: never
        // whatever fontconfig falls back to.
        QVERIFY2(chosen == requested || chosen == bundled, qPrintable(chosen));
        QFont font(requested, 14);
        font.setWeight(QFont::Weight(weight));
        const QFontInfo info(font);
        QCOMPARE(info.family(), chosen);
        QCOMPARE(info.styleName(), style);
    }
};

// Fonts are looked up as on a fresh Debian: fontconfig sees only DejaVu, the one family Qt pulls
// in, and none of the aliases that a comic font package would bring to send "Comic Sans MS" its
// way.
int main(int argc, char** argv) {
    QTemporaryDir fontconfigDir;
    QFile config(fontconfigDir.filePath(QStringLiteral("fonts.conf")));
    if (!config.open(QIODevice::WriteOnly)) {
        return 1;
    }
    config.write(
        "<?xml version=\"1.0\"?>\n<fontconfig>\n"
        "  <dir>/usr/share/fonts/truetype/dejavu</dir>\n"
        "  <cachedir>" +
        fontconfigDir.path().toUtf8() + "</cachedir>\n</fontconfig>\n");
    config.close();
    qputenv("FONTCONFIG_FILE", config.fileName().toUtf8());

    QGuiApplication app(argc, argv);
    TestAssets test;
    return QTest::qExec(&test, argc, argv);
}
#include "test_assets.moc"
