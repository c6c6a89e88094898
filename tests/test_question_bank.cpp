/*
 * Checks the question bank against an answer key, a section list and text rules written out in
 * this file, then checks how OpenQuestion presents an entry and how CurrentEntry reads it back.
 * Each fault helper returns an empty string when a text passes and otherwise a message naming the
 * fault, which QVERIFY2 prints on failure. The presentation tests drive OpenQuestion with a
 * GameRecord and a FakeQuestionView. Through LogWrites, every record write also lands in the
 * view's log, so one list shows the order of screen steps and record writes. Snapshot compares
 * whole records to prove that nothing else was touched.
 */
#include <QSignalSpy>
#include <QTest>
#include <climits>

#include "FakeQuestionView.h"
#include "GameRecord.h"
#include "QuestionBank.h"

namespace {

// The answer key and the sections as the game must have them, written out here
// on their own so that a slip in the bank cannot hide behind itself.
struct Key {
    // Number, 1 to 3, of the entry's best answer.
    int best;
    // Number, 1 to 3, of the answer marked good; in every row it differs from best.
    int good;
};
// Indexed by entry number minus one. Because the array is sized by kQuestionBankSize, too many
// initializers fail to compile and too few leave zero rows at the end.
const Key kKey[kQuestionBankSize] = {
    {3, 2}, {3, 2}, {1, 2}, {2, 3}, {2, 3}, {3, 2}, {1, 2},  // 1-7
    {3, 2}, {3, 2}, {1, 2}, {2, 1}, {2, 1}, {1, 2}, {3, 2},  // 8-14
    {3, 2}, {3, 1}, {1, 2}, {3, 1}, {3, 2}, {1, 3}, {1, 3},  // 15-21
    {1, 2}, {3, 2}, {2, 3}, {3, 2}, {3, 2}, {1, 2}, {1, 2},  // 22-28
    {3, 2}, {1, 2}, {2, 3}, {3, 1}, {3, 2}, {1, 2}, {1, 2},  // 29-35
    {3, 2}, {2, 1}, {2, 1}, {1, 3}, {3, 2}, {2, 1}, {3, 1},  // 36-42
    {2, 3}, {1, 2}, {3, 2}, {2, 1}, {3, 1}, {1, 2}, {3, 1},  // 43-49
};

// An inclusive run of entry numbers, first to last, that share one title.
struct Section {
    const char* title;
    int first;
    int last;
};
// The ranges are in ascending order and cover 1 to 49 with no gap or overlap.
const Section kSections[] = {
    {"Incendio nella Foresta", 1, 7},
    {"Notizie sugli gnomi", 8, 8},
    {"Area geografica", 9, 9},
    {"Aspetto fisico", 10, 12},
    {"Abbigliamento", 13, 15},
    {"Il mondo dell'odorato", 16, 16},
    {"Il mondo extra-sensoriale", 17, 17},
    {"Malattie e rimedi", 18, 18},
    {"Corteggiamento e matrimonio", 19, 23},
    {"La casa", 24, 25},
    {"Routine quotidiana", 26, 27},
    {"Rapporti con gli animali", 28, 28},
    {"I giochi", 29, 29},
    {"Il piccolo mondo", 30, 36},
    {"Rapporti con gli altri esseri", 37, 37},
    {"Il mondo del bosco", 38, 49},
};

// Every question not in this list must end in a colon instead (see QuestionFault).
const QList<int> kQuestionsEndingInQuestionMark = {1, 2, 4, 5, 12, 13, 14, 15};

// The entries whose texts are fixed word for word (FixedTexts). The rule that
// no answer begins another binds only the entries that this game wrote itself.
const QList<int> kFixedEntries = {2, 5, 11, 13, 37, 38, 49};

// A child who picks answers by their length alone, whichever length it goes
// by, finds the best answer in no more than this many of the 49 entries.
constexpr int kMostBestByLength = 20;

// Linear search. A number that no section covers gives an empty title, which then fails the
// comparison with the bank.
QString SectionOf(int number) {
    for (const Section& section : kSections) {
        if (number >= section.first && number <= section.last) {
            return QString::fromUtf8(section.title);
        }
    }
    return QString();
}

// The only characters outside printable ASCII that texts may use. They also count as lower-case
// letters at the start of an answer.
const QString kAccented = QStringLiteral("àèéìù");

// Accepts only a to z and the accented letters above: no capitals, digits or other scripts.
bool IsLowerLetter(QChar c) {
    return (c >= u'a' && c <= u'z') || kAccented.contains(c);
}

// Empty when the text keeps to the characters the screens are made for, else
// what is wrong with it.
QString CharacterFault(const QString& text) {
    // Allows 0x20 to 0x7E plus the accented letters, so tabs and newlines fail too. The first bad
    // character is reported as four lower-case hex digits, for example ò as U+00f2.
    for (const QChar c : text) {
        const bool ascii = c.unicode() >= 0x20 && c.unicode() <= 0x7e;
        if (!ascii && !kAccented.contains(c)) {
            return QStringLiteral("character U+%1 in \"%2\"")
                .arg(c.unicode(), 4, 16, QLatin1Char('0'))
                .arg(text);
        }
    }
    if (text.contains(QStringLiteral("  "))) {
        return QStringLiteral("two blanks in a row in \"%1\"").arg(text);
    }
    return QString();
}

// An answer is "- " and a lower-case letter, ends in a letter or digit, and is 5 to 64 characters
// long counting the dash. The size check comes before at(2) and || stops early, so a two-character
// text is never indexed past its end. "- a" passes the first two checks and fails on length.
QString AnswerFault(const QString& answer) {
    if (!answer.startsWith(QStringLiteral("- ")) || answer.size() < 3 ||
        !IsLowerLetter(answer.at(2))) {
        return QStringLiteral("\"%1\" does not start with \"- \" and a lower-case word")
            .arg(answer);
    }
    if (!answer.back().isLetterOrNumber()) {
        return QStringLiteral("\"%1\" ends in punctuation").arg(answer);
    }
    if (answer.size() < 5 || answer.size() > 64) {
        return QStringLiteral("\"%1\" is %2 characters long").arg(answer).arg(answer.size());
    }
    return CharacterFault(answer);
}

// A question must start with an ASCII capital and end in '?' for the listed numbers and ':' for
// the rest, within 102 characters. An empty question is caught first, so front() and back() are
// never called on it.
QString QuestionFault(int number, const QString& question) {
    if (question.isEmpty() || !(question.front() >= u'A' && question.front() <= u'Z')) {
        return QStringLiteral("\"%1\" does not start with a capital").arg(question);
    }
    const QChar end = kQuestionsEndingInQuestionMark.contains(number) ? u'?' : u':';
    if (question.back() != end) {
        return QStringLiteral("\"%1\" should end in '%2'").arg(question).arg(end);
    }
    if (question.size() > 102) {
        return QStringLiteral("\"%1\" is %2 characters long").arg(question).arg(question.size());
    }
    return CharacterFault(question);
}

// An answer as it reads, without its "- ".
QString Reading(const QString& answer) {
    return answer.mid(2);
}

// Empty when no answer of the entry is word for word the beginning of another,
// as "- gridano forte" would be of "- gridano forte e ...": that tells a child
// who does not read which two answers are close and which one says more.
QString BeginningFault(const QuizEntry& entry) {
    // Compares every ordered pair. An answer is skipped against itself by address, not by text, so
    // two answers with equal text each begin the other and are reported.
    for (const QString& shorter : entry.AnswerTexts) {
        for (const QString& longer : entry.AnswerTexts) {
            if (&shorter != &longer && Reading(longer).startsWith(Reading(shorter))) {
                return QStringLiteral("\"%1\" begins \"%2\"").arg(shorter, longer);
            }
        }
    }
    return QString();
}

// Whether a child who always takes the answer at this place when the three
// are ordered by length (0 the shortest, 2 the longest) can land on the best
// answer. Answers of equal length may come in either order, so a tie counts
// for the child.
bool LengthRuleFindsBest(const QuizEntry& entry, int place) {
    // Counts the other answers that are strictly shorter than the best and those of equal length;
    // the best can then sit at any place from shorter to shorter + equal. Example: other answers
    // of lengths 10 and 15 with a best of 15 give shorter 1 and equal 1, so places 1 and 2 count.
    const int bestLength = Reading(entry.AnswerTexts[entry.BestNumber - 1]).size();
    int shorter = 0;
    int equal = 0;
    for (int number = 1; number <= 3; ++number) {
        const int length = Reading(entry.AnswerTexts[number - 1]).size();
        if (number != entry.BestNumber) {
            shorter += length < bestLength ? 1 : 0;
            equal += length == bestLength ? 1 : 0;
        }
    }
    return place >= shorter && place <= shorter + equal;
}

using Fields = QStringList;

// Reads the text of each field numbered 1 to kGameFieldCount in order. Two equal snapshots mean no
// field changed.
Fields Snapshot(const GameRecord& record) {
    Fields fields;
    for (int i = 1; i <= kGameFieldCount; ++i) {
        fields.append(record.Text(static_cast<GameField>(i)));
    }
    return fields;
}

// Logs every record write into the view's log, so that one list shows the
// order of screen and record steps together.
void LogWrites(GameRecord& record, FakeQuestionView& view) {
    // The view is captured by reference, so it must outlive every write made while connected. The
    // record is the context object, so the connection ends when the record is destroyed.
    QObject::connect(&record, &GameRecord::FieldChanged, &record,
                     [&view](GameField field, const QString&) {
                         view.log.append(QString::fromLatin1(GameRecord::FieldName(field)));
                     });
}

}  // namespace

