#include "app/linux/Udisks.h"

#include "app/ControlEscapes.h"

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCall>
#include <QDBusPendingCallWatcher>
#include <QDeadlineTimer>
#include <QMap>
#include <QVariantMap>

#include <algorithm>
#include <memory>
#include <optional>
#include <sys/sysmacros.h>

namespace {

const QString Service = QStringLiteral("org.freedesktop.UDisks2");
const QString BlockInterface = QStringLiteral("org.freedesktop.UDisks2.Block");
const QString FilesystemInterface = QStringLiteral("org.freedesktop.UDisks2.Filesystem");

// The answer to Call, or none when the wait was given up. The bus library
// ends the call at the deadline with an error of its own.
std::optional<QDBusMessage> Ask(const QDBusConnection& Bus, const QDBusMessage& Call, const QDeadlineTimer& Deadline,
                                const TAwaitAnswer& Await)
{
    QDBusPendingCall Pending = Bus.asyncCall(Call, static_cast<int>(std::max<qint64>(1, Deadline.remainingTime())));
    if (!Await) {
        Pending.waitForFinished();
        return Pending.reply();
    }
    // The watcher's notice of the answer is what wakes the caller's loop.
    const QDBusPendingCallWatcher Watcher(Pending);
    Await([&] { return Pending.isFinished(); });
    if (!Pending.isFinished())
        return std::nullopt;
    return Pending.reply();
}

// Why Answer is no answer, or none when it is one.
std::optional<std::string> Failure(const QDBusMessage& Answer, const QDeadlineTimer& Deadline)
{
    if (Answer.type() == QDBusMessage::ReplyMessage)
        return std::nullopt;
    // The bus library's timer may end the call up to a twentieth of the wait
    // early. A service that leaves the bus without answering gives the same
    // error sooner, with a message of its own.
    if (Answer.errorName() == QLatin1String("org.freedesktop.DBus.Error.NoReply")
        && Deadline.remainingTime() <= DiskServiceMilliseconds / 20)
        return "the disk service did not answer within " + std::to_string(DiskServiceMilliseconds / 1000) + " seconds";
    return (Answer.errorMessage().isEmpty() ? Answer.errorName() : Answer.errorMessage()).toStdString();
}

struct TBlockObject {
    QDBusObjectPath Path;
    bool HasFilesystem = false;
};

// The service's block device with this device number, from its list of
// objects (GetManagedObjects: object, then interface, then property).
std::optional<TBlockObject> FindBlock(const QDBusMessage& Objects, dev_t Device)
{
    const QDBusArgument List = Objects.arguments().value(0).value<QDBusArgument>();
    std::optional<TBlockObject> Found;
    List.beginMap();
    while (!List.atEnd()) {
        QDBusObjectPath Path;
        QMap<QString, QVariantMap> Interfaces;
        List.beginMapEntry();
        List >> Path >> Interfaces;
        List.endMapEntry();
        const QVariant Number = Interfaces.value(BlockInterface).value(QStringLiteral("DeviceNumber"));
        if (!Found && Number.metaType().id() == QMetaType::ULongLong && Number.toULongLong() == Device)
            Found = TBlockObject{Path, Interfaces.contains(FilesystemInterface)};
    }
    List.endMap();
    return Found;
}

}

bool UnmountWithUdisks(const std::string& DevicePath, dev_t Device, const std::function<void(const std::string&)>& Report,
                       const TAwaitAnswer& Await)
{
    const auto Fail = [&](const std::string& Why) {
        Report("trayvo: cannot unmount the disc in the CD drive " + EscapeControls(DevicePath) + ": " + EscapeControls(Why));
        return false;
    };
    // The bus client wants an application object, which the tray commands of
    // the command line run without; one without a display does.
    std::optional<QCoreApplication> App;
    int Argc = 1;
    char Name[] = "trayvo";
    char* Argv[] = {Name, nullptr};
    if (!QCoreApplication::instance())
        App.emplace(Argc, Argv);
    // A connection of this exchange's own, closed at its end: the shared one
    // would go on decoding the bus's messages on its thread while the program
    // exits and takes down the types they decode into.
    const QString ConnectionName = QStringLiteral("trayvo-disk-service");
    const QDBusConnection Bus = QDBusConnection::connectToBus(QDBusConnection::SystemBus, ConnectionName);
    const std::unique_ptr<const QString, void (*)(const QString*)> Closed(
        &ConnectionName, [](const QString* Name) { QDBusConnection::disconnectFromBus(*Name); });
    if (!Bus.isConnected())
        return Fail("the system bus cannot be reached: " + Bus.lastError().message().toStdString());
    const QDeadlineTimer Deadline(DiskServiceMilliseconds);
    const std::optional<QDBusMessage> Objects = Ask(Bus,
        QDBusMessage::createMethodCall(Service, QStringLiteral("/org/freedesktop/UDisks2"),
            QStringLiteral("org.freedesktop.DBus.ObjectManager"), QStringLiteral("GetManagedObjects")),
        Deadline, Await);
    if (!Objects)
        return false;
    if (const auto Why = Failure(*Objects, Deadline))
        return Fail(*Why);
    if (Objects->signature() != QLatin1String("a{oa{sa{sv}}}"))
        return Fail("the disk service's list of devices is not one");
    const std::optional<TBlockObject> Block = FindBlock(*Objects, Device);
    const std::string Numbers = std::to_string(major(Device)) + ":" + std::to_string(minor(Device));
    if (!Block)
        return Fail("the disk service knows no block device " + Numbers);
    if (!Block->HasFilesystem)
        return Fail("the disk service knows no file system on the block device " + Numbers);
    QDBusMessage Unmount = QDBusMessage::createMethodCall(Service, Block->Path.path(), FilesystemInterface, QStringLiteral("Unmount"));
    Unmount << QVariantMap();
    const std::optional<QDBusMessage> Answer = Ask(Bus, Unmount, Deadline, Await);
    if (!Answer)
        return false;
    if (const auto Why = Failure(*Answer, Deadline))
        return Fail(*Why);
    return true;
}
