#include "NameScreen.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <limits>

#include "Look.h"
#include "NameBox.h"
#include "Players.h"

namespace {

template <class Box = QLineEdit>
Box* MakeTextBox(QWidget* parent, const QString& name, const Look::Box& box, const QFont& font) {
    auto* textBox = new Box(parent);
    textBox->setObjectName(name);
    textBox->setFont(font);
    // A name has no length limit; Qt's box would silently cut it at 32,767.
    textBox->setMaxLength(std::numeric_limits<int>::max());
    Look::Place(textBox, box);
    return textBox;
}

}  // namespace

NameScreen::NameScreen(GameContext context, QWidget* owner)
    : ScreenDialog(ScreenId::Name, context, owner) {
    Look::MakeLabel(this, QStringLiteral("Label1"), {18, 12, 186, 18},
                    QStringLiteral("Ciao, mi chiamo Zubbo,"), Look::Comic());
    Look::MakeLabel(this, QStringLiteral("Label2"), {12, 48, 186, 18},
                    QStringLiteral("e tu, come ti chiami?"), Look::Comic());
    textBox1_ =
        MakeTextBox<NameBox>(this, QStringLiteral("TextBox1"), {12, 90, 156, 25.5}, Look::Comic());
    textBox1_->setAccessibleName(QStringLiteral("Il tuo nome"));
    // The window says how to answer; the box only what ends it.
    Look::Describe(textBox1_, QStringLiteral("Quando hai finito, premi Invio"));
    Look::MakeLabel(this, QStringLiteral("Label3"), {42, 120, 90, 12},
                    QStringLiteral("scrivi il tuo nome"), Look::Tahoma());

    // The hidden box is only there to take the focus when it leaves the name box.
    textBox2_ = MakeTextBox(this, QStringLiteral("TextBox2"), {18, 144, 72, 18}, Look::Tahoma());
    textBox2_->setFrame(false);
    Look::SetSeeThrough(textBox2_, Look::kLightCyan);
    textBox2_->setAccessibleName(QStringLiteral("Avanti"));
    Look::Describe(textBox2_, QStringLiteral("Vai avanti con il nome che hai scritto"));

    setTabOrder(textBox1_, textBox2_);
    // Enter is not typed into a box: like Tab, it moves to the next control.
    for (QLineEdit* textBox : {textBox1_, textBox2_}) {
        connect(textBox, &QLineEdit::returnPressed, this, [this] { focusNextChild(); });
    }
    textBox1_->setFocus();

    connect(qApp, &QApplication::focusChanged, this, &NameScreen::FocusMoved);
}

NameScreen::~NameScreen() {
    // The focus moves while Qt takes the window's controls down, after this
    // screen is gone: it must not be taken for the child leaving the box.
    disconnect(qApp, &QApplication::focusChanged, this, &NameScreen::FocusMoved);
}

void NameScreen::FocusMoved(QWidget* from, QWidget* to) {
    if (from == textBox1_ && to != nullptr && to != textBox1_ && to->window() == this) {
        TextBox1_Exit();
    }
}

void NameScreen::TextBox1_Exit() {
    if (exited_) {
        return;
    }
    exited_ = true;
    // The box shows the name the game takes.
    const QString name = NameToStore(textBox1_->text());
    if (name != textBox1_->text()) {
        textBox1_->setText(name);
    }
    EnterName(Record(), name);
    Move(ScreenEvent::NameEntered);
}

// The greeting and the question, then how to answer it, for a child who
// cannot read the small print under the box.
QStringList NameScreen::SpokenLines() const {
    return ShownTexts(this, {"Label1", "Label2"})
           << QStringLiteral("Scrivi il tuo nome e premi Invio.");
}
