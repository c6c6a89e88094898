/*
 * Tests two pieces: QuietForScreenReader, which passes speech to a FakeSpeaker only while no
 * screen reader runs, and ScreenReaderWatch, which follows the ScreenReaderEnabled property of
 * org.a11y.Status served as org.a11y.Bus. initTestCase starts a private dbus-daemon and keeps its
 * address. Each test's watch connects under a fresh connection name set in init and closed in
 * cleanup. FakeLauncher plays the bus launcher on its own connection: it registers the object and
 * name, and it sends PropertiesChanged either with the new value or with the property only
 * invalidated. A last test drives the real at-spi bus launcher, when it is installed, through
 * Properties.Set.
 */
#include <QDBusAbstractAdaptor>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "FakeSpeaker.h"
#include "QuietForScreenReader.h"
#include "ScreenReaderWatch.h"

namespace {

// Object path used by the fake launcher, by the Set calls to the real launcher, and as the sender
// of the change signals.
const QString kPath = QStringLiteral("/org/a11y/bus");

// What the desktop's accessibility bus launcher shows on the session bus: the
// one property that says whether a screen reader runs.
class FakeStatus : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.a11y.Status")
    Q_PROPERTY(bool ScreenReaderEnabled READ ScreenReaderEnabled)

public:
    // Parented to the launcher's object_, so registering that object with ExportAdaptors exports
    // this interface.
    explicit FakeStatus(QObject* parent) : QDBusAbstractAdaptor(parent) {}
    bool ScreenReaderEnabled() const { return enabled; }

    // Read by the D-Bus property getter; changing it sends nothing unless Announce follows.
    bool enabled = false;
};

// A launcher of the test's own, on a connection of its own to the private bus.
class FakeLauncher {
public:
    // Members are initialised in declaration order, so name_ exists before bus_ uses it and
    // object_ exists before the adaptor is parented to it. The shared counter keeps every
    // launcher's connection name distinct, even across tests.
    FakeLauncher(const QString& address, bool screenReader)
        : name_(QStringLiteral("launcher%1").arg(++made_)),
          bus_(QDBusConnection::connectToBus(address, name_)),
          status_(new FakeStatus(&object_)) {
        status_->enabled = screenReader;
        QVERIFY(bus_.registerObject(kPath, &object_, QDBusConnection::ExportAdaptors));
        QVERIFY(bus_.registerService(QStringLiteral("org.a11y.Bus")));
    }
    ~FakeLauncher() {
        Leave();
        QDBusConnection::disconnectFromBus(name_);
    }

    // As the launcher does when the desktop turns its screen reader on or off.
    void SetScreenReader(bool enabled) {
        status_->enabled = enabled;
        // The new value travels inside the signal, so listeners need not ask for it.
        Announce({{QStringLiteral("ScreenReaderEnabled"), enabled}}, {});
    }
    // The value changed without being sent: listeners must ask for it.
    void InvalidateScreenReader(bool enabled) {
        status_->enabled = enabled;
        // An empty changed map plus the property name in the invalidated list.
        Announce({}, {QStringLiteral("ScreenReaderEnabled")});
    }
    void Leave() {
        bus_.unregisterService(QStringLiteral("org.a11y.Bus"));
        bus_.unregisterObject(kPath);
    }

private:
    // PropertiesChanged carries the interface name, a map of new values and a list of invalidated
    // names, in that order.
    void Announce(const QVariantMap& changed, const QStringList& invalidated) {
        QDBusMessage signal =
            QDBusMessage::createSignal(kPath, QStringLiteral("org.freedesktop.DBus.Properties"),
                                       QStringLiteral("PropertiesChanged"));
        signal << QStringLiteral("org.a11y.Status") << changed << invalidated;
        QVERIFY(bus_.send(signal));
    }

    static inline int made_ = 0;
    QString name_;
    QDBusConnection bus_;
    QObject object_;
    FakeStatus* status_;
};

// A screen to speak about.
std::unique_ptr<QObject> Screen(const char* name) {
    // The tests compare SpeakingAbout and ScreensSaid with the object name set here.
    auto screen = std::make_unique<QObject>();
    screen->setObjectName(QLatin1String(name));
    return screen;
}

// Bound for anything that crosses the bus, on a loaded machine.
constexpr int kBusMilliseconds = 10000;

}  // namespace

class TestScreenReader : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    // The speaker in company, told directly whether a screen reader runs.
    void PassesOnWhileNoScreenReaderRuns();
    void KeepsQuietWhileAScreenReaderRuns();
    void AScreenReaderThatStartsSilencesTheSpeech();
    void AScreenReaderThatStopsLeavesTheNextScreenToSpeak();

    // The watch, against a private session bus.
    void NoBusMeansNoScreenReader();
    void NoLauncherMeansNoScreenReader();
    void AScreenReaderRunningAtStartIsSeen();
    void StartedAndStoppedMidGame();
    void AnInvalidatedValueIsAskedFor();
    void ALauncherThatLeavesTakesTheScreenReaderWithIt();
    void TheDesktopsLauncherIsFollowed();

