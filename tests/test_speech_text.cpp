/*
 * Data-driven Qt tests pin down how shown text becomes spoken text. SpeechText cleans one shown
 * line. SpeechLines turns a list of lines into spoken lines, dropping empty ones and adding a stop
 * where a line lacks closing punctuation. SpeechUtterance joins those lines into one string. Each
 * row compares a literal input against the exact expected output, so the rows read as a
 * specification of the rules.
 */
#include <QTest>

#include "SpeechText.h"

class SpeechTextTest : public QObject {
    Q_OBJECT

private slots:
    // Each row pairs a shown line with what SpeechText must give. A leading answer dash and the
    // blanks after it go, but a dash glued to a digit is a minus sign and stays. Runs of two or
    // more blanks become ", ", or one blank after a stop or a comma; a trailing blank is dropped.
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
        QTest::newRow("trailing gap dropped") << QStringLiteral("PECCATO ") << "Peccato";
        // Words, not letters, and a sentence still starts with a capital:
        // the speech engine ends a sentence at a stop only before one.
        QTest::newRow("heading in capitals, in sentence case") << "PECCATO"
                                                               << "Peccato";
        // Words of two or more capitals are lowered, with a capital kept only where a sentence
        // starts, even after a sign as in "(OK)"; a lone capital such as "A" is left as it is.
        QTest::newRow("capitals spoken as words") << "HA VINTO:"
                                                  << "Ha vinto:";
        QTest::newRow("capitals after a stop start a sentence") << "bene. ADA HA VINTO!"
                                                                << "bene. Ada ha vinto!";
        QTest::newRow("capitals inside a sentence") << "per te PUNTI: 10"
                                                    << "per te punti: 10";
        QTest::newRow("capitals after a sign") << "(OK)"
                                               << "(Ok)";
        QTest::newRow("single capital kept") << "E poi A"
                                             << "E poi A";
        QTest::newRow("line breaks and tabs") << "uno\ndue\ttre"
                                              << "uno due tre";
        // A word longer than kLongestSpokenWord is cut to that many characters, while the words
        // before it are kept whole.
        QTest::newRow("huge word cut")
            << QStringLiteral("Felice di conoscerti ") + QString(40000, u'a')
            << QStringLiteral("Felice di conoscerti ") + QString(kLongestSpokenWord, u'a');
        // The first emoji starts at the cut limit and takes two UTF-16 units, so cutting at the
        // limit would keep half a pair; the expected text drops the whole pair instead.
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
        // Replacing each "xxx" with "ab " turns 20000 x's into 6666 words "ab" and a trailing
        // "xx", far longer than kLongestSpokenLine. The checks require the cut result to fit, to
        // lose less than one longest word, and to end on a whole "ab".
        const QString spoken =
            SpeechText(QStringLiteral("Ciao ") +
                       QString(20000, u'x').replace(QStringLiteral("xxx"), QStringLiteral("ab ")));
        QVERIFY(spoken.size() <= kLongestSpokenLine);
        QVERIFY(spoken.size() > kLongestSpokenLine - kLongestSpokenWord);
        QVERIFY(spoken.endsWith(QStringLiteral("ab")));
    }

    // Each line is a sentence of its own: a line after one that ends a
    // sentence starts with a capital, so that a heading, a name or a number
    // never runs into the line after it; after a comma or a colon the
    // sentence goes on.
    void EachLineASentence_data() {
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QString>("spoken");

        // SpeechUtterance makes each line a sentence: a line with no closing punctuation gets a
        // stop, and the next line's first letter is raised; after a comma or a colon the next line
        // goes on in lower case.
        QTest::newRow("heading then points") << QStringList{"PECCATO", " 10"} << "Peccato. 10.";
        QTest::newRow("points then heading")
            << QStringList{"per te punti:", " 10", "PECCATO"} << "Per te punti: 10. Peccato.";
        QTest::newRow("name then a line in lower case")
            << QStringList{"ECCELLENTE", "ada", "per te punti:", "5"}
            << "Eccellente. Ada. Per te punti: 5.";
        QTest::newRow("points then a line in lower case")
            << QStringList{"con punti:", "87", "invece ha perso:", "Zubbo lo gnomo"}
            << "Con punti: 87. Invece ha perso: Zubbo lo gnomo.";
        QTest::newRow("after a question")
            << QStringList{"Vuoi giocare con me?", "si", "no"} << "Vuoi giocare con me? Si. No.";
        QTest::newRow("a comma goes on")
            << QStringList{"Ciao, mi chiamo Zubbo,", "e tu?"} << "Ciao, mi chiamo Zubbo, e tu?";
        QTest::newRow("a colon goes on") << QStringList{"Zubbo, hai sbagliato:", "per te punti:"}
                                         << "Zubbo, hai sbagliato: per te punti:";
        // A line that begins with no letter, such as "-5", has nothing to raise and is kept as it
        // is; the answer dash of the second line still goes.
        QTest::newRow("no letter to raise") << QStringList{"-5", "- 3 gatti"} << "-5. 3 gatti.";
    }

    void EachLineASentence() {
        QFETCH(QStringList, shown);
        QFETCH(QString, spoken);
        QCOMPARE(SpeechUtterance(shown), spoken);
    }

    // SpeechLines must drop the empty line and keep the colon and the question mark as the lines
    // end, adding stops only to the others; SpeechUtterance must equal those lines joined by
    // single blanks.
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

// The text functions need no widgets, so the tests run without creating an application object.
QTEST_APPLESS_MAIN(SpeechTextTest)
#include "test_speech_text.moc"
