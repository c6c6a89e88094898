#include "ScreenReaderWatch.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>
#include <QDBusVariant>

namespace {

const QString kService = QStringLiteral("org.a11y.Bus");
const QString kPath = QStringLiteral("/org/a11y/bus");
const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");
const QString kStatus = QStringLiteral("org.a11y.Status");
const QString kScreenReader = QStringLiteral("ScreenReaderEnabled");

}  // namespace

ScreenReaderWatch::ScreenReaderWatch(const QDBusConnection& bus, QObject* parent)
    : QObject(parent), bus_(bus) {
    if (!bus_.isConnected()) {
        return;
    }
    // The launcher's signal, and its coming and going: a launcher that goes
    // takes its screen reader's word with it; one that comes is asked anew.
    bus_.connect(kService, kPath, kProperties, QStringLiteral("PropertiesChanged"), this,
                 SLOT(PropertiesChanged(QString, QVariantMap, QStringList)));
    launcher_ =
        new QDBusServiceWatcher(kService, bus_, QDBusServiceWatcher::WatchForOwnerChange, this);
    connect(launcher_, &QDBusServiceWatcher::serviceOwnerChanged, this,
            [this](const QString&, const QString&, const QString& newOwner) {
                if (newOwner.isEmpty()) {
                    delete asked_;
                    asked_ = nullptr;
                    Set(false);
                } else {
                    Ask();
                }
            });
    Ask();
}

void ScreenReaderWatch::Ask() {
    QDBusMessage get =
        QDBusMessage::createMethodCall(kService, kPath, kProperties, QStringLiteral("Get"));
    get << kStatus << kScreenReader;
    // A launcher that is not running is not started for the question: none
    // runs, and the service watch hears of one that starts later.
    get.setAutoStartService(false);
    delete asked_;
    asked_ = new QDBusPendingCallWatcher(bus_.asyncCall(get), this);
    connect(asked_, &QDBusPendingCallWatcher::finished, this, &ScreenReaderWatch::Answered);
}

void ScreenReaderWatch::Answered(QDBusPendingCallWatcher* call) {
    if (call != asked_) {
        return;
    }
    asked_ = nullptr;
    call->deleteLater();
    const QDBusPendingReply<QDBusVariant> reply = *call;
    // An error (no launcher, or one that knows nothing of screen readers)
    // means none runs.
    Set(!reply.isError() && reply.value().variant().toBool());
}

void ScreenReaderWatch::PropertiesChanged(const QString& interface, const QVariantMap& changed,
                                          const QStringList& invalidated) {
    if (interface != kStatus) {
        return;
    }
    const auto value = changed.constFind(kScreenReader);
    if (value != changed.constEnd()) {
        // The launcher's own word outdates any answer still awaited.
        delete asked_;
        asked_ = nullptr;
        Set(value->toBool());
    } else if (invalidated.contains(kScreenReader)) {
        Ask();
    }
}

void ScreenReaderWatch::Set(bool runs) {
    if (runs == runs_) {
        return;
    }
    runs_ = runs;
    emit ScreenReaderChanged(runs);
}
