#pragma once

#include "classlib/controls/AccessibleTypes.h"
#include "classlib/controls/FormWindowHost.h"
#include "classlib/core/ComponentRef.h"
#include "classlib/core/Types.h"

#include <string>
#include <string_view>
#include <vector>

class TControl;

// What assistive technology is told of one control at one moment, read
// through the control's public properties.
struct TAccessibleDescription {
    TAccessibleRole Role = arDefault;
    // The accessible name if set, else the caption as shown (accelerator
    // markers removed), else the hint.
    std::string Name;
    // The hint.
    std::string Description;
    TAccessibleStates States;
    // Screen coordinates.
    TRect Bounds;

    friend bool operator==(const TAccessibleDescription&, const TAccessibleDescription&) = default;
};

TAccessibleDescription DescribeAccessible(const TControl& Control);
// The controls directly inside Control: the windowed ones in tab order, then
// the windowless ones as the screen shows them, from the top, each row from
// the left (controls at one place in the order they were placed).
std::vector<TControl*> AccessibleChildren(const TControl& Control);
// The actions the control's role offers: "press" for a push button, "jump"
// for a link.
std::vector<std::string> AccessibleActions(const TControl& Control);
bool OffersAccessibleAction(const TControl& Control, std::string_view Action);
// Runs Action as the user's own input would: on a windowed control the press
// and release of Space, on a windowless one a left press and release at its
// centre, so every rule of the control applies. Input reaches no hidden or
// disabled control and no form behind a modal one; false then, and for an
// action the control does not offer.
bool DoAccessibleAction(TControl& Control, std::string_view Action);
// Assistive technology asks for Action: it runs as DoAccessibleAction, once
// the messages pending now are handled. False when Control does not offer it.
bool PostAccessibleAction(TControl& Control, std::string_view Action);

// The caption as it is drawn: "&x" shows "x", "&&" shows "&".
std::string StripAccelerator(std::string_view Caption);
const char* AccessibleRoleName(TAccessibleRole Role);
// The states as words in declaration order, separated by spaces.
std::string AccessibleStatesText(TAccessibleStates States);

// Hears what assistive technology is to be told changed on a form.
class TAccessibleListener {
public:
    virtual ~TAccessibleListener() = default;
    virtual void AccessibleChanged(TControl& Control, TAccessibleChange Change) = 0;
};

// Tells Listener what changed in a form's controls, for as long as it
// lives: each time the form reports a change, it compares their
// descriptions with the previous ones.
class TAccessibleWatch : public TFormChangeListener {
public:
    // Starts from what the form's controls are now.
    TAccessibleWatch(TFormWindowHost& Host, TAccessibleListener& Listener);
    ~TAccessibleWatch() override;
    TAccessibleWatch(const TAccessibleWatch&) = delete;
    TAccessibleWatch& operator=(const TAccessibleWatch&) = delete;

    // Reports changes of states and names, then the control that newly took
    // the focus.
    void FormChanged() override;

private:
    struct TEntry {
        TComponentRef<TControl> Control;
        TAccessibleDescription Description;
    };
    std::vector<TEntry> Snapshot() const;

    TFormWindowHost& FHost;
    TAccessibleListener& FListener;
    std::vector<TEntry> FLast;
};