class TestQuestionBank : public QObject {
    Q_OBJECT

private slots:
    void Entries_data();
    void Entries();
    void FixedTexts_data();
    void FixedTexts();
    void AnswerKeyTotals();
    void LengthGivesTheBestAway_data();
    void LengthGivesTheBestAway();
    void EntryAtOutsideTheBank_data();
    void EntryAtOutsideTheBank();
    void OpeningAQuestion_data();
    void OpeningAQuestion();
    void OpenQuestionAtGameEnd_data();
    void OpenQuestionAtGameEnd();
    void PresentingAgainWritesTheSame_data();
    void PresentingAgainWritesTheSame();
    void EntryPresentedLast_data();
    void EntryPresentedLast();
};

// One row per entry, built from the tables above and not from the bank, so the bank is checked
// against a separate copy.
void TestQuestionBank::Entries_data() {
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("section");
    QTest::addColumn<int>("best");
    QTest::addColumn<int>("good");
    for (int number = 1; number <= kQuestionBankSize; ++number) {
        const Key& key = kKey[number - 1];
        QTest::addRow("entry %d", number) << number << SectionOf(number) << key.best << key.good;
    }
}

void TestQuestionBank::Entries() {
    QFETCH(int, number);
    QFETCH(QString, section);
    QFETCH(int, best);
    QFETCH(int, good);

    const QuizEntry& entry = EntryAt(number);
    QCOMPARE(entry.Number, number);
    QCOMPARE(entry.SectionTitle, section);
    QCOMPARE(entry.BestNumber, best);
    QCOMPARE(entry.GoodNumber, good);
    // Only entry 37 is marked as ending a topic. Entry 49 ends the game through the counter's
    // advance instead (see OpeningAQuestion).
    QCOMPARE(entry.EndsTopic, number == 37);

    const QString questionFault = QuestionFault(number, entry.QuestionText);
    QVERIFY2(questionFault.isEmpty(), qPrintable(questionFault));
    for (const QString& answer : entry.AnswerTexts) {
        const QString fault = AnswerFault(answer);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }
    QCOMPARE(CharacterFault(entry.SectionTitle), QString());
    // Fixed entries are exempt from the beginning rule only; the question, answer and character
    // rules still bind them.
    if (!kFixedEntries.contains(number)) {
        const QString beginning = BeginningFault(entry);
        QVERIFY2(beginning.isEmpty(), qPrintable(beginning));
    }
}

