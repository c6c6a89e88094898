#pragma once

#include <QStringList>
#include <array>

#include "QuestionView.h"

// A question screen without a window. It keeps what it was shown and logs
// every call, so that tests can check both the texts and their order.
class FakeQuestionView : public QuestionView {
public:
    void SetSectionTitle(const QString& title) override {
        title_ = title;
        log.append(QStringLiteral("title"));
    }
    void ShowQuestion(const QString& text) override {
        question_ = text;
        log.append(QStringLiteral("question"));
    }
    void ShowAnswer(int number, const QString& text) override {
        answers_.at(number - 1) = text;
        log.append(QStringLiteral("answer %1").arg(number));
    }
    QString AnswerShown(int number) const override {
        log.append(QStringLiteral("read answer %1").arg(number));
        return answers_.at(number - 1);
    }

    QString Title() const { return title_; }
    QString Question() const { return question_; }
    QString Answer(int number) const { return answers_.at(number - 1); }

    mutable QStringList log;

private:
    QString title_;
    QString question_;
    std::array<QString, 3> answers_;
};
