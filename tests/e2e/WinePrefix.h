#pragma once

#include "DesktopSession.h"
#include "classlib/system/TempFolder.h"

#include <string>
#include <vector>

// A fresh Wine prefix in a folder of its own, whose server and desktop run
// on Session's screen; removed, with its server stopped, when the object goes.
// Making one takes several seconds.
class TWinePrefix {
public:
    explicit TWinePrefix(const TDesktopSession& Session);
    ~TWinePrefix();
    TWinePrefix(const TWinePrefix&) = delete;
    TWinePrefix& operator=(const TWinePrefix&) = delete;

    // The environment for Windows programs run in this prefix, with these
    // DLL overrides (as in WINEDLLOVERRIDES) added to the prefix's own.
    std::vector<std::string> Environment(const std::string& DllOverrides = {}) const;

private:
    void RunTool(const char* Action) const;
    std::string Path() const { return (FFolder.Path() / "prefix").string(); }

    const TDesktopSession& FSession;
    TTempFolder FFolder;
};
