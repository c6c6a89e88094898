#include "ScreenDialog.h"

#include <QCloseEvent>
#include <QKeyEvent>

#include "Assets.h"
#include "ScreenPlacement.h"
#include "WindowDesigns.h"

ScreenDialog::ScreenDialog(ScreenId id, GameContext context, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowCloseButtonHint),
      id_(id),
      context_(context) {
    // Every face a dialog may show, before it lays out any text.
    LoadAssets();
    BuildWindow(this, id);
    setModal(true);
    setWindowModality(Qt::ApplicationModal);
    setSizeGripEnabled(false);
}

void ScreenDialog::Present() {
    // Centred by hand: under an X11 window manager QDialog places its client
    // area where it meant its frame to start, a title bar too high. Every
    // screen gets the same frame, so client areas centred on each other give
    // frames centred on each other.
    if (const QWidget* owner = parentWidget()) {
        setGeometry(CentredOn(size(), QRect(owner->mapToGlobal(QPoint(0, 0)), owner->size())));
    }
    Announce(this, *this);
    show();
    activateWindow();
}

void ScreenDialog::Discard() {
    if (discarded_) {
        return;
    }
    discarded_ = true;
    hide();
    // The handler that closed the screen may still be running on it.
    deleteLater();
}

void ScreenDialog::Move(ScreenEvent event) {
    Flow().Move(id_, event);
}

void ScreenDialog::closeEvent(QCloseEvent* event) {
    // Whatever asks the window to close, the screen moves decide what follows;
    // the window itself is discarded by them, never just hidden.
    event->ignore();
    if (!discarded_) {
        Flow().CloseBoxPressed(id_);
    }
}

void ScreenDialog::keyPressEvent(QKeyEvent* event) {
    // Escape would close a plain dialog; a screen closes only by its own
    // buttons or its close box, so a child's stray key press loses nothing.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
