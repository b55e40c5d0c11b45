#pragma once

#include "classlib/system/Shell.h"

// Opens addresses with ShellExecuteA and the verb "open": the address is the
// one argument, in the ANSI code page.
class TWin32ShellOpener : public TShellOpener {
public:
    bool Open(const std::string& Address) override;
};
