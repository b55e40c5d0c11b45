#pragma once

#include "classlib/controls/GraphicControl.h"

#include <memory>

class TClassInfo;
class TBitmap;

// Shows a bitmap. While it holds none, the parent shows through; drawing on
// its Canvas gives it one of the control's size. What is drawn through Canvas
// is drawn at the pixel ratio of the form's image, so that on a scaled
// screen it is as sharp as the rest of the form.
class TImage : public TGraphicControl {
public:
    explicit TImage(TComponent* AOwner);
    ~TImage() override;
    // The published properties, in stored order.
    static const TClassInfo& ClassInfo();

    // The bitmap shown, or null while the image holds none.
    TBitmap* Picture() const { return FPicture.get(); }
    // Copies Value (null: no picture).
    void SetPicture(const TBitmap* Value);
    // The canvas of the picture, which is created at the image's size first
    // when there is none, and scaled to the form's pixel ratio when it has
    // another. Every drawing operation repaints the image.
    TCanvas* Canvas();

    // Stretch fills the control; Center centres a picture that is not stretched.
    bool Stretch() const { return FStretch; }
    void SetStretch(bool Value);
    bool Center() const { return FCenter; }
    void SetCenter(bool Value);

protected:
    void Paint() override;

private:
    TBitmap& PictureNeeded();
    double FormPixelRatio() const;
    void MatchFormPixelRatio();
    TRect DestRect() const;

    std::unique_ptr<TBitmap> FPicture;
    bool FStretch = false;
    bool FCenter = false;
};
