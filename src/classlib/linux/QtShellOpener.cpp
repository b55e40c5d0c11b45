/*
 * Opens an address through the desktop, interpreting text without a scheme, such as a bare path,
 * as user input.
 */
#include "classlib/linux/QtShellOpener.h"

#include <QDesktopServices>
#include <QUrl>

bool TQtShellOpener::Open(const std::string& Address)
{
    const QString Text = QString::fromStdString(Address);
    QUrl Url(Text, QUrl::TolerantMode);
    if (Url.scheme().isEmpty())
        Url = QUrl::fromUserInput(Text);
    return Url.isValid() && QDesktopServices::openUrl(Url);
}
