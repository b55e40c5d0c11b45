#include "classlib/system/ErrorBox.h"

#include <cstdio>

namespace {

// Before a desktop is up there is no box to show, so the text goes to
// standard error rather than being lost.
class TStandardErrorSink : public TErrorBoxSink {
public:
    void ShowError(const std::string& Text) override { std::fprintf(stderr, "Error: %s\n", Text.c_str()); }
};

TStandardErrorSink Fallback;
TErrorBoxSink* Current = &Fallback;

}

void ShowErrorBox(const std::string& Text)
{
    Current->ShowError(Text);
}

TErrorBoxSink* InstallErrorBoxSink(TErrorBoxSink* Sink)
{
    TErrorBoxSink* Previous = Current;
    Current = Sink ? Sink : &Fallback;
    return Previous;
}