// Word-for-word texts of the fixed entries. They must also pass the general rules, which check
// only the first and last characters, so inner commas and dashes are allowed.
void TestQuestionBank::FixedTexts_data() {
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("question");
    QTest::addColumn<QStringList>("answers");

    QTest::newRow("entry 2") << 2
                             << QStringLiteral(
                                    "Nel bosco c'è un incendio da spegnere. Di che cosa si servono "
                                    "gli gnomi per scaricare acqua sul bosco?")
                             << QStringList{QStringLiteral("- dei pompieri umani"),
                                            QStringLiteral("- dei loro amici gnomi"),
                                            QStringLiteral("- delle oche - pompieri")};
    QTest::newRow("entry 5") << 5 << QStringLiteral("Una piccola lince sta per morire, perché?")
                             << QStringList{QStringLiteral("- non sa correre"),
                                            QStringLiteral("- non riesce più a respirare"),
                                            QStringLiteral("- si è persa")};
    QTest::newRow("entry 11") << 11 << QStringLiteral("Lo gnomo a 275 anni è:")
                              << QStringList{QStringLiteral("- bambino"),
                                             QStringLiteral("- ancora giovane"),
                                             QStringLiteral("- vecchissimo")};
    QTest::newRow("entry 13")
        << 13 << QStringLiteral("Perché gli gnomi maschi si vestono di colori vivaci?")
        << QStringList{QStringLiteral("- per proteggersi dagli uccelli rapaci"),
                       QStringLiteral("- per distinguersi dalle altre creature del bosco"),
                       QStringLiteral("- per piacere alle loro donne")};
    QTest::newRow("entry 37") << 37 << QStringLiteral("I nani giganti:")
                              << QStringList{QStringLiteral("- hanno paura degli gnomi"),
                                             QStringLiteral("- si divertono a torturare gli gnomi"),
                                             QStringLiteral("- aiutano gli gnomi")};
    QTest::newRow("entry 38") << 38 << QStringLiteral("Le parti di un albero sono:")
                              << QStringList{QStringLiteral("- fiore, petalo, stelo"),
                                             QStringLiteral("- chioma, ramo, tronco, radici"),
                                             QStringLiteral("- erba e terra")};
    QTest::newRow("entry 49") << 49
                              << QStringLiteral("Le piantine giovani impiegheranno a crescere:")
                              << QStringList{QStringLiteral("- qualche mese"),
                                             QStringLiteral("- una settimana"),
                                             QStringLiteral("- molti anni")};
}

