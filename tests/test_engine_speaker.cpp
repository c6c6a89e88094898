#include <signal.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <memory>

#include "EngineSpeaker.h"

// Zubbo's voice on a sound server of the test's own: PulseAudio with a null sink whose monitor is
// recorded. What the game hears of it (Say and Stop) never waits, whatever the server does; what
// a child hears is the speech itself, cut at once by Stop, from a stream named as the game.
namespace {

// The calls that the game makes take microseconds; a wait on the server would last seconds.
constexpr qint64 kCallsBound = 2000;
// The program's end: the speech thread lets go within half a second, or is left behind.
constexpr qint64 kEndBound = 2000;
// Speech to be heard, on a busy machine: the engine's set-up, the server's answer, the sound.
constexpr int kHearBound = 15000;
// A stopped voice is silent this soon (what the stream holds is dropped, not played out).
constexpr int kCutBound = 1000;

constexpr int kRate = 22050;
constexpr int kWindow = kRate / 20;  // 50 ms
constexpr double kLoud = 0.01 * 32768;

const QStringList kLongSpeech{QStringLiteral(
    "C'era una volta, nel bosco più fitto, uno gnomo che contava le foglie di ogni albero, una "
    "per una, dalla mattina alla sera, e non finiva mai di contarle.")};

// A PulseAudio server in a folder of the test's, with a null sink (or no sink at all), on a
// socket that survives its restart.
class SoundServer {
public:
    SoundServer(const QString& folder, bool withDevice) : folder_(folder), withDevice_(withDevice) {
        environment_ = QProcessEnvironment::systemEnvironment();
        environment_.insert(QStringLiteral("HOME"), folder_);
        environment_.insert(QStringLiteral("XDG_RUNTIME_DIR"), folder_);
        environment_.insert(QStringLiteral("PULSE_SERVER"), Address());
    }
    ~SoundServer() { Kill(); }

    QString Address() const {
        return QStringLiteral("unix:") + folder_ + QStringLiteral("/pulse.sock");
    }

    bool Start() {
        QStringList arguments{
            QStringLiteral("-n"),
            QStringLiteral("--daemonize=no"),
            QStringLiteral("--exit-idle-time=-1"),
            QStringLiteral("--use-pid-file=no"),
            QStringLiteral("--disable-shm=yes"),
            QStringLiteral("-L"),
            QStringLiteral("module-native-protocol-unix auth-anonymous=1 socket=") + folder_ +
                QStringLiteral("/pulse.sock")};
        if (withDevice_) {
            arguments << QStringLiteral("-L")
                      << QStringLiteral("module-null-sink sink_name=zubbo rate=22050 channels=1");
        }
        server_ = std::make_unique<QProcess>();
        server_->setProcessEnvironment(environment_);
        server_->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        server_->start(QStringLiteral("pulseaudio"), arguments);
        if (!server_->waitForStarted(10000)) {
            return false;
        }
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 20000) {
            if (Pactl({QStringLiteral("info")}).has_value()) {
                return true;
            }
            QTest::qWait(100);
        }
        return false;
    }

    void Pause() { ::kill(static_cast<pid_t>(server_->processId()), SIGSTOP); }
    void Resume() { ::kill(static_cast<pid_t>(server_->processId()), SIGCONT); }
    void Kill() {
        if (server_ == nullptr) {
            return;
        }
        Resume();
        server_->kill();
        server_->waitForFinished(10000);
        server_.reset();
    }

    std::optional<QString> Pactl(const QStringList& arguments) const {
        QProcess pactl;
        pactl.setProcessEnvironment(environment_);
        pactl.start(QStringLiteral("pactl"), arguments);
        if (!pactl.waitForFinished(5000) || pactl.exitCode() != 0) {
            pactl.kill();
            pactl.waitForFinished();
            return std::nullopt;
        }
        return QString::fromUtf8(pactl.readAllStandardOutput());
    }

    const QProcessEnvironment& Environment() const { return environment_; }

private:
    QString folder_;
    bool withDevice_;
    QProcessEnvironment environment_;
    std::unique_ptr<QProcess> server_;
};

// What the null sink plays, as it plays it.
class Recorder {
public:
    explicit Recorder(const SoundServer& server) {
        parec_.setProcessEnvironment(server.Environment());
        QObject::connect(&parec_, &QProcess::readyReadStandardOutput,
                         [this] { raw_ += parec_.readAllStandardOutput(); });
        parec_.start(
            QStringLiteral("parec"),
            {QStringLiteral("-d"), QStringLiteral("zubbo.monitor"), QStringLiteral("--raw"),
             QStringLiteral("--format=s16le"), QStringLiteral("--rate=22050"),
             QStringLiteral("--channels=1"), QStringLiteral("--latency-msec=20")});
    }
    ~Recorder() {
        parec_.kill();
        parec_.waitForFinished(5000);
    }

