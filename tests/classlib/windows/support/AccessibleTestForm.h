#pragma once

#include <memory>
#include <string>
#include <vector>

class TFormWindowHost;

// A form of the headless harness, kept apart from windows.h, whose names
// clash with the harness's: caption "Tray", client area at (100, 100); a
// focusable push button "CD &OUT" with the hint "Drive Open" at (10, 10),
// 80 x 25, and a link "home" at (10, 50), 60 x 17. What reaches them is
// logged as "Button.KeyDown(32,[])", "Link.OnClick".
class TAccessibleTestForm {
public:
    TAccessibleTestForm();
    ~TAccessibleTestForm();

    TFormWindowHost& Host();
    void ProcessMessages();
    void FocusButton();
    void DisableLink();
    void FreeForm();

    std::vector<std::string> Log;

private:
    struct TParts;
    std::unique_ptr<TParts> FParts;
};
