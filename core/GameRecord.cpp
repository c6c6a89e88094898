/*
 * Stores the game's ten fields as texts in an array indexed by field number minus one, and
 * converts them to and from 16-bit numbers. Every write goes through SetText, which emits
 * FieldChanged only when the text differs, so WriteNumber, AddToScore, StartNewGame and
 * ClearScoreboard notify listeners alike. Numbers are parsed by the free ReadNumber and written in
 * the leading-space form, so a stored " 15" reads back as 15.
 */
#include "GameRecord.h"

#include <limits>

namespace {

constexpr std::int16_t kMin16 = std::numeric_limits<std::int16_t>::min();
constexpr std::int16_t kMax16 = std::numeric_limits<std::int16_t>::max();

// Anything at or above this magnitude saturates, so the digits read need never
// be held beyond it.
constexpr std::int64_t kMagnitudeCap = 1'000'000;

// Only space, tab and line feed are skipped; a carriage return is not, so it ends the number like
// any other non-digit.
bool IsBlank(QChar c) {
    return c == u' ' || c == u'\t' || c == u'\n';
}

bool IsDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

std::int16_t Saturate(std::int64_t value) {
    if (value < kMin16) {
        return kMin16;
    }
    if (value > kMax16) {
        return kMax16;
    }
    return static_cast<std::int16_t>(value);
}

}  // namespace

// Blanks are skipped at every stage, so "1 2" reads as 12; a sign counts only before any digit or
// point, so "5-3" stops at the '-' and reads 5, and ".5" goes straight to the fraction.
std::int16_t ReadNumber(const QString& text) {
    enum class Stage { Sign, Whole, Fraction };
    Stage stage = Stage::Sign;
    bool negative = false;
    std::int64_t whole = 0;
    // What the fraction says about rounding: its first digit, and whether any
    // later digit is non-zero (which breaks a tie at .5).
    int firstFractionDigit = -1;
    bool fractionTailNonZero = false;

    for (const QChar c : text) {
        if (IsBlank(c)) {
            continue;
        }
        if (stage == Stage::Sign && (c == u'-' || c == u'+')) {
            negative = c == u'-';
            stage = Stage::Whole;
            continue;
        }
        if (stage != Stage::Fraction && c == u'.') {
            stage = Stage::Fraction;
            continue;
        }
        if (!IsDigit(c)) {
            break;
        }
        const int digit = c.unicode() - u'0';
        if (stage == Stage::Fraction) {
            if (firstFractionDigit < 0) {
                firstFractionDigit = digit;
            } else if (digit != 0) {
                fractionTailNonZero = true;
            }
        } else {
            stage = Stage::Whole;
            // Capping at each step keeps the product within int64 however many digits follow; the
            // capped value still saturates to 32767.
            whole = std::min(whole * 10 + digit, kMagnitudeCap);
        }
    }

    bool roundUp = false;
    // Rounding works on the magnitude before the sign is applied: "12.5" stays 12, "13.5" becomes
    // 14, "12.51" becomes 13 and "-2.7" becomes -3.
    if (firstFractionDigit > 5) {
        roundUp = true;
    } else if (firstFractionDigit == 5) {
        roundUp = fractionTailNonZero || (whole % 2 == 1);
    }
    if (roundUp) {
        ++whole;
    }
    return Saturate(negative ? -whole : whole);
}

QString NumberForm(int value) {
    // The magnitude is taken in qint64 so that the most negative int negates without overflow; -7
    // gives "-7" and 7 gives " 7".
    const QString digits = QString::number(value < 0 ? -static_cast<qint64>(value) : value);
    return (value < 0 ? QStringLiteral("-") : QStringLiteral(" ")) + digits;
}

QString PlainNumberForm(int value) {
    return QString::number(value);
}

GameRecord::GameRecord(QObject* parent) : QObject(parent) {}

QString GameRecord::Text(GameField field) const {
    // GameField starts at 1, so ScoreHeading is slot 0 and MessageText slot 9; the field must be
    // one of the ten.
    return fields_[static_cast<int>(field) - 1];
}

void GameRecord::SetText(GameField field, const QString& text) {
    QString& slot = fields_[static_cast<int>(field) - 1];
    // A write always replaces the whole text; listeners hear of real changes only.
    if (slot == text) {
        return;
    }
    slot = text;
    emit FieldChanged(field, slot);
}

std::int16_t GameRecord::ReadNumber(GameField field) const {
    return ::ReadNumber(Text(field));
}

void GameRecord::WriteNumber(GameField field, int value) {
    SetText(field, NumberForm(value));
}

void GameRecord::AddToScore(GameField scoreField, int points) {
    // A 16-bit signed sum, as the scores have always been kept.
    const int sum = ReadNumber(scoreField) + points;
    WriteNumber(scoreField, Saturate(sum));
}

void GameRecord::StartNewGame(int firstEntry) {
    // The counter, like the two zero scores below, is written without the leading blank that
    // WriteNumber adds; ReadNumber skips blanks, so both forms read alike.
    SetText(GameField::QuestionCounter, QString::number(firstEntry));
    SetText(GameField::ScoreHeading, QStringLiteral("PUNTEGGIO"));
    // The name must be copied before the attempt number takes its place.
    SetText(GameField::PlayerName, Text(GameField::NameOrAttempt));
    SetText(GameField::PlayerScore, QStringLiteral("0"));
    SetText(GameField::HostName, kHostName);
    SetText(GameField::HostScore, QStringLiteral("0"));
    WriteNumber(GameField::NameOrAttempt, 1);
}

void GameRecord::ClearScoreboard() {
    for (int number = 1; number <= kGameFieldCount; ++number) {
        const auto field = static_cast<GameField>(number);
        // Only fields 1 to 5 are cleared, and fields already empty raise no signal.
        if (IsScoreboardField(field)) {
            SetText(field, QString());
        }
    }
}

const char* GameRecord::FieldName(GameField field) {
    switch (field) {
        case GameField::ScoreHeading:
            return "ScoreHeading";
        case GameField::PlayerName:
            return "PlayerName";
        case GameField::PlayerScore:
            return "PlayerScore";
        case GameField::HostName:
            return "HostName";
        case GameField::HostScore:
            return "HostScore";
        case GameField::NameOrAttempt:
            return "NameOrAttempt";
        case GameField::GoodAnswer:
            return "GoodAnswer";
        case GameField::BestAnswer:
            return "BestAnswer";
        case GameField::QuestionCounter:
            return "QuestionCounter";
        case GameField::MessageText:
            return "MessageText";
    }
    return "";
}
