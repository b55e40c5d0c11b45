/*
 * Passes error texts to whichever sink is installed; the standard error sink needs installing like
 * the others.
 */
#include "classlib/system/ErrorBox.h"

#include "classlib/core/PlatformSlot.h"

#include <cstdio>

namespace {

class TStandardErrorSink : public TErrorBoxSink {
public:
    void ShowError(const std::string& Text) override { std::fprintf(stderr, "Error: %s\n", Text.c_str()); }
};

TPlatformSlot<TErrorBoxSink> Installed("error box");

}

void ShowErrorBox(const std::string& Text)
{
    Installed.Get().ShowError(Text);
}

TErrorBoxSink& StandardErrorSink()
{
    // Made on the first call and kept, so the reference stays valid until the program exits.
    static TStandardErrorSink Sink;
    return Sink;
}

TErrorBoxSink* InstallErrorBoxSink(TErrorBoxSink* Sink)
{
    return Installed.Install(Sink);
}
