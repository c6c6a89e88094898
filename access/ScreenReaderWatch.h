#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QStringList>
#include <QVariantMap>

class QDBusPendingCallWatcher;
class QDBusServiceWatcher;

// Follows whether a screen reader runs, as the desktop's accessibility bus
// launcher tells it (org.a11y.Bus on the session bus, property
// ScreenReaderEnabled of org.a11y.Status), for as long as the watch lives: a
// screen reader started or stopped while the game runs is noticed. Without a
// session bus, without the launcher, or while its answer is awaited, no screen
// reader runs. Nothing here waits on the bus.
class ScreenReaderWatch : public QObject {
    Q_OBJECT

public:
    explicit ScreenReaderWatch(const QDBusConnection& bus = QDBusConnection::sessionBus(),
                               QObject* parent = nullptr);

    bool ScreenReaderRuns() const { return runs_; }

signals:
    // Whenever ScreenReaderRuns() changes, with its new value.
    void ScreenReaderChanged(bool runs);

private slots:
    void PropertiesChanged(const QString& interface, const QVariantMap& changed,
                           const QStringList& invalidated);

private:
    void Ask();
    void Answered(QDBusPendingCallWatcher* call);
    void Set(bool runs);

    QDBusConnection bus_;
    QDBusServiceWatcher* launcher_ = nullptr;
    // Only the latest question's answer counts: an older one may be stale.
    QDBusPendingCallWatcher* asked_ = nullptr;
    bool runs_ = false;
};
