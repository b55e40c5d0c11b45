#pragma once

#include <string>

// The standard error box: QMessageBox::critical, modal, centred on the
// screen, titled Title (the program's name when Title is empty).
void QtShowErrorBox(const std::string& Title, const std::string& Text);