void TestQuestionBank::FixedTexts() {
    QFETCH(int, number);
    QFETCH(QString, question);
    QFETCH(QStringList, answers);

    const QuizEntry& entry = EntryAt(number);
    QCOMPARE(entry.QuestionText, question);
    // The answers are copied into a QStringList through their iterators, so the comparison works
    // whatever container holds the three.
    QCOMPARE(QStringList(entry.AnswerTexts.begin(), entry.AnswerTexts.end()), answers);
}

void TestQuestionBank::AnswerKeyTotals() {
    // The totals over the whole bank, an independent check on the key table.
    QList<int> best(4, 0);
    QList<int> good(4, 0);
    for (int number = 1; number <= kQuestionBankSize; ++number) {
        ++best[EntryAt(number).BestNumber];
        ++good[EntryAt(number).GoodNumber];
    }
    QCOMPARE(best, (QList<int>{0, 16, 11, 22}));
    QCOMPARE(good, (QList<int>{0, 12, 29, 8}));
}

void TestQuestionBank::LengthGivesTheBestAway_data() {
    QTest::addColumn<int>("place");
    QTest::newRow("always the shortest") << 0;
    QTest::newRow("always the middle one") << 1;
    QTest::newRow("always the longest") << 2;
}

// Reading wins, length does not: over the whole bank, the fixed entries
// counted as they are, no choice by length alone finds the best answer often.
void TestQuestionBank::LengthGivesTheBestAway() {
    QFETCH(int, place);
    QStringList found;
    for (int number = 1; number <= kQuestionBankSize; ++number) {
        // A tie for a place counts as a find, so these totals hold for a child who breaks ties
        // either way.
        if (LengthRuleFindsBest(EntryAt(number), place)) {
            found << QString::number(number);
        }
    }
    // At most 20 of the 49 entries for each place. A failure lists the entries found, which names
    // the wording to change.
    QVERIFY2(found.size() <= kMostBestByLength,
             qPrintable(QStringLiteral("best answer in %1 entries: %2")
                            .arg(found.size())
                            .arg(found.join(QStringLiteral(", ")))));
}

// A number outside the bank gives the nearest end: anything below 1 gives entry 1 and anything
// above 49 gives entry 49, the int extremes included.
void TestQuestionBank::EntryAtOutsideTheBank_data() {
    QTest::addColumn<int>("asked");
    QTest::addColumn<int>("given");
    QTest::newRow("0") << 0 << 1;
    QTest::newRow("negative") << -7 << 1;
    QTest::newRow("lowest int") << INT_MIN << 1;
    QTest::newRow("50, the end mark") << 50 << 49;
    QTest::newRow("highest int") << INT_MAX << 49;
}

