#pragma once

#include <QFrame>
#include <QLabel>
#include <array>

#include "Look.h"

// The question and review screens share one arrangement: the question over a
// frame that holds the three answers, one above the other.
struct QuestionLayout {
    QLabel* question = nullptr;
    QFrame* frame = nullptr;
    std::array<QLabel*, 3> answers{};
};

struct QuestionPlaces {
    Look::Box question;
    Look::Box frame;
};

// AnswerLabel is QLabel, or a label that answers clicks.
template <class AnswerLabel>
QuestionLayout MakeQuestionLayout(QWidget* screen, const QuestionPlaces& places) {
    static constexpr Look::Box kAnswerBoxes[] = {
        {6, 12, 444, 24},
        {6, 54, 444, 24},
        {6, 96, 444, 24},
    };
    QuestionLayout layout;
    layout.question = Look::MakeLabel(screen, QStringLiteral("Label1"), places.question, QString(),
                                      Look::Comic());
    layout.frame =
        Look::MakeFrame(screen, QStringLiteral("Frame1"), places.frame, QStringLiteral("Risposte"));
    for (int i = 0; i < 3; ++i) {
        auto* answer = new AnswerLabel(layout.frame);
        Look::StyleLabel(answer, QStringLiteral("Label%1").arg(i + 2), kAnswerBoxes[i], QString(),
                         Look::Comic());
        layout.answers[i] = answer;
    }
    return layout;
}