private:
    // Builds a watch on this test's own named connection, which cleanup closes.
    std::unique_ptr<ScreenReaderWatch> Watch();

    QTemporaryDir folder_;
    // The private bus daemon, alive from initTestCase to cleanupTestCase.
    QProcess daemon_;
    QString address_;
    // Counts tests, so each test's connection name is new. Qt hands back an existing connection
    // when a name is reused.
    int connections_ = 0;
    QString watchConnection_;
};

void TestScreenReader::initTestCase() {
    // A session bus of the test's own, so the desktop's screen reader (or its
    // absence) changes nothing here; it ends with the test.
    // It starts no service on demand: the desktop's own launcher, installed
    // here, would otherwise take the launcher's name.
    QVERIFY(folder_.isValid());
    QFile config(folder_.filePath(QStringLiteral("bus.conf")));
    QVERIFY(config.open(QIODevice::WriteOnly));
    // The daemon listens on a socket in the temporary folder, and the policy lets any connection
    // own any name and send anywhere.
    config.write(R"(<busconfig>
  <type>session</type>
  <listen>unix:dir=)" +
                 folder_.path().toUtf8() + R"(</listen>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
)");
    config.close();
    daemon_.setProgram(QStringLiteral("dbus-daemon"));
    // --nofork keeps the daemon as the child that terminate reaches, and --print-address writes
    // its address as the first line on stdout.
    daemon_.setArguments({QStringLiteral("--config-file=") + config.fileName(),
                          QStringLiteral("--nofork"), QStringLiteral("--print-address")});
    daemon_.start();
    QVERIFY2(daemon_.waitForStarted(kBusMilliseconds), "dbus-daemon did not start");
    QTRY_VERIFY_WITH_TIMEOUT(daemon_.canReadLine(), kBusMilliseconds);
    // trimmed drops the newline after the address.
    address_ = QString::fromUtf8(daemon_.readLine()).trimmed();
    QVERIFY(!address_.isEmpty());
}

void TestScreenReader::init() {
    watchConnection_ = QStringLiteral("watch%1").arg(++connections_);
}

void TestScreenReader::cleanup() {
    QDBusConnection::disconnectFromBus(watchConnection_);
}

void TestScreenReader::cleanupTestCase() {
    // A polite stop first, then a kill if the daemon has not ended within the bound.
    daemon_.terminate();
    if (!daemon_.waitForFinished(kBusMilliseconds)) {
        daemon_.kill();
        daemon_.waitForFinished(kBusMilliseconds);
    }
}

std::unique_ptr<ScreenReaderWatch> TestScreenReader::Watch() {
    return std::make_unique<ScreenReaderWatch>(
        QDBusConnection::connectToBus(address_, watchConnection_));
}

// With no screen reader set, Say reaches the speaker at once and Stop clears what it speaks about.
void TestScreenReader::PassesOnWhileNoScreenReaderRuns() {
    FakeSpeaker speaker;
    QuietForScreenReader quiet(speaker);
    auto screen = Screen("UserForm1");
    quiet.Say(screen.get(), {QStringLiteral("Ciao")});
    QCOMPARE(speaker.SpeakingAbout(), QStringLiteral("UserForm1"));
    QCOMPARE(speaker.LastText(), QStringLiteral("Ciao"));
    quiet.Stop(screen.get());
    QCOMPARE(speaker.SpeakingAbout(), QString());
}

void TestScreenReader::KeepsQuietWhileAScreenReaderRuns() {
    FakeSpeaker speaker;
    QuietForScreenReader quiet(speaker);
    quiet.SetScreenReaderRuns(true);
    auto screen = Screen("UserForm1");
    quiet.Say(screen.get(), {QStringLiteral("Ciao")});
    quiet.Stop(screen.get());
    QVERIFY(speaker.said.isEmpty());
}

// Turning the reader on stops the speech under way, so nothing is spoken about even though two
// screens had spoken.
void TestScreenReader::AScreenReaderThatStartsSilencesTheSpeech() {
    FakeSpeaker speaker;
    QuietForScreenReader quiet(speaker);
    auto first = Screen("UserForm1");
    auto second = Screen("UserForm2");
    quiet.Say(first.get(), {QStringLiteral("Ciao")});
    quiet.Say(second.get(), {QStringLiteral("Vuoi giocare con me?")});
    quiet.SetScreenReaderRuns(true);
    QCOMPARE(speaker.SpeakingAbout(), QString());
    // Speech already stopped is not stopped again when the reader starts.
    quiet.SetScreenReaderRuns(false);
    quiet.Say(first.get(), {QStringLiteral("Ciao")});
    quiet.Stop(first.get());
    quiet.SetScreenReaderRuns(true);
    // The count stays at three, one for each Say passed on while no reader ran.
    QCOMPARE(speaker.said.size(), 3);
}

