#pragma once

#include <QAccessibleWidget>

// Controls that a click acts on, though they take no keyboard focus: the title
// picture and the answers. Press() runs exactly what a click runs.
class Pressable {
public:
    virtual ~Pressable() = default;
    virtual void Press() = 0;
};

// Offers assistive technology the one action of a pressable control, "Press",
// while the control stands on a screen that takes input; beneath a modal
// screen it offers nothing, just as a click there does nothing.
class PressAccessible : public QAccessibleWidget {
public:
    PressAccessible(QWidget* widget, QAccessible::Role role);

    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;

    // Lets Qt's accessibility find this interface for every pressable control,
    // and a window's for every dialog screen.
    static void Install();

private:
    static bool TakesInput(const QWidget* control);
};
