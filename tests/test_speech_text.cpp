#include <QtTest>

#include "SpeechText.h"

class SpeechTextTest : public QObject {
    Q_OBJECT

private slots:
    void OneText_data() {
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("spoken");

        QTest::newRow("answer dash") << "- corrono a vedere"
                                     << "corrono a vedere";
        QTest::newRow("dash inside stays") << "- delle oche - pompieri"
                                           << "delle oche - pompieri";
        QTest::newRow("answer dash with a gap") << "-   tre gatti"
                                                << "tre gatti";
        QTest::newRow("minus sign stays") << "-5"
                                          << "-5";
        QTest::newRow("padded number") << " 10"
                                       << "10";
        QTest::newRow("blank only") << "   "
                                    << "";
        QTest::newRow("gap after a word is a pause")
            << QStringLiteral("Ed eccoci") + QString(26, u' ') + QStringLiteral("fine")
            << "Ed eccoci, fine";
        QTest::newRow("each gap a pause") << "Uno  due   tre.    quattro"
                                          << "Uno, due, tre. quattro";
        QTest::newRow("gap after a stop stays one blank")
            << QStringLiteral("attenti!") + QString(40, u' ') + QStringLiteral("La risposta")
            << "attenti! La risposta";
        QTest::newRow("two blanks after a comma") << "Zubbo,  hai sbagliato:"
                                                  << "Zubbo, hai sbagliato:";
        QTest::newRow("trailing gap dropped") << QStringLiteral("PECCATO ") << "peccato";
        QTest::newRow("capitals spoken as words") << "HA VINTO:"
                                                  << "ha vinto:";
        QTest::newRow("single capital kept") << "E poi A"
                                             << "E poi A";
        QTest::newRow("line breaks and tabs") << "uno\ndue\ttre"
                                              << "uno due tre";
        QTest::newRow("huge word cut")
            << QStringLiteral("Felice di conoscerti ") + QString(40000, u'a')
            << QStringLiteral("Felice di conoscerti ") + QString(kLongestSpokenWord, u'a');
        QTest::newRow("surrogate pair never split")
            << QString(kLongestSpokenWord - 1, u'a') + QStringLiteral("\U0001F600\U0001F600")
            << QString(kLongestSpokenWord - 1, u'a');
    }

    void OneText() {
        QFETCH(QString, shown);
        QFETCH(QString, spoken);
        QCOMPARE(SpeechText(shown), spoken);
    }

    // A name of many short words is cut at a word, however long it is.
    void LongLineEndsOnAWord() {
        const QString spoken =
            SpeechText(QStringLiteral("Ciao ") +
                       QString(20000, u'x').replace(QStringLiteral("xxx"), QStringLiteral("ab ")));
        QVERIFY(spoken.size() <= kLongestSpokenLine);
        QVERIFY(spoken.size() > kLongestSpokenLine - kLongestSpokenWord);
        QVERIFY(spoken.endsWith(QStringLiteral("ab")));
    }

    void LinesEndInStopsAndEmptyOnesGo() {
        const QStringList shown{QStringLiteral("Prima risposta:"), QString(),
                                QStringLiteral("- nel bosco"), QStringLiteral(" 10"),
                                QStringLiteral("Vuoi giocare con me?")};
        const QStringList spoken{QStringLiteral("Prima risposta:"), QStringLiteral("nel bosco."),
                                 QStringLiteral("10."), QStringLiteral("Vuoi giocare con me?")};
        QCOMPARE(SpeechLines(shown), spoken);
        QCOMPARE(SpeechUtterance(shown), spoken.join(u' '));
    }
};

QTEST_APPLESS_MAIN(SpeechTextTest)
#include "test_speech_text.moc"
