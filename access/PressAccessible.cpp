#include "PressAccessible.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

namespace {

QAccessibleInterface* MakeInterface(const QString& className, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (widget == nullptr) {
        return nullptr;
    }
    if (className == QLatin1String("ClickLabel")) {
        return new PressAccessible(widget, QAccessible::StaticText);
    }
    if (className == QLatin1String("PictureFrame")) {
        return new PressAccessible(widget, QAccessible::Graphic);
    }
    if (className == QLatin1String("ScreenDialog")) {
        // A screen's window is shown to assistive technology as the title's window is, so
        // that a screen reader announces it by its name and then its description, which holds
        // all that the screen says, once. Orca announces a dialog by its name, then every label
        // of three words or more, and then its description: the long texts twice, the short ones
        // (verdicts, names, points) only in the description.
        return new QAccessibleWidget(widget, QAccessible::Client);
    }
    return nullptr;
}

}  // namespace

PressAccessible::PressAccessible(QWidget* widget, QAccessible::Role role)
    : QAccessibleWidget(widget, role) {}

void PressAccessible::Install() {
    QAccessible::installFactory(MakeInterface);
}

bool PressAccessible::TakesInput(const QWidget* control) {
    if (!control->isVisible() || !control->isEnabled()) {
        return false;
    }
    const QWidget* modal = QApplication::activeModalWidget();
    return modal == nullptr || modal == control->window();
}

QStringList PressAccessible::actionNames() const {
    return TakesInput(widget()) ? QStringList{pressAction()} : QStringList{};
}

void PressAccessible::doAction(const QString& actionName) {
    if (actionName != pressAction() || !TakesInput(widget())) {
        return;
    }
    // The answer to the assistive client goes back first; the press then runs
    // from the event loop, as a click would, unless the screen has gone.
    QPointer<QWidget> control = widget();
    QMetaObject::invokeMethod(
        control,
        [control] {
            auto* pressable = dynamic_cast<Pressable*>(control.data());
            if (pressable != nullptr && TakesInput(control)) {
                pressable->Press();
            }
        },
        Qt::QueuedConnection);
}
