#pragma once

#include "classlib/system/Shell.h"

// Opens addresses with QDesktopServices, which hands them to the desktop's
// handler (xdg-open) as one argument.
class TQtShellOpener : public TShellOpener {
public:
    bool Open(const std::string& Address) override;
};