void TestQuestionBank::EntryAtOutsideTheBank() {
    QFETCH(int, asked);
    QFETCH(int, given);
    QCOMPARE(EntryAt(asked).Number, given);
}

// Counters are texts, some stored with the leading blank and some without, such as "1" and "38".
// After presenting, the counter holds the next entry with a blank, except that entry 37 moves it
// to 50 to end the gnome topic, as 49 does by a plain advance.
void TestQuestionBank::OpeningAQuestion_data() {
    QTest::addColumn<QString>("counter");
    QTest::addColumn<int>("entry");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("good");
    QTest::addColumn<QString>("best");
    QTest::addColumn<QString>("counterAfter");

    QTest::newRow("new gnome game: entry 1") << "1" << 1 << "Incendio nella Foresta"
                                             << "2"
                                             << "3"
                                             << " 2";
    QTest::newRow("entry 13") << " 13" << 13 << "Abbigliamento"
                              << "2"
                              << "1"
                              << " 14";
    QTest::newRow("entry 37 ends the gnome topic") << " 37" << 37 << "Rapporti con gli altri esseri"
                                                   << "1"
                                                   << "2"
                                                   << " 50";
    QTest::newRow("new forest game: entry 38") << "38" << 38 << "Il mondo del bosco"
                                               << "1"
                                               << "2"
                                               << " 39";
    QTest::newRow("entry 49 ends by the advance") << " 49" << 49 << "Il mondo del bosco"
                                                  << "1"
                                                  << "3"
                                                  << " 50";
}

void TestQuestionBank::OpeningAQuestion() {
    QFETCH(QString, counter);
    QFETCH(int, entry);
    QFETCH(QString, title);
    QFETCH(QString, good);
    QFETCH(QString, best);
    QFETCH(QString, counterAfter);

    // A game is started first so the record holds the state that a real question would meet; the
    // row's counter is then written over it.
    GameRecord record;
    record.SetText(GameField::NameOrAttempt, QStringLiteral("Anna"));
    record.StartNewGame(1);
    record.SetText(GameField::QuestionCounter, counter);
    FakeQuestionView view;
    // Connected after setup, so the log holds only what OpenQuestion writes and shows.
    LogWrites(record, view);

    QCOMPARE(OpenQuestion(record, view), QuestionStep::Presented);

    const int bestNumber = best.toInt();
    // Expected order: the counter is written first, then the screen is filled, then the good and
    // best numbers are stored, then a read step for the best answer, then the message. Entry 37
    // writes the counter a second time at the end.
    QStringList steps = {QStringLiteral("QuestionCounter"),
                         QStringLiteral("title"),
                         QStringLiteral("question"),
                         QStringLiteral("answer 1"),
                         QStringLiteral("answer 2"),
                         QStringLiteral("answer 3"),
                         QStringLiteral("GoodAnswer"),
                         QStringLiteral("BestAnswer"),
                         QStringLiteral("read answer %1").arg(bestNumber),
                         QStringLiteral("MessageText")};
    if (entry == 37) {
        steps.append(QStringLiteral("QuestionCounter"));
    }
    // Nothing else is written: names, scores and the attempt stay as they were.
    QCOMPARE(view.log, steps);

    const QuizEntry& shown = EntryAt(entry);
    QCOMPARE(view.Title(), title);
    QCOMPARE(view.Question(), shown.QuestionText);
    for (int number = 1; number <= 3; ++number) {
        QCOMPARE(view.Answer(number), shown.AnswerTexts[number - 1]);
    }
    QCOMPARE(record.Text(GameField::GoodAnswer), good);
    QCOMPARE(record.Text(GameField::BestAnswer), best);
    // MessageText holds the best answer's full text, dash included.
    QCOMPARE(record.Text(GameField::MessageText), view.Answer(bestNumber));
    QVERIFY(record.Text(GameField::MessageText).startsWith(QStringLiteral("- ")));
    QCOMPARE(record.Text(GameField::QuestionCounter), counterAfter);
    // CurrentEntry still names the entry shown, although the counter has moved past it.
    QCOMPARE(CurrentEntry(record), entry);
}

