#pragma once

#include "vcl/controls/CustomPanel.h"

// The panel placed on forms.
class TPanel : public TCustomPanel {
public:
    using TCustomPanel::TCustomPanel;
};