    // Samples recorded so far.
    int Now() const { return static_cast<int>(raw_.size() / 2); }

    // A loud 50 ms window after sample FROM.
    bool LoudSince(int from) const {
        for (int at = from; at + kWindow <= Now(); at += kWindow) {
            if (Rms(at, kWindow) >= kLoud) {
                return true;
            }
        }
        return false;
    }

    // The last LENGTH samples recorded after sample FROM are all quiet.
    bool QuietTail(int from, int length) const {
        if (Now() - from < length) {
            return false;
        }
        for (int at = Now() - length; at + kWindow <= Now(); at += kWindow) {
            if (Rms(at, kWindow) >= kLoud / 10) {
                return false;
            }
        }
        return true;
    }

    // The longest run of quiet 50 ms windows between the first and the last loud one after FROM,
    // in milliseconds.
    int LongestPauseSince(int from) const {
        int longest = 0;
        int run = 0;
        bool started = false;
        for (int at = from; at + kWindow <= Now(); at += kWindow) {
            if (Rms(at, kWindow) >= kLoud) {
                longest = started ? std::max(longest, run) : 0;
                started = true;
                run = 0;
            } else if (Rms(at, kWindow) < kLoud / 10) {
                run += 50;
            }
        }
        return longest;
    }

private:
    double Rms(int at, int length) const {
        const auto* samples = reinterpret_cast<const qint16*>(raw_.constData());
        double sum = 0;
        for (int i = at; i < at + length; ++i) {
            sum += double(samples[i]) * samples[i];
        }
        return std::sqrt(sum / length);
    }

    QProcess parec_;
    QByteArray raw_;
};

// Says and stops over and over, as a child's quick clicks do: false if it took longer than a
// wait on the server would.
bool CallsReturnAtOnce(EngineSpeaker& speaker, qint64* elapsed) {
    QElapsedTimer clock;
    clock.start();
    QObject question;
    QObject outcome;
    for (int i = 0; i < 200; ++i) {
        speaker.Say(&question, {QStringLiteral("Quale risposta scegli?")});
        speaker.Say(&outcome, {QStringLiteral("Eccellente."), QStringLiteral("10.")});
        speaker.Stop(&question);  // not speaking about it: nothing to do
        speaker.Stop(&outcome);
    }
    *elapsed = clock.elapsed();
    return *elapsed < kCallsBound;
}

}  // namespace

class EngineSpeakerTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        QVERIFY(folder_.isValid());
        // The client library reads and writes its settings under HOME.
        qputenv("HOME", folder_.path().toLocal8Bit());
        qputenv("XDG_RUNTIME_DIR", folder_.path().toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", folder_.path().toLocal8Bit());
    }

    // Heard, as a stream that the desktop's sound settings list as the game's, with a pause
    // between lines; and Stop cuts it at once.
    void SpeaksAsItselfAndStopsAtOnce() {
        SoundServer server(folder_.path(), true);
        QVERIFY(server.Start());
        qputenv("PULSE_SERVER", server.Address().toLocal8Bit());
        Recorder recorder(server);
        EngineSpeaker speaker;
        QObject title;

        int mark = recorder.Now();
        speaker.Say(&title, {QStringLiteral("Uno."), QStringLiteral("Due.")});
        QTRY_VERIFY_WITH_TIMEOUT(recorder.LoudSince(mark), kHearBound);
        QTRY_VERIFY_WITH_TIMEOUT(recorder.QuietTail(mark, kRate), kHearBound);
        QVERIFY2(recorder.LongestPauseSince(mark) >= 300,
                 qPrintable(QString::number(recorder.LongestPauseSince(mark))));

        const std::optional<QString> streams =
            server.Pactl({QStringLiteral("list"), QStringLiteral("sink-inputs")});
        QVERIFY(streams.has_value());
        for (const char* property :
             {"application.name = \"Zubbo\"", "application.id = \"io.github.zubbo.Zubbo\"",
              "application.icon_name = \"zubbo\"", "media.role = \"game\"",
              "media.name = \"Zubbo\""}) {
            QVERIFY2(streams->contains(QLatin1String(property)), qPrintable(*streams));
        }
        QVERIFY2(streams->contains(QStringLiteral("application.process.id = \"%1\"").arg(getpid())),
                 qPrintable(*streams));

        mark = recorder.Now();
        speaker.Say(&title, kLongSpeech);
        QTRY_VERIFY_WITH_TIMEOUT(recorder.LoudSince(mark), kHearBound);
        mark = recorder.Now();
        speaker.Stop(&title);
        QTRY_VERIFY_WITH_TIMEOUT(recorder.QuietTail(mark, kRate / 5), kCutBound);
        // And stays quiet: nothing of the long text comes after.
        mark = recorder.Now();
        QTRY_VERIFY_WITH_TIMEOUT(recorder.Now() - mark >= kRate, kHearBound);
        QVERIFY(!recorder.LoudSince(mark));
    }

    // Whatever the sound server does, the game's calls return at once and its end waits at most
    // a moment; where the server comes back, the next request is heard.
    void NeverWaitsOnTheServer_data() {
        QTest::addColumn<QString>("server");    // none, no-device, working
        QTest::addColumn<QString>("breakage");  // how it fails: stop, kill
        QTest::addColumn<bool>("midSentence");  // while speaking, or before the first request
        QTest::addColumn<bool>("comesBack");    // resumed or restarted before the end

        QTest::newRow("no sound server") << "none"
                                         << "" << false << false;
        QTest::newRow("no sound device") << "no-device"
                                         << "" << false << false;
        QTest::newRow("stopped before the first word, ended stopped") << "working"
                                                                      << "stop" << false << false;
        QTest::newRow("stopped mid-sentence, ended stopped") << "working"
                                                             << "stop" << true << false;
        QTest::newRow("stopped mid-sentence, resumed") << "working"
                                                       << "stop" << true << true;
        QTest::newRow("killed mid-sentence, ended without") << "working"
                                                            << "kill" << true << false;
        QTest::newRow("killed mid-sentence, restarted") << "working"
                                                        << "kill" << true << true;
    }

    void NeverWaitsOnTheServer() {
        QFETCH(QString, server);
        QFETCH(QString, breakage);
        QFETCH(bool, midSentence);
        QFETCH(bool, comesBack);

        std::unique_ptr<SoundServer> sound;
        std::unique_ptr<Recorder> recorder;
        if (server == QLatin1String("none")) {
            qputenv("PULSE_SERVER", ("unix:" + folder_.path() + "/nothing-here").toLocal8Bit());
        } else {
            sound =
                std::make_unique<SoundServer>(folder_.path(), server == QLatin1String("working"));
            QVERIFY(sound->Start());
            qputenv("PULSE_SERVER", sound->Address().toLocal8Bit());
            if (server == QLatin1String("working")) {
                recorder = std::make_unique<Recorder>(*sound);
            }
        }

        auto speaker = std::make_unique<EngineSpeaker>();
        QObject screen;
        qint64 elapsed = 0;
        auto breakIt = [&] {
            if (breakage == QLatin1String("stop")) {
                sound->Pause();
            } else if (breakage == QLatin1String("kill")) {
                recorder.reset();
                sound->Kill();
            }
        };
        if (!midSentence) {
            breakIt();
        }
        QVERIFY2(CallsReturnAtOnce(*speaker, &elapsed), qPrintable(QString::number(elapsed)));
        speaker->Say(&screen, kLongSpeech);
        if (midSentence) {
            QTRY_VERIFY_WITH_TIMEOUT(recorder->LoudSince(0), kHearBound);
            breakIt();
        }
        // While broken, and while the engine finds out.
        QVERIFY2(CallsReturnAtOnce(*speaker, &elapsed), qPrintable(QString::number(elapsed)));
        speaker->Say(&screen, kLongSpeech);
        QVERIFY2(CallsReturnAtOnce(*speaker, &elapsed), qPrintable(QString::number(elapsed)));

        if (comesBack) {
            if (breakage == QLatin1String("stop")) {
                sound->Resume();
            } else {
                QVERIFY(sound->Start());
                recorder = std::make_unique<Recorder>(*sound);
            }
            // The next request after the server's return is heard (requests keep coming, as
            // screens open, until one is).
            QElapsedTimer clock;
            clock.start();
            const int mark = recorder->Now();
            while (!recorder->LoudSince(mark) && clock.elapsed() < 2 * kHearBound) {
                speaker->Say(&screen, {QStringLiteral("Eccomi di nuovo.")});
                QTest::qWait(1000);
            }
            QVERIFY2(recorder->LoudSince(mark), "not heard after the server came back");
        }

        QElapsedTimer clock;
        clock.start();
        speaker.reset();
        QVERIFY2(clock.elapsed() < kEndBound, qPrintable(QString::number(clock.elapsed())));
    }

private:
    QTemporaryDir folder_;
};

QTEST_GUILESS_MAIN(EngineSpeakerTest)
#include "test_engine_speaker.moc"
