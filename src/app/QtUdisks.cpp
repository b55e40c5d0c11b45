/*
 * Asks udisks over the system bus to unmount a drive's file system, and returns quietly when the
 * bus, the device or its udisks object cannot be reached.
 */
#include "app/Udisks.h"

#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusMessage>
#include <QFileInfo>
#include <QVariantMap>

void UnmountWithUdisks(const std::string& DevicePath)
{
    QDBusConnection Bus = QDBusConnection::systemBus();
    if (!Bus.isConnected())
        return;
    // udisks names block devices after the kernel's name, which /dev/cdrom links to.
    const QString Kernel = QFileInfo(QString::fromStdString(DevicePath)).canonicalFilePath().section('/', -1);
    // canonicalFilePath is empty for a path that does not exist, a dangling link included.
    if (Kernel.isEmpty())
        return;
    QDBusInterface Filesystem(QStringLiteral("org.freedesktop.UDisks2"),
        QStringLiteral("/org/freedesktop/UDisks2/block_devices/") + Kernel,
        QStringLiteral("org.freedesktop.UDisks2.Filesystem"), Bus);
    if (!Filesystem.isValid())
        return;
    // In milliseconds: the call below blocks until udisks replies or 15 seconds pass.
    Filesystem.setTimeout(15000);
    Filesystem.call(QStringLiteral("Unmount"), QVariantMap());
}
