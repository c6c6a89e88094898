/*
 * Holds every screen move in one static table and answers lookups on it by a linear search.
 * ScreenFlow reads it in two ways: FindMove gives the row for an event on a screen, and MayOpen
 * scans all rows to see whether a screen may open over the one on top. Each pair of screen and
 * event appears in one row only, so the first match FindMove finds is the only one.
 */
#include "Succession.h"

namespace {

using S = ScreenId;
using E = ScreenEvent;
using Step = ScreenStep;

}  // namespace

// Built on the first call and never changed afterwards, so the row pointers FindMove hands out
// stay valid for the whole run. Every screen has a CloseBoxPressed row: on the title it ends the
// run, elsewhere it closes the screen. Close and EndRun rows name their own screen as to. MayOpen
// never counts them, since it looks only at Open and CloseThenOpen rows.
const QList<ScreenMove>& Succession() {
    // clang-format off
    static const QList<ScreenMove> kMoves{
        // from          event                  record work first       then                 to
        {S::Title,      E::PictureClicked,     "",                     Step::Open,          S::Name},
        {S::Title,      E::FinishPressed,      "",                     Step::EndRun,        S::Title},
        {S::Title,      E::CloseBoxPressed,    "",                     Step::EndRun,        S::Title},
        {S::Name,       E::NameEntered,        "EnterName",            Step::CloseThenOpen, S::Invitation},
        {S::Name,       E::CloseBoxPressed,    "",                     Step::Close,         S::Name},
        {S::Invitation, E::PlayAccepted,       "",                     Step::CloseThenOpen, S::Topic},
        {S::Invitation, E::PlayDeclined,       "ClearScoreboard",      Step::Close,         S::Invitation},
        {S::Invitation, E::CloseBoxPressed,    "",                     Step::Close,         S::Invitation},
        {S::Topic,      E::TopicChosen,        "StartNewGame",         Step::CloseThenOpen, S::Question},
        {S::Topic,      E::CloseBoxPressed,    "",                     Step::Close,         S::Topic},
        {S::Retry,      E::OkPressed,          "",                     Step::CloseThenOpen, S::Question},
        {S::Retry,      E::CloseBoxPressed,    "",                     Step::Close,         S::Retry},
        {S::HalfRight,  E::OkPressed,          "AddOutcomePoints",     Step::CloseThenOpen, S::Question},
        {S::HalfRight,  E::ReviewAsked,        "",                     Step::Open,          S::Review},
        {S::HalfRight,  E::CloseBoxPressed,    "",                     Step::Close,         S::HalfRight},
        {S::Right,      E::OkPressed,          "AddOutcomePoints",     Step::CloseThenOpen, S::Question},
        {S::Right,      E::ReviewAsked,        "",                     Step::Open,          S::Review},
        {S::Right,      E::CloseBoxPressed,    "",                     Step::Close,         S::Right},
        {S::Missed,     E::OkPressed,          "",                     Step::CloseThenOpen, S::Question},
        {S::Missed,     E::ReviewAsked,        "",                     Step::Open,          S::Review},
        {S::Missed,     E::CloseBoxPressed,    "",                     Step::Close,         S::Missed},
        {S::Question,   E::GoodAnswerChosen,   "JudgeAnswer",          Step::CloseThenOpen, S::HalfRight},
        {S::Question,   E::BestAnswerChosen,   "JudgeAnswer",          Step::CloseThenOpen, S::Right},
        {S::Question,   E::WrongAnswerChosen,  "JudgeAnswer",          Step::CloseThenOpen, S::Retry},
        {S::Question,   E::WrongAgainChosen,   "JudgeAnswer",          Step::CloseThenOpen, S::Missed},
        {S::Question,   E::GameOver,           "OpenQuestion",         Step::CloseThenOpen, S::Final},
        {S::Question,   E::GameLeft,           "ClearScoreboard",      Step::Close,         S::Question},
        {S::Question,   E::CloseBoxPressed,    "",                     Step::Close,         S::Question},
        {S::Final,      E::FinalOkPressed,     "ClearScoreboard",      Step::Close,         S::Final},
        {S::Final,      E::CloseBoxPressed,    "",                     Step::Close,         S::Final},
        {S::Review,     E::ReviewDone,         "",                     Step::Close,         S::Review},
        {S::Review,     E::CloseBoxPressed,    "",                     Step::Close,         S::Review},
    };
    // clang-format on
    return kMoves;
}

// A scan of the 32 rows in form order. Example: (Question, GameOver) gives the row that closes the
// question screen and opens Final, while (Title, OkPressed) gives nullptr, which Move reports as a
// warning.
const ScreenMove* FindMove(ScreenId from, ScreenEvent event) {
    for (const ScreenMove& move : Succession()) {
        if (move.from == from && move.event == event) {
            return &move;
        }
    }
    return nullptr;
}

// Used only for ScreenFlow's warnings; every enumerator has a case returning its own name.
const char* EventName(ScreenEvent event) {
    switch (event) {
        case E::PictureClicked:
            return "PictureClicked";
        case E::FinishPressed:
            return "FinishPressed";
        case E::NameEntered:
            return "NameEntered";
        case E::PlayAccepted:
            return "PlayAccepted";
        case E::PlayDeclined:
            return "PlayDeclined";
        case E::TopicChosen:
            return "TopicChosen";
        case E::GoodAnswerChosen:
            return "GoodAnswerChosen";
        case E::BestAnswerChosen:
            return "BestAnswerChosen";
        case E::WrongAnswerChosen:
            return "WrongAnswerChosen";
        case E::WrongAgainChosen:
            return "WrongAgainChosen";
        case E::GameOver:
            return "GameOver";
        case E::GameLeft:
            return "GameLeft";
        case E::OkPressed:
            return "OkPressed";
        case E::ReviewAsked:
            return "ReviewAsked";
        case E::ReviewDone:
            return "ReviewDone";
        case E::FinalOkPressed:
            return "FinalOkPressed";
        case E::CloseBoxPressed:
            return "CloseBoxPressed";
    }
    // Reached only for a value outside the enum, such as one cast from an integer.
    return "";
}
