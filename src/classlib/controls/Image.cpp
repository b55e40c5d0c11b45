#include "classlib/controls/Image.h"

#include "classlib/streaming/Properties.h"
#include "classlib/graphics/Bitmap.h"
#include "classlib/graphics/Canvas.h"

TImage::TImage(TComponent* AOwner) : TGraphicControl(AOwner)
{
    SetBounds(0, 0, 105, 105);
}

TImage::~TImage() = default;

TBitmap& TImage::PictureNeeded()
{
    if (!FPicture) {
        FPicture = std::make_unique<TBitmap>();
        FPicture->SetSize(Width(), Height());
        FPicture->OnChange = [this](TObject*) { Invalidate(); };
    }
    return *FPicture;
}

void TImage::SetPicture(const TBitmap* Value)
{
    if (!Value) {
        FPicture.reset();
        Invalidate();
        return;
    }
    PictureNeeded().Assign(Value);
}

TCanvas* TImage::Canvas()
{
    return PictureNeeded().Canvas();
}

void TImage::SetStretch(bool Value)
{
    if (FStretch == Value)
        return;
    FStretch = Value;
    Invalidate();
}

void TImage::SetCenter(bool Value)
{
    if (FCenter == Value)
        return;
    FCenter = Value;
    Invalidate();
}

TRect TImage::DestRect() const
{
    if (FStretch)
        return ClientRect();
    const int W = FPicture->Width();
    const int H = FPicture->Height();
    if (FCenter)
        return Bounds((Width() - W) / 2, (Height() - H) / 2, W, H);
    return Bounds(0, 0, W, H);
}

void TImage::Paint()
{
    if (!FPicture || FPicture->Empty())
        return;
    TCanvas& C = *TGraphicControl::Canvas();
    if (FStretch)
        C.StretchDraw(DestRect(), FPicture.get());
    else
        C.Draw(DestRect().Left, DestRect().Top, FPicture.get());
}

namespace {

[[maybe_unused]] const bool Registered = RegisterStreamedClass(TImage::ClassInfo());

}

// The picture is not among them: its pixels are not kept in a stream.
const TClassInfo& TImage::ClassInfo()
{
    static const TClassInfo Info = TClassInfo::Of<TImage>(&TControl::ClassInfo(), {
        Inherited("Tag"),
        Inherited("Left"),
        Inherited("Top"),
        Inherited("Width"),
        Inherited("Height"),
        Inherited("Cursor"),
        Inherited("Hint"),
        OrdinalProp("Center", BooleanType(), &TImage::Center, &TImage::SetCenter, false),
        Inherited("DragMode"),
        Inherited("Enabled"),
        Inherited("ParentShowHint"),
        Inherited("PopupMenu"),
        Inherited("ShowHint"),
        OrdinalProp("Stretch", BooleanType(), &TImage::Stretch, &TImage::SetStretch, false),
        Inherited("Visible"),
    });
    return Info;
}
