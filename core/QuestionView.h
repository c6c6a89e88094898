#pragma once

#include <QString>

// What presenting an entry needs of the question screen. The widget screen
// implements it; the core only ever talks to this, so the rules of presenting
// stay testable without a window.
class QuestionView {
public:
    virtual ~QuestionView() = default;

    // The window title.
    virtual void SetSectionTitle(const QString& title) = 0;
    virtual void ShowQuestion(const QString& text) = 0;
    // number is 1, 2 or 3, from top to bottom.
    virtual void ShowAnswer(int number, const QString& text) = 0;
    // The text that answer label number now shows.
    virtual QString AnswerShown(int number) const = 0;
};
