#pragma once

#include "classlib/controls/GraphicControl.h"

class TClassInfo;

// A line of text on its parent. With AutoSize (the default) the label takes
// the size of its caption; '&' underlines the next character unless
// ShowAccelChar is off.
class TLabel : public TGraphicControl {
public:
    explicit TLabel(TComponent* AOwner);
    // The published properties, in stored order.
    static const TClassInfo& ClassInfo();

    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool Value);
    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment Value);
    TTextLayout Layout() const { return FLayout; }
    void SetLayout(TTextLayout Value);
    // Transparent leaves the parent's pixels behind the text.
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool Value);
    bool ShowAccelChar() const { return FShowAccelChar; }
    void SetShowAccelChar(bool Value);

protected:
    void Paint() override;
    void CMTextChanged(TMessage& Message) override;
    void CMFontChanged(TMessage& Message) override;

private:
    unsigned DrawFlags() const;
    void DrawCaption(TRect& R, unsigned Flags);
    void AdjustBounds();

    bool FAutoSize = true;
    TAlignment FAlignment = taLeftJustify;
    TTextLayout FLayout = tlTop;
    bool FTransparent = false;
    bool FShowAccelChar = true;
};
