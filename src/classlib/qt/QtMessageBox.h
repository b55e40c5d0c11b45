#pragma once

#include "classlib/system/ErrorBox.h"

// The standard error box: QMessageBox::critical, modal, centred on the
// screen, titled with the application's title.
class TQtMessageBox : public TErrorBoxSink {
public:
    void ShowError(const std::string& Text) override;
};
