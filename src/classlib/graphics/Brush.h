#pragma once

#include "classlib/core/Persistent.h"
#include "classlib/graphics/Color.h"

class TClassInfo;

enum TBrushStyle { bsSolid, bsClear };

// The colour and style that fill areas.
class TBrush : public TPersistent {
public:
    TColor Color() const { return FColor; }
    void SetColor(TColor Value);
    TBrushStyle Style() const { return FStyle; }
    void SetStyle(TBrushStyle Value);

    // Copies another TBrush, then one change notice.
    void Assign(const TPersistent* Source) override;

    // The published properties, in stored order.
    static const TClassInfo& ClassInfo();

    TNotifyEvent OnChange;

private:
    void Changed();

    TColor FColor = clWhite;
    TBrushStyle FStyle = bsSolid;
};
