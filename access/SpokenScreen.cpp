/*
 * Turns what a screen shows into the words spoken for it. Named labels and buttons are read in the
 * order given, and hidden or blank ones are skipped. The question screens put a place word before
 * each answer. A button that shows only a sign falls back to its accessible name. Announce passes
 * a screen's lines through SpeechUtterance and sets the result as the window's accessible
 * description.
 */
#include "SpokenScreen.h"

#include <QAbstractButton>
#include <QLabel>

#include "SpeechText.h"

namespace {

QString ShownText(const QWidget* control) {
    if (const auto* label = qobject_cast<const QLabel*>(control)) {
        return label->text();
    }
    if (const auto* button = qobject_cast<const QAbstractButton*>(control)) {
        return button->text();
    }
    // Any other kind of widget has no text here, so the result is empty.
    return {};
}

bool HasWords(const QString& text) {
    // False for an empty text, or one of punctuation or symbols only.
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.isLetterOrNumber(); });
}

}  // namespace

QString SpokenScreen::TextUnderPointer(const QWidget* control) const {
    return RestingText(control);
}

void Announce(QWidget* window, const SpokenScreen& screen) {
    window->setAccessibleDescription(SpeechUtterance(screen.SpokenLines()));
}

QStringList ShownTexts(const QWidget* screen, std::initializer_list<const char*> controls) {
    QStringList texts;
    for (const char* name : controls) {
        const auto* control = screen->findChild<const QWidget*>(QLatin1String(name));
        // isVisibleTo(screen) judges visibility relative to the screen, so a control that is
        // hidden itself, or sits under a hidden parent, is skipped even before the screen shows.
        if (control == nullptr || !control->isVisibleTo(screen)) {
            continue;
        }
        const QString text = ShownText(control);
        // A text of whitespace alone is dropped, while a text that is kept goes in untrimmed.
        if (!text.trimmed().isEmpty()) {
            texts << text;
        }
    }
    return texts;
}

QStringList SpokenQuestion(const QWidget* screen) {
    static const char* const kPlaces[] = {
        "Prima risposta:", "Seconda risposta:", "Terza risposta:"};
    static const char* const kAnswers[] = {"Label2", "Label3", "Label4"};
    QStringList lines = ShownTexts(screen, {"Label1"});
    // The place words follow each label's index, not how many answers are shown: with Label3
    // hidden, the lines are the question, "Prima risposta:", Label2's text, "Terza risposta:",
    // Label4's text.
    for (int i = 0; i < 3; ++i) {
        const QStringList answer = ShownTexts(screen, {kAnswers[i]});
        if (!answer.isEmpty()) {
            lines << QString::fromUtf8(kPlaces[i]) << answer;
        }
    }
    return lines;
}

QString RestingText(const QWidget* control) {
    const QString text = ShownText(control);
    // Only buttons fall back; a label showing only signs keeps its text.
    if (qobject_cast<const QAbstractButton*>(control) != nullptr && !HasWords(text)) {
        return control->accessibleName();
    }
    return text;
}
