#pragma once

#include "classlib/core/Types.h"

#include <string>

struct HWND__;

// The hint: a small bordered window in the tooltip colours that never takes
// the activation.
class TWin32HintWindow {
public:
    TWin32HintWindow();
    ~TWin32HintWindow();
    TWin32HintWindow(const TWin32HintWindow&) = delete;
    TWin32HintWindow& operator=(const TWin32HintWindow&) = delete;

    // Pos is the top-left corner on the screen, in device pixels.
    void Show(const std::string& Text, TPoint Pos);
    void Hide();

    void Paint();

private:
    HWND__* FHandle = nullptr;
    std::wstring FText;
};
