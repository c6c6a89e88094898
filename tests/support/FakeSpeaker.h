#pragma once

#include <QApplication>
#include <QList>
#include <QWidget>

#include "Speaker.h"

// Records what would be said, and about which screen, instead of saying it.
// It also keeps what a real engine would be saying at the moment.
class FakeSpeaker : public Speaker {
public:
    struct Utterance {
        QString screen;  // the form name of the screen it is about
        QString text;
    };

    void Say(const QObject* owner, const QStringList& lines) override {
        said << Utterance{owner->objectName(), lines.join(u' ')};
        speakingAbout_ = owner;
        speakingAboutName_ = owner->objectName();
        // Speech about a screen out of sight, or beneath another, is a fault
        // even if it is stopped at once.
        const auto* screen = qobject_cast<const QWidget*>(owner);
        const QWidget* modal = QApplication::activeModalWidget();
        if (screen == nullptr || !screen->isVisible() || (modal != nullptr && modal != screen)) {
            saidOutOfSight << owner->objectName();
        }
    }

    void Stop(const QObject* owner) override {
        if (owner == speakingAbout_) {
            speakingAbout_ = nullptr;
            speakingAboutName_.clear();
        }
    }

    // The form name of the screen being spoken about, or empty when silent.
    // A screen destroyed without a stop is still spoken about: an engine
    // would go on talking.
    QString SpeakingAbout() const { return speakingAboutName_; }

    QString LastText() const { return said.isEmpty() ? QString() : said.constLast().text; }
    QStringList ScreensSaid(int from = 0) const {
        QStringList screens;
        for (int i = from; i < said.size(); ++i) {
            screens << said.at(i).screen;
        }
        return screens;
    }

    QList<Utterance> said;
    QStringList saidOutOfSight;

private:
    const QObject* speakingAbout_ = nullptr;  // compared, never followed
    QString speakingAboutName_;
};
