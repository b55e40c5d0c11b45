#pragma once

#include "classlib/controls/support/Harness.h"

#include <functional>
#include <istream>
#include <map>
#include <string>
#include <vector>

class TControl;
class TForm;

// Plays input written as short steps through the harness, so that a table
// of sequences reads as what the user does. The controls are named; "F" is
// the form, which takes the keyboard input.
//
//   "move B 5,5", "down B 5,5", "up F 200,80": mouse input at a client point
//     of a named control; "rdown", "rup", "mdown", "mup" for the right and
//     middle buttons
//   "key+ 32", "rkey+ 32" (a key repeat the platform flags), "key- 32",
//     "key+ 69 e" (a key-down that types e), "type e" (the key that types e,
//     down and up)
//   "wait 500": the clock moves on
//   "away": the user turns to another program and releases the keys there;
//     "away holding": the keys stay held meanwhile; "back": the user comes
//     back to the form, and the desktop tells which keys are down
//   "post STEP": the input of STEP is queued; "process": the queue is handled
//   "menu" or "menu STEP": the next popup menu plays STEP while it is open,
//     then is dismissed; "pick": the mouse chooses the next menu's "&Item"
//
// A fixture adds its own verbs (what it writes to its log, what it does to
// its controls) through the callback, which is asked first.
class TInputSteps {
public:
    // Plays the verb with the rest of its step and returns true, or returns
    // false for a verb it does not know.
    using TOwnVerbs = std::function<bool(const std::string& Verb, std::istream& Args)>;

    TInputSteps(THarness& H, TOwnVerbs OwnVerbs);

    void SetForm(TForm* Form);
    void Name(const std::string& Name, TControl* Control);

    void Run(const std::string& Step);
    void RunAll(const std::vector<std::string>& Steps);

private:
    void RunInput(const std::string& Verb, std::istream& Args, TDelivery Delivery);
    TControl* Named(const std::string& Name) const;

    THarness& H;
    TOwnVerbs FOwnVerbs;
    TForm* FForm = nullptr;
    std::map<std::string, TControl*> FNamed;
};
