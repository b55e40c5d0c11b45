#pragma once

#include "controls/bevelbutton/CuteButton.h"
#include "classlib/controls/Form.h"
#include "classlib/controls/PopupMenu.h"
#include "classlib/controls/support/Harness.h"
#include "controls/support/InputSteps.h"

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
// Run plays one step of input (see TInputSteps), on B, on the form F, or:
//   "focus": B takes the focus
//   "?": writes "=" and the outer bevel to Log
// The menu of "pick" is B's drop-down menu, whose item writes "Item".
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
    bool RunOwnVerb(const std::string& Verb);

    TInputSteps Input{H, [this](const std::string& Verb, std::istream&) { return RunOwnVerb(Verb); }};
};
