#pragma once

#include "controls/shinebutton/ShineSpeedButton.h"
#include "classlib/controls/Form.h"
#include "classlib/controls/support/Harness.h"
#include "controls/support/InputSteps.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using TLog = std::vector<std::string>;

// "sbDownActive", "sbDown", "sbUpActive", "sbUp" or "sbDisabled".
std::string StateText(TShineButtonState State);

// A 300 x 100 form at (100, 100) on the headless desktop with two shine
// buttons owned by the form: B, 75 x 25 at (10, 10), captioned "&Eject", and
// O, 75 x 25 at (150, 10). B's events are written to Log, each with the state
// B saw: "MouseDown(mbLeft,[ssLeft],5,5):sbDownActive"; O's clicks as
// "O.Click:sbDownActive".
//
// Run plays one step of input (see TInputSteps), on B, on O, on the form F
// (the clock stands still, so a second press at the same point is a double
// click), or:
//   "disable", "enable", "hide", "show": B's Enabled and Visible
//   "?": writes "=" and B's state to Log; "O?" the same for O
class ShineButtonTest : public ::testing::Test {
public:
    void SetUp() override;
    void Run(const std::string& Step);
    void RunAll(const std::vector<std::string>& Steps);
    // Logs What with B's state.
    void Write(const std::string& What);

    THarness H;
    TLog Log;
    TForm* Form = nullptr;
    TShineSpeedButton* B = nullptr;
    TShineSpeedButton* O = nullptr;

private:
    bool RunOwnVerb(const std::string& Verb);

    TInputSteps Input{H, [this](const std::string& Verb, std::istream&) { return RunOwnVerb(Verb); }};
};
