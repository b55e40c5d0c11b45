#pragma once

#include "classlib/controls/Accessible.h"

#include <cstdint>
#include <optional>

struct HWND__;

// What a form window tells Microsoft Active Accessibility. Its client area
// answers WM_GETOBJECT with an IAccessible for the form whose simple
// children are the form's controls, depth first, each level in tab order:
// names, hints, roles, states, screen rectangles, hit tests, the focus and
// the default action (press or jump, run as input). The form's focus, state
// and name changes go out as window events from the first answer on.
class TWin32Accessible : public TAccessibleListener {
public:
    // Joins the thread to COM, which handing out the answer needs.
    TWin32Accessible(HWND__* Window, TFormWindowHost& Host);
    ~TWin32Accessible() override;
    TWin32Accessible(const TWin32Accessible&) = delete;
    TWin32Accessible& operator=(const TWin32Accessible&) = delete;

    // The answer to WM_GETOBJECT, or 0 for an object other than the client
    // area, which the window's default handling gives.
    intptr_t AnswerGetObject(uintptr_t WParam, intptr_t LParam);

    void AccessibleChanged(TControl& Control, TAccessibleChange Change) override;

private:
    HWND__* FWindow;
    TFormWindowHost& FHost;
    // From the first answer on.
    std::optional<TAccessibleWatch> FWatch;
    bool FJoinedCom = false;
};
