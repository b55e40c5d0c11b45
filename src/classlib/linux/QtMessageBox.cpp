#include "classlib/linux/QtMessageBox.h"

#include <QCoreApplication>
#include <QMessageBox>

void QtShowErrorBox(const std::string& Title, const std::string& Text)
{
    QMessageBox::critical(nullptr, Title.empty() ? QCoreApplication::applicationName() : QString::fromStdString(Title),
                          QString::fromStdString(Text));
}
