#pragma once

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <memory>

#include "AnswerKey.h"
#include "Game.h"
#include "GameRecord.h"
#include "ScorePrinter.h"
#include "ScreenFlow.h"
#include "TitleScreen.h"

// Plays the game as a person would: clicks and keys go through the windows,
// so a window beneath a modal dialog really takes no input.
class ScreenDriver {
public:
    // A game of its own, printing into a PDF file in a temporary folder.
    ScreenDriver()
        : owned_(std::make_unique<Game>(
              std::make_unique<ScorePrinter>(printDir_.filePath(QStringLiteral("out.pdf"))))),
          game_(owned_.get()) {
        game_->Start();
        Settle();
    }

    // Drives a game that the test has made and started.
    explicit ScreenDriver(Game& game) : game_(&game) {}

    Game& GameUnderTest() { return *game_; }
    GameRecord& Record() { return game_->Record(); }
    ScreenFlow& Flow() { return game_->Flow(); }

    QList<ScreenId> Open() { return Flow().OpenScreens(); }

    // The number of the answer of that kind, by the key the record holds for
    // the entry on screen.
    int NumberOf(Answer kind) { return AnswerNumber(Record(), kind); }
    ScreenId Top() { return Flow().OpenScreens().constLast(); }

    // The visible window of a screen, or nullptr.
    static QWidget* Window(ScreenId id) {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget->objectName() == FormName(id) && widget->isVisible()) {
                return widget;
            }
        }
        return nullptr;
    }

    static QWidget* Control(ScreenId id, const QString& name) {
        QWidget* window = Window(id);
        return window == nullptr ? nullptr : window->findChild<QWidget*>(name);
    }

    static QString Text(ScreenId id, const QString& name) {
        auto* label = qobject_cast<QLabel*>(Control(id, name));
        return label == nullptr ? QStringLiteral("<no label %1>").arg(name) : label->text();
    }

    // Opens a screen the way a game in progress reaches it, with entry 1 on
    // the question screen; outcomes and the review come after an answer to it.
    // The screen's window, or nullptr if it did not come up.
    QWidget* OpenDuringAGame(ScreenId id) {
        Record().SetText(GameField::NameOrAttempt, QStringLiteral("Ada"));
        Record().StartNewGame(1);
        const bool afterAnAnswer = IsOutcomeScreen(id) || id == ScreenId::Review;
        if (afterAnAnswer) {
            Flow().OpenScreen(ScreenId::Question);
            Flow().CloseScreen(ScreenId::Question);
            Flow().OpenScreen(id == ScreenId::Review ? ScreenId::HalfRight : id);
        }
        if (id == ScreenId::Review || (!afterAnAnswer && id != ScreenId::Title)) {
            Flow().OpenScreen(id);
        }
        Settle();
        return Top() == id ? Window(id) : nullptr;
    }

    // A left click at a point of a control, delivered to its window.
    static void ClickAt(QWidget* control, QPoint point) {
        QWidget* window = control->window();
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                          control->mapTo(window, point));
        Settle();
    }

    static void Click(QWidget* control) { ClickAt(control, control->rect().center()); }

    // Clicks a named control of a screen; fails the test if it is not there.
    static bool Click(ScreenId id, const QString& name) {
        QWidget* control = Control(id, name);
        if (control == nullptr) {
            return false;
        }
        Click(control);
        return true;
    }

    // Keys go where a person's keys go: to the control with the focus.
    static void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        if (QWidget* focus = QApplication::focusWidget()) {
            QTest::keyClick(focus, static_cast<Qt::Key>(key), modifiers);
        }
        Settle();
    }

    // Types text of any script, one character (or surrogate pair) a key.
    static void Type(const QString& text) {
        for (int i = 0; i < text.size(); ++i) {
            const int length = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
            const QString typed = text.mid(i, length);
            i += length - 1;
            const QChar c = typed.at(0);
            const int key = c.unicode() < 128 && c.isLetterOrNumber() ? int(c.toUpper().unicode())
                                                                      : int(Qt::Key_unknown);
            if (QWidget* focus = QApplication::focusWidget()) {
                QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, typed);
                QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, typed);
                QApplication::sendEvent(focus, &press);
                QApplication::sendEvent(focus, &release);
            }
        }
        Settle();
    }

    // The window close box, as the window manager would ask.
    static void CloseBox(ScreenId id) {
        if (QWidget* window = Window(id)) {
            window->close();
        }
        Settle();
    }

    // Lets discarded screens really go, and shown ones appear.
    static void Settle() {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }

    // Number of screen windows that exist, shown or not.
    static int ScreenWidgetsAlive() {
        int count = 0;
        for (QWidget* widget : QApplication::allWidgets()) {
            if (widget->isWindow() && widget->objectName().startsWith(QStringLiteral("UserForm"))) {
                ++count;
            }
        }
        return count;
    }

private:
    QTemporaryDir printDir_;
    std::unique_ptr<Game> owned_;
    Game* game_;
};
