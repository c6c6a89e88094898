#include "TitleScreen.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMoveEvent>
#include <QPushButton>
#include <QScreen>

#include "Assets.h"
#include "Controls.h"
#include "Look.h"
#include "ScreenPlacement.h"
#include "Succession.h"
#include "WindowDesigns.h"

using Look::Box;

namespace {

struct FieldLabelDesign {
    GameField field;
    Box box;
};

// Label1 to Label10, in field order.
constexpr FieldLabelDesign kFieldLabels[] = {
    {GameField::ScoreHeading, {174, 288, 114, 18}},   {GameField::PlayerName, {18, 324, 174, 18}},
    {GameField::PlayerScore, {204, 324, 42, 18}},     {GameField::HostName, {270, 324, 144, 18}},
    {GameField::HostScore, {426, 324, 48, 18}},       {GameField::NameOrAttempt, {300, 42, 72, 18}},
    {GameField::GoodAnswer, {300, 72, 72, 18}},       {GameField::BestAnswer, {306, 96, 72, 18}},
    {GameField::QuestionCounter, {306, 132, 72, 18}}, {GameField::MessageText, {306, 162, 72, 18}},
};

bool IsScoreBox(GameField field) {
    return field == GameField::PlayerScore || field == GameField::HostScore;
}

QFont FieldFont(GameField field) {
    switch (field) {
        case GameField::ScoreHeading:
            return Look::ComicHeading();
        case GameField::PlayerName:
        case GameField::PlayerScore:
        case GameField::HostName:
        case GameField::HostScore:
            return Look::Comic();
        default:
            return Look::Tahoma();
    }
}

// The hint and the button say the program's own words, whose every letter the face has: their
// text needs no fallback fonts, whose list fontconfig would otherwise sort out before the first
// paint. The scoreboard, which shows names, keeps them.
QFont OwnTextFont(QFont font) {
    font.setStyleStrategy(QFont::NoFontMerging);
    return font;
}

}  // namespace

TitleScreen::TitleScreen(GameContext context)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                           Qt::WindowCloseButtonHint),
      context_(context) {
    BuildWindow(this, ScreenId::Title);
    setAttribute(Qt::WA_DeleteOnClose, false);

    for (int i = 0; i < kGameFieldCount; ++i) {
        const FieldLabelDesign& design = kFieldLabels[i];
        const QString name = QStringLiteral("Label%1").arg(i + 1);
        const QFont font = FieldFont(design.field);
        QLabel* label = IsScoreBox(design.field)
                            ? Look::MakePointsBox(this, name, design.box, QString(), font)
                            : Look::MakeLabel(this, name, design.box, QString(), font);
        if (!IsScoreboardField(design.field)) {
            // Working fields: text in the window's colour, and not even laid
            // out, so that neither eyes nor screen readers ever meet them.
            Look::SetTextColour(label, Look::kTitleTeal);
            label->hide();
        }
        if (design.field == GameField::PlayerScore) {
            Look::Describe(label, QStringLiteral("I tuoi punti"));
        } else if (design.field == GameField::HostScore) {
            Look::Describe(label, QStringLiteral("I punti di Zubbo"));
        }
        fieldLabels_[i] = label;
        ShowField(design.field, context_.record.Text(design.field));
    }

    auto* image = new PictureFrame(TitlePicture(), this);
    image->setObjectName(QStringLiteral("Image1"));
    Look::Place(image, {12, 18, 174, 162});
    image->setAccessibleName(QStringLiteral("Zubbo lo gnomo"));
    image->setAccessibleDescription(QStringLiteral(
        "Attraverso una lente d'ingrandimento dorata si vede lo gnomo Zubbo che "
        "saluta con la mano, tra le foglie di felce. Clicca per iniziare a giocare."));
    connect(image, &PictureFrame::Clicked, this, &TitleScreen::Image1_Click);

    Look::MakeLabel(this, QStringLiteral("Label11"), {12, 192, 216, 24},
                    QStringLiteral("Cliccare sull'immagine per iniziare"),
                    OwnTextFont(Look::Comic(Look::kHintPoints)));

    QPushButton* finish =
        Look::MakeButton(this, QStringLiteral("CommandButton1"), {300, 222, 132, 36},
                         QStringLiteral("fine gioco"), OwnTextFont(Look::Comic()));
    Look::Describe(finish, QStringLiteral("Chiude il gioco"));
    connect(finish, &QPushButton::clicked, this, &TitleScreen::CommandButton1_Click);
    finish->setFocus();

    connect(&context_.record, &GameRecord::FieldChanged, this, &TitleScreen::ShowField);
}

void TitleScreen::ShowField(GameField field, const QString& text) {
    if (!IsScoreboardField(field)) {
        // The working fields live in the record alone: their labels stay
        // empty, so that no screen reader can read the answer key off them.
        return;
    }
    QLabel* label = fieldLabels_[static_cast<int>(field) - 1];
    if (!text.isEmpty()) {
        LoadAssets();  // the heading's bold face is not loaded for the first paint
    }
    Look::SetLabelText(label, text);
    if (IsScoreBox(field)) {
        // Without a game the area under the button is plain teal: an empty
        // score box shows no border.
        label->setFrameStyle(text.isEmpty() ? QFrame::NoFrame : QFrame::WinPanel | QFrame::Sunken);
    }
}

void TitleScreen::Present() {
    CentreOnDesktop();
    Announce(this, *this);
    show();
    activateWindow();
}

void TitleScreen::CentreOnDesktop() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        return;
    }
    // The whole window, title bar included, is centred, as far as its frame is
    // known yet.
    move(CentredOn(frameGeometry().size(), screen->availableGeometry()).topLeft());
}

void TitleScreen::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    // Before the window manager has framed the window, the frame is unknown and
    // the window went up centred as if it had none: once more with the frame.
    if (!framed_ && frameGeometry().size() != size()) {
        framed_ = true;
        CentreOnDesktop();
    }
}

void TitleScreen::Discard() {
    if (discarded_) {
        return;
    }
    discarded_ = true;
    hide();
}

void TitleScreen::Image1_Click() {
    context_.flow.Move(ScreenId::Title, ScreenEvent::PictureClicked);
}

void TitleScreen::CommandButton1_Click() {
    context_.flow.Move(ScreenId::Title, ScreenEvent::FinishPressed);
}

void TitleScreen::closeEvent(QCloseEvent* event) {
    event->ignore();
    if (!discarded_) {
        context_.flow.CloseBoxPressed(ScreenId::Title);
    }
}

// The hint.
QStringList TitleScreen::SpokenLines() const {
    return ShownTexts(this, {"Label11"});
}

// The picture, the one thing to click, says how to start, as the hint does.
QString TitleScreen::TextUnderPointer(const QWidget* control) const {
    if (control->objectName() == QLatin1String("Image1")) {
        return SpokenLines().join(u' ');
    }
    return SpokenScreen::TextUnderPointer(control);
}
