/*
 * Checks what assistive technology gets from the game's windows. Each screen's window has a fixed
 * name, a description equal to what Zubbo speaks for it, and named controls. A question's labels
 * read in order, and the title's hidden working fields expose nothing. The picture and the answer
 * labels offer a press action that acts like a click, but only while their window takes input.
 * Each test makes a ScreenDriver with its own started game, puts the record into a game with a
 * name and an entry, and opens screens through the flow. Settle lets windows appear before
 * interfaces are queried, and Collect walks the tree below a window's interface.
 */
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAccessibleInterface>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "QuestionBank.h"
#include "ScreenDriver.h"
#include "SpeechText.h"
#include "SpokenScreen.h"
#include "WidgetTestMain.h"

namespace {

using Ids = QList<ScreenId>;

// Shown keeps only children whose state is not invisible; All keeps every child, hidden ones
// included.
enum class Nodes { Shown, All };

// Every accessible object below an interface, depth first, as a screen reader
// walks a window: the ones on show, or all of them, hidden ones included, as
// any accessibility client can list them.
void Collect(QAccessibleInterface* node, QList<QAccessibleInterface*>& all,
             Nodes which = Nodes::Shown) {
    for (int i = 0; i < node->childCount(); ++i) {
        QAccessibleInterface* child = node->child(i);
        // A null child is skipped. Under Shown an invisible child is dropped together with its
        // whole subtree, because recursion only follows children that were kept.
        if (child != nullptr && (which == Nodes::All || !child->state().invisible)) {
            all << child;
            Collect(child, all, which);
        }
    }
}

// The interface of a named control found inside the screen's visible window.
QAccessibleInterface* Node(ScreenId id, const QString& control) {
    return QAccessible::queryAccessibleInterface(ScreenDriver::Control(id, control));
}

QStringList Actions(QAccessibleInterface* node) {
    // An empty list when there is no node or no action interface, so a control that offers nothing
    // compares equal to an empty QStringList.
    QAccessibleActionInterface* actions = node == nullptr ? nullptr : node->actionInterface();
    return actions == nullptr ? QStringList() : actions->actionNames();
}

// What an assistive client does to press a control: the action, then the
// event loop turns once.
void Press(QAccessibleInterface* node) {
    // The action interface is used unchecked, so callers pass only nodes known to offer actions.
    node->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    ScreenDriver::Settle();
}

// Opens a screen over a game in progress, as far as its opening needs.
void OpenOverAGame(ScreenDriver& driver, ScreenId id) {
    driver.Record().SetText(GameField::NameOrAttempt, "Ada");
    driver.Record().StartNewGame(1);
    // The review comes after an answered question: the question opens and closes, the half-right
    // outcome opens, and then the review opens on top of it. The Settle between opening and
    // closing lets the question window really appear first.
    if (id == ScreenId::Review) {
        driver.Flow().OpenScreen(ScreenId::Question);
        ScreenDriver::Settle();
        driver.Flow().CloseScreen(ScreenId::Question);
        driver.Flow().OpenScreen(ScreenId::HalfRight);
    }
    // Other screens open straight over the title. Title itself never comes here, because the test
    // checks it as the driver leaves it.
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
    void PictureIsPressedLikeAClick();
    void AnswersArePressedLikeAClick_data();
    void AnswersArePressedLikeAClick();
    void QuestionWindowsNameTheirSection();
};

// Rows pair a screen with its expected window name; the four outcome screens share one name.
void TestAccessibility::EveryControlIsNamedAndDescribed_data() {
    QTest::addColumn<ScreenId>("screen");
    QTest::addColumn<QString>("windowName");
    QTest::newRow("title") << ScreenId::Title << "Zubbo";
    QTest::newRow("name") << ScreenId::Name << "Come ti chiami?";
    QTest::newRow("invitation") << ScreenId::Invitation << "Vuoi giocare con me?";
    QTest::newRow("topic") << ScreenId::Topic << "Scegli l'argomento";
    QTest::newRow("question") << ScreenId::Question << "Domanda: Incendio nella Foresta";
    QTest::newRow("retry") << ScreenId::Retry << "Risultato";
    QTest::newRow("half-right") << ScreenId::HalfRight << "Risultato";
    QTest::newRow("right") << ScreenId::Right << "Risultato";
    QTest::newRow("missed") << ScreenId::Missed << "Risultato";
    QTest::newRow("review") << ScreenId::Review << "La domanda: Incendio nella Foresta";
    QTest::newRow("final") << ScreenId::Final << "Fine gioco";
}

void TestAccessibility::EveryControlIsNamedAndDescribed() {
    QFETCH(ScreenId, screen);
    QFETCH(QString, windowName);

    ScreenDriver driver;
    if (screen != ScreenId::Title) {
        OpenOverAGame(driver, screen);
    }
    // Proves the screen really came up on top before its window is queried.
    QCOMPARE(driver.Top(), screen);
    QWidget* window = ScreenDriver::Window(screen);
    QAccessibleInterface* root = QAccessible::queryAccessibleInterface(window);
    QVERIFY(root != nullptr);
    QCOMPARE(Name(root), windowName);
    // Every screen is the same kind of window to a screen reader as the title: it is
    // announced by its name and its description alone, not its labels first.
    QCOMPARE(root->role(), QAccessible::Client);
    // The window announces what Zubbo says of it, word for word.
    const auto* spoken = dynamic_cast<const SpokenScreen*>(window);
    // The window must be a SpokenScreen, so its spoken lines can be joined by SpeechUtterance and
    // compared with the description.
    QVERIFY(spoken != nullptr);
    const QString announcement = root->text(QAccessible::Description);
    QVERIFY(!announcement.trimmed().isEmpty());
    QCOMPARE(announcement, SpeechUtterance(spoken->SpokenLines()));

    QList<QAccessibleInterface*> all;
    Collect(root, all);
    int controls = 0;
    for (QAccessibleInterface* node : all) {
        QWidget* widget = qobject_cast<QWidget*>(node->object());
        // Widgets without an object name are skipped.
        if (widget == nullptr || widget->objectName().isEmpty()) {
            continue;  // parts of Qt's own widgets
        }
        const QByteArray what = widget->objectName().toUtf8();
        // Labels count as read text, not as controls; their accessible name must be their shown
        // text exactly.
        if (auto* label = qobject_cast<QLabel*>(widget)) {
            // A label is read as the text it shows.
            QCOMPARE(Name(node), label->text());
            continue;
        }
        ++controls;
        // Buttons, text boxes, the picture and clickable answers: a name, and
        // a description of what they do.
        QVERIFY2(!Name(node).trimmed().isEmpty(), what);
        // Only buttons, text boxes and Image1 must also carry a description; other named widgets
        // need a name alone.
        const bool acts = qobject_cast<QPushButton*>(widget) != nullptr ||
                          qobject_cast<QLineEdit*>(widget) != nullptr ||
                          widget->objectName() == "Image1";
        if (acts) {
            QVERIFY2(!node->text(QAccessible::Description).trimmed().isEmpty(), what);
        }
    }
    // At least one real control, so a window whose tree came back empty cannot pass.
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
        // Only labels are gathered, in the depth-first order a screen reader would follow.
        if (qobject_cast<QLabel*>(node->object()) != nullptr) {
            read << Name(node);
            described << node->text(QAccessible::Description);
        }
    }
    const QuizEntry& entry = EntryAt(1);
    // Exactly four visible labels: entry 1's question, then its three answers in order.
    QCOMPARE(read, QStringList({entry.QuestionText, entry.AnswerTexts[0], entry.AnswerTexts[1],
                                entry.AnswerTexts[2]}));
    // Index 0 is the question, so only the answer labels 1 to 3 are checked. Each one's
    // description starts with its answer number, e.g. "Risposta 2" for index 2.
    for (int i = 1; i <= 3; ++i) {
        QVERIFY(described.at(i).startsWith(QStringLiteral("Risposta %1").arg(i)));
    }
}

