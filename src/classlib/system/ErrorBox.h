#pragma once

#include <string>

// Where the class library's standard error message box goes: error icon, the
// library's title for errors, one OK button, modal, centred on the screen.
// The application installs the desktop's box; tests install one that records
// the texts instead of showing them.
class TErrorBoxSink {
public:
    virtual ~TErrorBoxSink() = default;
    // Returns when the user has closed the box.
    virtual void ShowError(const std::string& Text) = 0;
};

void ShowErrorBox(const std::string& Text);

// Installs Sink (null restores the fallback, which writes to standard error)
// and returns the sink it replaces.
TErrorBoxSink* InstallErrorBoxSink(TErrorBoxSink* Sink);
