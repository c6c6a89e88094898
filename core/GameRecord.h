#pragma once

#include <QObject>
#include <QString>
#include <array>
#include <cstdint>

// The ten text fields that hold the whole state of a game. The title screen
// owns the record and shows fields 1 to 5 as the scoreboard; fields 6 to 10 are
// working fields that the player never sees. Every value, numbers included, is
// stored as text exactly as it was written.
enum class GameField {
    ScoreHeading = 1,
    PlayerName,
    PlayerScore,
    HostName,
    HostScore,
    NameOrAttempt,
    GoodAnswer,
    BestAnswer,
    QuestionCounter,
    MessageText,
};

inline constexpr int kGameFieldCount = 10;

// The host's name, as a new game writes it into HostName and as the final
// screen and the printout name him.
inline const QString kHostName = QStringLiteral("Zubbo lo gnomo");

// Fields 1 to 5, the scoreboard under the title picture; the rest are the
// working fields.
constexpr bool IsScoreboardField(GameField field) {
    return field <= GameField::HostScore;
}

// Reads a number the way the game has always read its fields: blanks are
// ignored, then an optional sign, digits and an optional decimal fraction are
// taken up to the first character that cannot continue the number. The value
// is rounded half to even and held to the signed 16-bit range. A text without
// digits reads as 0.
std::int16_t ReadNumber(const QString& text);

// The leading-space number form: the sign position (a blank, or '-') followed
// by the digits, e.g. " 15".
QString NumberForm(int value);

// The plain decimal form used on the final screen and in the printout: "15".
QString PlainNumberForm(int value);

class GameRecord : public QObject {
    Q_OBJECT

public:
    explicit GameRecord(QObject* parent = nullptr);

    QString Text(GameField field) const;
    void SetText(GameField field, const QString& text);

    std::int16_t ReadNumber(GameField field) const;
    void WriteNumber(GameField field, int value);

    // Adds points to PlayerScore or HostScore as a 16-bit signed sum.
    void AddToScore(GameField scoreField, int points);

    // Sets up the scoreboard for a game whose first question is firstEntry.
    void StartNewGame(int firstEntry);

    // Empties the five scoreboard fields; the working fields keep their texts.
    void ClearScoreboard();

    // For tests: the field's name in the code, for their messages.
    static const char* FieldName(GameField field);

    // Not one of the ten fields: which entry the question screen presented
    // last, so that the review and retry know it even when the counter reads
    // 50, which both entry 37 and entry 49 leave behind. 0 before any.
    int PresentedEntry() const { return presentedEntry_; }
    void SetPresentedEntry(int number) { presentedEntry_ = number; }

signals:
    void FieldChanged(GameField field, const QString& text);

private:
    std::array<QString, kGameFieldCount> fields_;
    int presentedEntry_ = 0;
};

Q_DECLARE_METATYPE(GameField)
