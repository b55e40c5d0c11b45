/*
 * Shows an error in a modal box, which takes Qt's application name when the application's title is
 * empty.
 */
#include "classlib/qt/QtMessageBox.h"

#include "classlib/controls/Application.h"

#include <QCoreApplication>
#include <QMessageBox>

void TQtMessageBox::ShowError(const std::string& Text)
{
    const std::string& Title = Application->Title();
    QMessageBox::critical(nullptr, Title.empty() ? QCoreApplication::applicationName() : QString::fromStdString(Title),
                          QString::fromStdString(Text));
}
