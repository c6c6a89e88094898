#include <sys/resource.h>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QtTest>

#include "EngineSpeaker.h"

// The game's voice never holds up the game, whatever the speech server does.
// Run on a private sound server (tests/speech/private-sound.sh), with a speech
// server that works, none at all, or one that takes connections and never
// answers. The bounds are far above the microseconds these calls take: they
// catch a wait on the server, which lasts for good.
class EngineSpeakerTest : public QObject {
    Q_OBJECT

private slots:
    void NeverWaitsOnTheServer() {
        QElapsedTimer clock;
        clock.start();
        auto speaker = std::make_unique<EngineSpeaker>();
        QObject question;
        QObject outcome;
        for (int i = 0; i < 200; ++i) {
            speaker->Say(&question, {QStringLiteral("Quale risposta scegli?")});
            speaker->Say(&outcome, {QStringLiteral("Eccellente."), QStringLiteral("10.")});
            speaker->Stop(&question);  // not speaking about it: nothing to do
            speaker->Stop(&outcome);
        }
        QVERIFY2(clock.elapsed() < kLongest, qPrintable(QString::number(clock.elapsed())));
        // Give the engine thread time to meet the server, then end mid-speech.
        speaker->Say(&question, {QStringLiteral("Ciao, mi chiamo Zubbo.")});
        QTest::qWait(1500);
        clock.restart();
        speaker.reset();
        QVERIFY2(clock.elapsed() < kLongest, qPrintable(QString::number(clock.elapsed())));
    }

    // A speech server that the voice starts on demand, as on a desktop, and the synthesisers that
    // server starts, make way for the game: they run at a lower priority than the program.
    void ServerStartedHereYields() {
        if (!qEnvironmentVariableIsSet("ZUBBO_SPEECH_ON_DEMAND")) {
            QSKIP("the speech server was started before this program");
        }
        EngineSpeaker speaker;
        QObject title;
        speaker.Say(&title, {QStringLiteral("Clicca sullo gnomo per cominciare.")});
        const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
        QFile pidFile(runtime + QStringLiteral("/speech-dispatcher/pid/speech-dispatcher.pid"));
        QTRY_VERIFY_WITH_TIMEOUT(pidFile.exists(), 10000);
        QVERIFY(pidFile.open(QIODevice::ReadOnly));
        const QString server = QString::fromLatin1(pidFile.readAll().trimmed());
        QTRY_VERIFY_WITH_TIMEOUT(!SynthesisersIn(runtime).isEmpty(), 10000);
        const QStringList started = QStringList{server} + SynthesisersIn(runtime);
        const int wanted = std::min(getpriority(PRIO_PROCESS, 0) + 10, 19);
        for (const QString& pid : started) {
            errno = 0;
            const int theirs = getpriority(PRIO_PROCESS, static_cast<id_t>(pid.toInt()));
            QVERIFY2(errno == 0, qPrintable(pid));
            QVERIFY2(
                theirs >= wanted,
                qPrintable(QStringLiteral("process %1 runs at niceness %2").arg(pid).arg(theirs)));
        }
    }

private:
    // The speech synthesisers (speech-dispatcher's modules) running in RUNTIME.
    static QStringList SynthesisersIn(const QString& runtime) {
        QStringList found;
        const QByteArray mark = "XDG_RUNTIME_DIR=" + runtime.toLocal8Bit();
        const QStringList pids = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs);
        for (const QString& pid : pids) {
            QFile comm(QStringLiteral("/proc/%1/comm").arg(pid));
            QFile variables(QStringLiteral("/proc/%1/environ").arg(pid));
            if (comm.open(QIODevice::ReadOnly) && comm.readAll().startsWith("sd_") &&
                variables.open(QIODevice::ReadOnly) &&
                variables.readAll().split('\0').contains(mark)) {
                found << pid;
            }
        }
        return found;
    }

    static constexpr qint64 kLongest = 2000;
};

QTEST_GUILESS_MAIN(EngineSpeakerTest)
#include "test_engine_speaker.moc"
