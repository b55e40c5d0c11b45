#include "app/linux/Udisks.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusMessage>
#include <QFileInfo>
#include <QVariantMap>

#include <optional>

void UnmountWithUdisks(const std::string& DevicePath)
{
    // The bus client wants an application object, which the tray commands of
    // the command line run without; one without a display does.
    std::optional<QCoreApplication> App;
    int Argc = 1;
    char Name[] = "trayvo";
    char* Argv[] = {Name, nullptr};
    if (!QCoreApplication::instance())
        App.emplace(Argc, Argv);
    QDBusConnection Bus = QDBusConnection::systemBus();
    if (!Bus.isConnected())
        return;
    // udisks names block devices after the kernel's name, which /dev/cdrom links to.
    const QString Kernel = QFileInfo(QString::fromStdString(DevicePath)).canonicalFilePath().section('/', -1);
    if (Kernel.isEmpty())
        return;
    QDBusInterface Filesystem(QStringLiteral("org.freedesktop.UDisks2"),
        QStringLiteral("/org/freedesktop/UDisks2/block_devices/") + Kernel,
        QStringLiteral("org.freedesktop.UDisks2.Filesystem"), Bus);
    if (!Filesystem.isValid())
        return;
    Filesystem.setTimeout(15000);
    Filesystem.call(QStringLiteral("Unmount"), QVariantMap());
}
