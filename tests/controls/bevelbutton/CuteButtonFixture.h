#pragma once

#include "controls/bevelbutton/CuteButton.h"
#include "classlib/controls/Form.h"
#include "classlib/controls/PopupMenu.h"
#include "classlib/controls/support/Harness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using TLog = std::vector<std::string>;

// "none", "lowered", "raised" or "space".
std::string BevelText(TBevelCut Cut);

// A 300 x 100 form at (100, 100) on the headless desktop with the button B,
// 113 x 25 at (10, 10), captioned "&Eject" and owned by the form, and a
// second button O at (150, 10) to take the focus. B's events and its drop-down
// menu's popups are written to Log, each with the outer bevel it saw:
// "MouseDown(mbLeft,[ssLeft],5,5):lowered".
//
// Run plays one step of input:
//   "move B 5,5", "down B 5,5", "up F 200,80": mouse input at a point of B
//     or of the form F; "rdown", "rup", "mdown", "mup" for the other buttons
//   "key+ 32", "rkey+ 32" (a key repeat the platform flags), "key- 32",
//     "key+ 69 e" (a key-down that types e), "type e"
//   "focus": B takes the focus; "wait 500": the clock moves on
//   "away": the user turns to another program and releases the keys there;
//     "back": the user comes back to the form
//   "post STEP": the input of STEP is queued; "process": the queue is handled
//   "menu" or "menu STEP": the next popup menu runs STEP while it is open,
//     then is dismissed; "pick": the mouse chooses the next menu's "&Item",
//     whose click writes "Item"
//   "?": writes "=" and the outer bevel to Log
class CuteButtonTest : public ::testing::Test {
public:
    void SetUp() override;
    void Run(const std::string& Step);
    void RunAll(const std::vector<std::string>& Steps);
    // Gives B a drop-down menu that logs its popups, with one item.
    void AttachMenu();
    // Logs What with B's outer bevel.
    void Write(const std::string& What);

    THarness H;
    TLog Log;
    TForm* Form = nullptr;
    TCuteButton* B = nullptr;
    TCuteButton* O = nullptr;
    TPopupMenu* Menu = nullptr;

private:
    void RunInput(const std::string& Verb, std::istream& Args, TDelivery Delivery);
};