// Speech asked for while the reader ran is dropped, not replayed when it stops: only the second
// screen reaches the speaker.
void TestScreenReader::AScreenReaderThatStopsLeavesTheNextScreenToSpeak() {
    FakeSpeaker speaker;
    QuietForScreenReader quiet(speaker);
    quiet.SetScreenReaderRuns(true);
    auto first = Screen("UserForm1");
    quiet.Say(first.get(), {QStringLiteral("Ciao")});
    quiet.SetScreenReaderRuns(false);
    QVERIFY(speaker.said.isEmpty());
    auto second = Screen("UserForm2");
    quiet.Say(second.get(), {QStringLiteral("Vuoi giocare con me?")});
    QCOMPARE(speaker.ScreensSaid(), QStringList{QStringLiteral("UserForm2")});
    QCOMPARE(speaker.SpeakingAbout(), QStringLiteral("UserForm2"));
}

void TestScreenReader::NoBusMeansNoScreenReader() {
    const QString name = QStringLiteral("nobus");
    {
        // The address names no socket that exists, so the connection fails from the start.
        ScreenReaderWatch watch(
            QDBusConnection::connectToBus(QStringLiteral("unix:path=/nonexistent/bus"), name));
        QSignalSpy changed(&watch, &ScreenReaderWatch::ScreenReaderChanged);
        QVERIFY(!watch.ScreenReaderRuns());
        QTest::qWait(100);
        // A failed connection leaves the watch at false and emits no change.
        QVERIFY(changed.isEmpty());
        FakeSpeaker speaker;
        QuietForScreenReader quiet(speaker);
        // Following a watch that never sees a bus still lets speech through.
        quiet.Follow(watch);
        auto screen = Screen("UserForm1");
        quiet.Say(screen.get(), {QStringLiteral("Ciao")});
        QCOMPARE(speaker.SpeakingAbout(), QStringLiteral("UserForm1"));
    }
    // Closed after the block, so the watch is destroyed before its connection goes.
    QDBusConnection::disconnectFromBus(name);
}

void TestScreenReader::NoLauncherMeansNoScreenReader() {
    auto watch = Watch();
    QSignalSpy changed(watch.get(), &ScreenReaderWatch::ScreenReaderChanged);
    // Its question goes unanswered by any launcher; one that comes later, with
    // a screen reader on, is asked.
    QTest::qWait(200);
    QVERIFY(!watch->ScreenReaderRuns());
    QVERIFY(changed.isEmpty());
    FakeLauncher launcher(address_, true);
    QTRY_VERIFY_WITH_TIMEOUT(watch->ScreenReaderRuns(), kBusMilliseconds);
    QCOMPARE(changed.size(), 1);
}

void TestScreenReader::AScreenReaderRunningAtStartIsSeen() {
    FakeLauncher launcher(address_, true);
    auto watch = Watch();
    // The value arrives asynchronously, so right after construction the watch still reports false.
    QVERIFY(!watch->ScreenReaderRuns());  // nothing waits on the bus
    QTRY_VERIFY_WITH_TIMEOUT(watch->ScreenReaderRuns(), kBusMilliseconds);
}

void TestScreenReader::StartedAndStoppedMidGame() {
    FakeLauncher launcher(address_, false);
    auto watch = Watch();
    FakeSpeaker speaker;
    QuietForScreenReader quiet(speaker);
    // Following the watch, a change on the bus reaches the quiet speaker with no test code in
    // between.
    quiet.Follow(*watch);
    QSignalSpy changed(watch.get(), &ScreenReaderWatch::ScreenReaderChanged);
    auto screen = Screen("UserForm4");
    quiet.Say(screen.get(), {QStringLiteral("Scegli l'argomento")});
    QCOMPARE(speaker.SpeakingAbout(), QStringLiteral("UserForm4"));

    launcher.SetScreenReader(true);
    QTRY_VERIFY_WITH_TIMEOUT(!changed.isEmpty(), kBusMilliseconds);
    // takeFirst empties the spy, so the next wait sees only the later signal.
    QCOMPARE(changed.takeFirst(), QVariantList{true});
    QVERIFY(watch->ScreenReaderRuns());
    // The speech under way stops as soon as the watch sees the reader start.
    QCOMPARE(speaker.SpeakingAbout(), QString());
    quiet.Say(screen.get(), {QStringLiteral("Domanda")});
    // Said while the reader runs, so nothing new reaches the speaker.
    QCOMPARE(speaker.said.size(), 1);

    launcher.SetScreenReader(false);
    QTRY_VERIFY_WITH_TIMEOUT(!changed.isEmpty(), kBusMilliseconds);
    QCOMPARE(changed.takeFirst(), QVariantList{false});
    quiet.Say(screen.get(), {QStringLiteral("Domanda")});
    QCOMPARE(speaker.said.size(), 2);
    QCOMPARE(speaker.SpeakingAbout(), QStringLiteral("UserForm4"));
}

