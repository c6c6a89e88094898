#include <QElapsedTimer>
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

private:
    static constexpr qint64 kLongest = 2000;
};

QTEST_GUILESS_MAIN(EngineSpeakerTest)
#include "test_engine_speaker.moc"
