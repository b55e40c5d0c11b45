#pragma once

#include <string>

// Hands addresses (web pages, "mailto:" links, files) to the desktop's
// default handler. Never through a shell command line: the address is one
// argument, whatever characters it holds.
class TShellOpener {
public:
    virtual ~TShellOpener() = default;
    // False when nothing could take the address; no error is shown.
    virtual bool Open(const std::string& Address) = 0;
};

// Raises std::logic_error when no opener is installed.
bool ShellOpen(const std::string& Address);

// Installs Opener (null: none) and returns the one it replaces.
TShellOpener* InstallShellOpener(TShellOpener* Opener);