void TestScreenReader::AnInvalidatedValueIsAskedFor() {
    FakeLauncher launcher(address_, true);
    auto watch = Watch();
    QTRY_VERIFY_WITH_TIMEOUT(watch->ScreenReaderRuns(), kBusMilliseconds);
    // The value changes to false but is only invalidated, so the watch turns false only by asking
    // for it again.
    launcher.InvalidateScreenReader(false);
    QTRY_VERIFY_WITH_TIMEOUT(!watch->ScreenReaderRuns(), kBusMilliseconds);
}

void TestScreenReader::ALauncherThatLeavesTakesTheScreenReaderWithIt() {
    FakeLauncher launcher(address_, true);
    auto watch = Watch();
    QTRY_VERIFY_WITH_TIMEOUT(watch->ScreenReaderRuns(), kBusMilliseconds);
    // Once the name org.a11y.Bus has no owner, the watch reports no screen reader.
    launcher.Leave();
    QTRY_VERIFY_WITH_TIMEOUT(!watch->ScreenReaderRuns(), kBusMilliseconds);
}

void TestScreenReader::TheDesktopsLauncherIsFollowed() {
    // The launcher of the accessibility bus that desktops run (at-spi2-core),
    // with its settings in memory: the desktop's setting turned on and off.
    const QString program = QStringLiteral("/usr/libexec/at-spi-bus-launcher");
    if (!QFileInfo::exists(program)) {
        QSKIP("at-spi2-core's bus launcher is not installed");
    }
    auto watch = Watch();
    QProcess launcher;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The launcher joins the private bus, keeps its settings in memory and has a home in the
    // temporary folder, so the user's desktop is untouched.
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), address_);
    environment.insert(QStringLiteral("GSETTINGS_BACKEND"), QStringLiteral("memory"));
    environment.insert(QStringLiteral("HOME"), folder_.path());
    launcher.setProcessEnvironment(environment);
    launcher.setProgram(program);
    launcher.start();
    QVERIFY(launcher.waitForStarted(kBusMilliseconds));
    // Ends the launcher on every early return from a failed check.
    auto end = qScopeGuard([&launcher] {
        launcher.terminate();
        if (!launcher.waitForFinished(kBusMilliseconds)) {
            launcher.kill();
            launcher.waitForFinished(kBusMilliseconds);
        }
    });
    // Its own connection for the desktop side, named after this test's number.
    const QString desktopName = QStringLiteral("desktop%1").arg(connections_);
    QDBusConnection desktop = QDBusConnection::connectToBus(address_, desktopName);
    auto closeDesktop =
        qScopeGuard([&desktopName] { QDBusConnection::disconnectFromBus(desktopName); });
    // Waits until the launcher owns its name, or a Set would have no receiver.
    QTRY_VERIFY_WITH_TIMEOUT(
        desktop.interface()->isServiceRegistered(QStringLiteral("org.a11y.Bus")).value(),
        kBusMilliseconds);
    // Each flip must reach the watch in turn. The run ends on true, so stopping the launcher later
    // has a state to undo.
    for (const bool on : {true, false, true}) {
        QDBusMessage set = QDBusMessage::createMethodCall(
            QStringLiteral("org.a11y.Bus"), kPath,
            QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Set"));
        // Properties.Set takes the interface, the property and the value wrapped as a D-Bus
        // variant.
        set << QStringLiteral("org.a11y.Status") << QStringLiteral("ScreenReaderEnabled")
            << QVariant::fromValue(QDBusVariant(on));
        const QDBusMessage reply = desktop.call(set, QDBus::Block, kBusMilliseconds);
        QVERIFY2(reply.type() == QDBusMessage::ReplyMessage, qPrintable(reply.errorMessage()));
        QTRY_COMPARE_WITH_TIMEOUT(watch->ScreenReaderRuns(), on, kBusMilliseconds);
    }
    // The launcher ends: no screen reader's word any more.
    end.dismiss();
    launcher.terminate();
    QVERIFY(launcher.waitForFinished(kBusMilliseconds));
    QTRY_VERIFY_WITH_TIMEOUT(!watch->ScreenReaderRuns(), kBusMilliseconds);
}

// Creates an application object, which the D-Bus connections and the timed waits run through.
QTEST_MAIN(TestScreenReader)
#include "test_screen_reader.moc"
