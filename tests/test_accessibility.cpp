#include <QAccessible>
#include <QAccessibleInterface>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "QuestionBank.h"
#include "ScreenDriver.h"
#include "WidgetTestMain.h"

namespace {

using Ids = QList<ScreenId>;

// Every accessible object below an interface, depth first, as a screen reader
// walks a window.
void Collect(QAccessibleInterface* node, QList<QAccessibleInterface*>& all) {
    for (int i = 0; i < node->childCount(); ++i) {
        QAccessibleInterface* child = node->child(i);
        if (child != nullptr && !child->state().invisible) {
            all << child;
            Collect(child, all);
        }
    }
}

// Opens a screen over a game in progress, as far as its opening needs.
void OpenOverAGame(ScreenDriver& driver, ScreenId id) {
    driver.Record().SetText(GameField::NameOrAttempt, "Ada");
    driver.Record().StartNewGame(1);
    if (id == ScreenId::Review) {
        driver.Flow().OpenScreen(ScreenId::Question);
        ScreenDriver::Settle();
        driver.Flow().CloseScreen(ScreenId::Question);
        driver.Flow().OpenScreen(ScreenId::HalfRight);
    }
    driver.Flow().OpenScreen(id);
    ScreenDriver::Settle();
}

QString Name(QAccessibleInterface* node) {
    return node->text(QAccessible::Name);
}

}  // namespace

class TestAccessibility : public QObject {
    Q_OBJECT

private slots:
    void EveryControlIsNamedAndDescribed_data();
    void EveryControlIsNamedAndDescribed();
    void AQuestionReadsInOrder();
    void WorkingFieldsAreNeverRead();
};

void TestAccessibility::EveryControlIsNamedAndDescribed_data() {
    QTest::addColumn<ScreenId>("screen");
    QTest::addColumn<QString>("windowName");
    QTest::newRow("title") << ScreenId::Title << "Zubbo";
    QTest::newRow("name") << ScreenId::Name << "Come ti chiami?";
    QTest::newRow("invitation") << ScreenId::Invitation << "Vuoi giocare con me?";
    QTest::newRow("topic") << ScreenId::Topic << "Scegli l'argomento";
    QTest::newRow("question") << ScreenId::Question << "Domanda";
    QTest::newRow("retry") << ScreenId::Retry << "Risultato";
    QTest::newRow("half-right") << ScreenId::HalfRight << "Risultato";
    QTest::newRow("right") << ScreenId::Right << "Risultato";
    QTest::newRow("missed") << ScreenId::Missed << "Risultato";
    QTest::newRow("review") << ScreenId::Review << "La domanda";
    QTest::newRow("final") << ScreenId::Final << "Fine gioco";
}

void TestAccessibility::EveryControlIsNamedAndDescribed() {
    QFETCH(ScreenId, screen);
    QFETCH(QString, windowName);

    ScreenDriver driver;
    if (screen != ScreenId::Title) {
        OpenOverAGame(driver, screen);
    }
    QCOMPARE(driver.Top(), screen);
    QWidget* window = ScreenDriver::Window(screen);
    QAccessibleInterface* root = QAccessible::queryAccessibleInterface(window);
    QVERIFY(root != nullptr);
    QCOMPARE(Name(root), windowName);

    QList<QAccessibleInterface*> all;
    Collect(root, all);
    int controls = 0;
    for (QAccessibleInterface* node : all) {
        QWidget* widget = qobject_cast<QWidget*>(node->object());
        if (widget == nullptr || widget->objectName().isEmpty()) {
            continue;  // parts of Qt's own widgets
        }
        const QByteArray what = widget->objectName().toUtf8();
        if (auto* label = qobject_cast<QLabel*>(widget)) {
            // A label is read as the text it shows.
            QCOMPARE(Name(node), label->text());
            continue;
        }
        ++controls;
        // Buttons, text boxes, the picture and clickable answers: a name, and
        // a description of what they do.
        QVERIFY2(!Name(node).trimmed().isEmpty(), what);
        const bool acts = qobject_cast<QPushButton*>(widget) != nullptr ||
                          qobject_cast<QLineEdit*>(widget) != nullptr ||
                          widget->objectName() == "Image1";
        if (acts) {
            QVERIFY2(!node->text(QAccessible::Description).trimmed().isEmpty(), what);
        }
    }
    QVERIFY(controls > 0);
}

void TestAccessibility::AQuestionReadsInOrder() {
    ScreenDriver driver;
    OpenOverAGame(driver, ScreenId::Question);
    QWidget* window = ScreenDriver::Window(ScreenId::Question);
    QList<QAccessibleInterface*> all;
    Collect(QAccessible::queryAccessibleInterface(window), all);

    QStringList read;
    QStringList described;
    for (QAccessibleInterface* node : all) {
        if (qobject_cast<QLabel*>(node->object()) != nullptr) {
            read << Name(node);
            described << node->text(QAccessible::Description);
        }
    }
    const QuizEntry& entry = EntryAt(1);
    QCOMPARE(read, QStringList({entry.QuestionText, entry.AnswerTexts[0], entry.AnswerTexts[1],
                                entry.AnswerTexts[2]}));
    for (int i = 1; i <= 3; ++i) {
        QVERIFY(described.at(i).startsWith(QStringLiteral("Risposta %1").arg(i)));
    }
}

void TestAccessibility::WorkingFieldsAreNeverRead() {
    ScreenDriver driver;
    driver.Record().SetText(GameField::NameOrAttempt, "Segreto");
    driver.Record().SetText(GameField::MessageText, "- una risposta");
    QList<QAccessibleInterface*> all;
    Collect(QAccessible::queryAccessibleInterface(ScreenDriver::Window(ScreenId::Title)), all);
    for (QAccessibleInterface* node : all) {
        QVERIFY(!Name(node).contains("Segreto"));
        QVERIFY(!Name(node).contains("- una risposta"));
    }
}

ZUBBO_WIDGET_TEST_MAIN(TestAccessibility)
#include "test_accessibility.moc"
