#pragma once

#include "classlib/controls/CustomPanel.h"

// The panel placed on forms.
class TPanel : public TCustomPanel {
public:
    explicit TPanel(TComponent* AOwner);

    // The published properties, in stored order.
    static const TClassInfo& ClassInfo();
};