void TestQuestionBank::OpenQuestionAtGameEnd_data() {
    QTest::addColumn<QString>("counter");
    QTest::newRow("50, the end mark") << " 50";
    // Values the game never leaves behind are taken as the end too.
    QTest::newRow("empty") << "";
    QTest::newRow("0") << "0";
    QTest::newRow("negative") << "-3";
    QTest::newRow("beyond the end") << " 51";
}

// The unchanged snapshot and the empty log show that ShowFinal is returned with no field written
// and nothing shown.
void TestQuestionBank::OpenQuestionAtGameEnd() {
    QFETCH(QString, counter);
    GameRecord record;
    record.SetText(GameField::QuestionCounter, counter);
    const Fields before = Snapshot(record);
    FakeQuestionView view;

    QCOMPARE(OpenQuestion(record, view), QuestionStep::ShowFinal);
    QCOMPARE(Snapshot(record), before);
    QCOMPARE(view.log, QStringList());
}

void TestQuestionBank::PresentingAgainWritesTheSame_data() {
    QTest::addColumn<int>("entry");
    QTest::newRow("entry 13") << 13;
    QTest::newRow("entry 37") << 37;
}

// WriteNumber stores the entry number as counter text. Presenting the same entry twice must leave
// every field as it was after the first presentation and show the same texts.
void TestQuestionBank::PresentingAgainWritesTheSame() {
    QFETCH(int, entry);
    GameRecord record;
    record.WriteNumber(GameField::QuestionCounter, entry);
    FakeQuestionView first;
    QCOMPARE(OpenQuestion(record, first), QuestionStep::Presented);
    const Fields afterFirst = Snapshot(record);

    // As after a retry: the counter names the same entry again.
    record.WriteNumber(GameField::QuestionCounter, entry);
    FakeQuestionView second;
    QCOMPARE(OpenQuestion(record, second), QuestionStep::Presented);

    QCOMPARE(Snapshot(record), afterFirst);
    QCOMPARE(second.Title(), first.Title());
    QCOMPARE(second.Question(), first.Question());
    for (int number = 1; number <= 3; ++number) {
        QCOMPARE(second.Answer(number), first.Answer(number));
    }
    QCOMPARE(CurrentEntry(record), entry);
}

// After a presentation, CurrentEntry gives the entry shown, even at 50, where entry 37 and entry
// 49 both leave the counter. With nothing presented it gives the counter minus one, so 50 gives
// 49, while "1" and an empty counter give 1.
void TestQuestionBank::EntryPresentedLast_data() {
    QTest::addColumn<int>("presentFrom");  // 0: nothing presented yet
    QTest::addColumn<QString>("counter");
    QTest::addColumn<int>("current");

    QTest::newRow("entry 37 presented, counter at 50") << 37 << " 50" << 37;
    QTest::newRow("entry 49 presented, counter at 50") << 49 << " 50" << 49;
    QTest::newRow("entry 5 presented") << 5 << " 6" << 5;
    QTest::newRow("nothing presented: counter - 1") << 0 << " 14" << 13;
    QTest::newRow("nothing presented, new game") << 0 << "1" << 1;
    QTest::newRow("nothing presented, counter at 50") << 0 << " 50" << 49;
    QTest::newRow("nothing presented, empty") << 0 << "" << 1;
}

void TestQuestionBank::EntryPresentedLast() {
    QFETCH(int, presentFrom);
    QFETCH(QString, counter);
    QFETCH(int, current);

    GameRecord record;
    // Presenting leaves the fields that OpenQuestion writes. The counter is checked first, to
    // confirm the state that CurrentEntry then reads.
    if (presentFrom > 0) {
        record.WriteNumber(GameField::QuestionCounter, presentFrom);
        FakeQuestionView view;
        QCOMPARE(OpenQuestion(record, view), QuestionStep::Presented);
        QCOMPARE(record.Text(GameField::QuestionCounter), counter);
    } else {
        record.SetText(GameField::QuestionCounter, counter);
    }
    QCOMPARE(CurrentEntry(record), current);
}

QTEST_GUILESS_MAIN(TestQuestionBank)
#include "test_question_bank.moc"
