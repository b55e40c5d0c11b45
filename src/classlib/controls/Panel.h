#pragma once

#include "classlib/controls/CustomPanel.h"

// The panel placed on forms.
class TPanel : public TCustomPanel {
public:
    using TCustomPanel::TCustomPanel;

    // The published properties, in stored order.
    static const TClassInfo& ClassInfo();
};
