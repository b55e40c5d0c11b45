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

// Raises std::logic_error when no sink is installed.
void ShowErrorBox(const std::string& Text);

// Writes the text to standard error: where errors go before a desktop is up
// to show a box.
TErrorBoxSink& StandardErrorSink();

// Installs Sink (null: none) and returns the sink it replaces.
TErrorBoxSink* InstallErrorBoxSink(TErrorBoxSink* Sink);
