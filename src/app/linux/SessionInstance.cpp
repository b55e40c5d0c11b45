#include "app/linux/SessionInstance.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDBusVirtualObject>
#include <QVariantMap>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <unistd.h>

namespace {

// The desktop entry's name, which desktops also use to activate the program.
const QString BusName = QStringLiteral("org.example.Trayvo");
const QString ObjectPath = QStringLiteral("/org/example/Trayvo");
// The desktops' own interface for a running program asked to come forward.
const QString ApplicationInterface = QStringLiteral("org.freedesktop.Application");

// How long a later copy waits for the running one to answer: a copy that
// hangs must not keep the later one waiting on the desktop.
constexpr int AnswerMilliseconds = 5000;

// Answers the running copy's Activate on the bus; the other calls of the
// interface (files and actions) are not offered.
class TActivation : public QDBusVirtualObject {
public:
    explicit TActivation(std::function<void()> BringToFront) : FBringToFront(std::move(BringToFront)) {}

    QString introspect(const QString&) const override
    {
        return QStringLiteral("<interface name=\"org.freedesktop.Application\">"
                              "<method name=\"Activate\"><arg type=\"a{sv}\" name=\"platform_data\" direction=\"in\"/></method>"
                              "</interface>");
    }

    bool handleMessage(const QDBusMessage& Message, const QDBusConnection& Connection) override
    {
        if (Message.interface() != ApplicationInterface || Message.member() != QLatin1String("Activate"))
            return false;
        // The bus may deliver on a thread of its own; the window is the
        // event loop's.
        QMetaObject::invokeMethod(QCoreApplication::instance(), FBringToFront, Qt::QueuedConnection);
        Connection.send(Message.createReply());
        return true;
    }

private:
    std::function<void()> FBringToFront;
};

}

struct TSessionInstance::TState {
    std::unique_ptr<TActivation> Activation;
    int LockFile = -1;
    ~TState()
    {
        if (LockFile >= 0)
            close(LockFile);
    }
};

TSessionInstance::TSessionInstance(std::function<void()> BringToFront) : FState(std::make_unique<TState>())
{
    QDBusConnection Bus = QDBusConnection::sessionBus();
    if (Bus.isConnected()) {
        const QDBusReply<QDBusConnectionInterface::RegisterServiceReply> Claim = Bus.interface()->registerService(
            BusName, QDBusConnectionInterface::DontQueueService, QDBusConnectionInterface::DontAllowReplacement);
        if (Claim.isValid() && Claim.value() == QDBusConnectionInterface::ServiceNotRegistered) {
            FAnotherRuns = true;
            QDBusMessage Call = QDBusMessage::createMethodCall(BusName, ObjectPath, ApplicationInterface, QStringLiteral("Activate"));
            Call << QVariantMap();
            Bus.call(Call, QDBus::Block, AnswerMilliseconds);
            return;
        }
        FState->Activation = std::make_unique<TActivation>(std::move(BringToFront));
        Bus.registerVirtualObject(ObjectPath, FState->Activation.get());
        return;
    }
    const char* Runtime = std::getenv("XDG_RUNTIME_DIR");
    if (!Runtime || !*Runtime)
        return;
    const std::string Path = std::string(Runtime) + "/trayvo.lock";
    FState->LockFile = open(Path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    FAnotherRuns = FState->LockFile >= 0 && flock(FState->LockFile, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
}

TSessionInstance::~TSessionInstance()
{
    if (FState->Activation)
        QDBusConnection::sessionBus().unregisterObject(ObjectPath);
}