void TestAccessibility::WorkingFieldsAreNeverRead() {
    // A game under way: the working fields hold the answer key of the entry on
    // screen, and the name that was typed before the game.
    ScreenDriver driver;
    // A distinctive typed name, so a leak of it into any node is caught.
    driver.Record().SetText(GameField::NameOrAttempt, "Segreto");
    driver.Record().StartNewGame(1);
    driver.Flow().OpenScreen(ScreenId::Question);
    ScreenDriver::Settle();
    const QStringList working{driver.Record().Text(GameField::NameOrAttempt),
                              driver.Record().Text(GameField::GoodAnswer),
                              driver.Record().Text(GameField::BestAnswer),
                              driver.Record().Text(GameField::QuestionCounter),
                              driver.Record().Text(GameField::MessageText)};
    // The counter reads " 2", with its leading space, so the working list holds the exact strings
    // that a leak would carry.
    QCOMPARE(working.at(3), " 2");

    QList<QAccessibleInterface*> all;
    // Walks the title window with hidden nodes included, as any accessibility client can list
    // them.
    Collect(QAccessible::queryAccessibleInterface(driver.GameUnderTest().Title()), all, Nodes::All);
    int hidden = 0;
    for (QAccessibleInterface* node : all) {
        const QByteArray what = node->object()->objectName().toUtf8();
        QStringList exposed{Name(node), node->text(QAccessible::Description),
                            node->text(QAccessible::Value)};
        if (QAccessibleTextInterface* text = node->textInterface()) {
            // The text interface's whole content counts as exposed too.
            exposed << text->text(0, text->characterCount());
        }
        if (node->state().invisible) {
            ++hidden;
            // A hidden node must expose nothing at all. Every node, shown or not, must have no
            // exposed string equal to a working value.
            QVERIFY2(exposed.join(QString()).isEmpty(), what);
        }
        for (const QString& value : working) {
            QVERIFY2(!exposed.contains(value), what + " shows " + value.toUtf8());
        }
    }
    // The hidden count is pinned at five, so an added or lost hidden node fails the test.
    QCOMPARE(hidden, 5);
}

