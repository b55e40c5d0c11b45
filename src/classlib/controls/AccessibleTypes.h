#pragma once

#include "classlib/core/EnumSet.h"

// What a control is to assistive technology. arDefault leaves it to the
// control's class: a form is a window (a dialog with a dialog frame), an
// image an image, a label static text, any other control a panel.
enum TAccessibleRole { arDefault, arPushButton, arLink, arStaticText, arImage, arPanel, arWindow, arDialog };

enum TAccessibleState { asFocused, asFocusable, asPressed, asEnabled, asVisible, asDefault };
using TAccessibleStates = TEnumSet<TAccessibleState>;

// What assistive technology is told changed about a control.
enum class TAccessibleChange { Focus, States, Name };