void TestAccessibility::PictureIsPressedLikeAClick() {
    ScreenDriver driver;
    QAccessibleInterface* picture = Node(ScreenId::Title, "Image1");
    QCOMPARE(Actions(picture), QStringList{QAccessibleActionInterface::pressAction()});
    QVERIFY(!Name(picture).isEmpty());

    Press(picture);
    // Pressing the picture opens the name screen over the title, as a click does.
    QCOMPARE(driver.Open(), (Ids{ScreenId::Title, ScreenId::Name}));
    // Beneath the name screen the picture takes no input, so it offers no
    // action, and an action asked for all the same does nothing.
    picture = Node(ScreenId::Title, "Image1");
    QVERIFY(Actions(picture).isEmpty());
    // The action is requested directly even though none is listed, and the flow must stay
    // unchanged.
    picture->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    ScreenDriver::Settle();
    QCOMPARE(driver.Open(), (Ids{ScreenId::Title, ScreenId::Name}));

    // Once the name screen closes, the title takes input again and its picture offers the action
    // once more.
    ScreenDriver::CloseBox(ScreenId::Name);
    QCOMPARE(Actions(Node(ScreenId::Title, "Image1")),
             QStringList{QAccessibleActionInterface::pressAction()});
}

void TestAccessibility::AnswersArePressedLikeAClick_data() {
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<ScreenId>("outcome");
    // Each answer kind and the outcome screen it leads to.
    QTest::newRow("best") << Answer::Best << ScreenId::Right;
    QTest::newRow("good") << Answer::Good << ScreenId::HalfRight;
    QTest::newRow("wrong") << Answer::Wrong << ScreenId::Retry;
}

void TestAccessibility::AnswersArePressedLikeAClick() {
    QFETCH(Answer, answer);
    QFETCH(ScreenId, outcome);

    ScreenDriver driver;
    OpenOverAGame(driver, ScreenId::Question);
    for (const char* label : {"Label2", "Label3", "Label4"}) {
        QCOMPARE(Actions(Node(ScreenId::Question, label)),
                 QStringList{QAccessibleActionInterface::pressAction()});
    }
    // The question itself is only read.
    QVERIFY(Actions(Node(ScreenId::Question, "Label1")).isEmpty());

    // NumberOf counts answers from 0, and Label1 is the question. For example, answer number 0
    // maps to "Label2" and 2 maps to "Label4".
    const QString label = QStringLiteral("Label%1").arg(driver.NumberOf(answer) + 1);
    Press(Node(ScreenId::Question, label));
    // The outcome replaces the question, leaving only the title beneath it.
    QCOMPARE(driver.Open(), (Ids{ScreenId::Title, outcome}));
    // The counter reads " 1" after a wrong answer and " 2" after a right or half-right one.
    QCOMPARE(driver.Record().Text(GameField::QuestionCounter),
             outcome == ScreenId::Retry ? " 1" : " 2");

    // The review screen shows the answers without offering to choose them.
    if (outcome != ScreenId::Retry) {
        // CommandButton2 on an outcome screen leads to the review.
        QVERIFY(ScreenDriver::Click(outcome, "CommandButton2"));
        QCOMPARE(driver.Top(), ScreenId::Review);
        // The review's label with the same name shows the answer but offers no action.
        QVERIFY(Actions(Node(ScreenId::Review, label)).isEmpty());
    }
}

void TestAccessibility::QuestionWindowsNameTheirSection() {
    ScreenDriver driver;
    driver.Record().SetText(GameField::NameOrAttempt, "Ada");
    // Entry 38 is used so the window names carry a section other than entry 1's.
    driver.Record().StartNewGame(38);
    driver.Flow().OpenScreen(ScreenId::Question);
    ScreenDriver::Settle();
    QCOMPARE(Name(QAccessible::queryAccessibleInterface(ScreenDriver::Window(ScreenId::Question))),
             "Domanda: Il mondo del bosco");
    Press(
        Node(ScreenId::Question, QStringLiteral("Label%1").arg(driver.NumberOf(Answer::Good) + 1)));
    QVERIFY(ScreenDriver::Click(ScreenId::HalfRight, "CommandButton2"));
    QCOMPARE(Name(QAccessible::queryAccessibleInterface(ScreenDriver::Window(ScreenId::Review))),
             "La domanda: Il mondo del bosco");
}

// Runs on the offscreen platform with the game's own look.
ZUBBO_WIDGET_TEST_MAIN(TestAccessibility)
#include "test_accessibility.moc"
