/*
 * Keeps a bitmap sized in device pixels and paints it in a control measured in logical units. The
 * bitmap is made on demand, when a canvas is asked for or a picture assigned, and its change
 * notice invalidates the control so that a later Paint shows the result. The ratio between the
 * units comes from the parent form's image; a picture is matched to it when its canvas is
 * requested, not while painting.
 */
#include "classlib/controls/Image.h"

#include "classlib/controls/Form.h"
#include "classlib/streaming/Properties.h"
#include "classlib/graphics/Bitmap.h"
#include "classlib/graphics/Canvas.h"
#include "classlib/graphics/PixelSurface.h"

TImage::TImage(TComponent* AOwner) : TGraphicControl(AOwner)
{
    SetBounds(0, 0, 105, 105);
}

TImage::~TImage() = default;

TBitmap& TImage::PictureNeeded()
{
    if (!FPicture) {
        const TPixelScale Scale{FormPixelRatio()};
        FPicture = std::make_unique<TBitmap>();
        FPicture->SetPixelRatio(Scale.Ratio);
        FPicture->SetSize(Scale.Edge(Width()), Scale.Edge(Height()));
        // Attached after sizing, so the setup above does not invalidate the control.
        FPicture->OnChange = [this](TObject*) { Invalidate(); };
    }
    return *FPicture;
}

// 1 until a window has shown the form on a screen.
double TImage::FormPixelRatio() const
{
    const TForm* Form = GetParentForm(this);
    return Form ? Form->Image().PixelRatio() : 1;
}

// The form went to a screen of another scale since the picture was made:
// the picture keeps its logical size and its content, enlarged or reduced
// without blending, and what is drawn from now on is at the new ratio.
void TImage::MatchFormPixelRatio()
{
    const TPixelScale Scale{FormPixelRatio()};
    if (FPicture->PixelRatio() == Scale.Ratio)
        return;
    TBitmap Old;
    Old.Assign(FPicture.get());
    // Otherwise pixels of the transparent colour would be left out of the copy.
    Old.SetTransparent(false);
    const TPixelScale OldScale{Old.PixelRatio()};
    FPicture->SetPixelRatio(Scale.Ratio);
    // Goes through the logical size: 200 pixels at ratio 2 are 100 logical, so 150 at ratio 1.5.
    FPicture->SetSize(Scale.Edge(OldScale.Logical(Old.Width())), Scale.Edge(OldScale.Logical(Old.Height())));
    TCanvas(FPicture.get()).Draw(0, 0, &Old);
}

void TImage::SetPicture(const TBitmap* Value)
{
    if (!Value) {
        // Pointers obtained earlier from Picture dangle after this.
        FPicture.reset();
        Invalidate();
        return;
    }
    PictureNeeded().Assign(Value);
}

TCanvas* TImage::Canvas()
{
    // Must come first: the ratio matching dereferences FPicture.
    PictureNeeded();
    MatchFormPixelRatio();
    return FPicture->Canvas();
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
    const TPixelScale Own{FPicture->PixelRatio()};
    const int W = Own.Logical(FPicture->Width());
    const int H = Own.Logical(FPicture->Height());
    // A picture larger than the control gets a negative origin and is cropped on both sides: 205
    // wide in 105 starts at -50.
    if (FCenter)
        return Bounds((Width() - W) / 2, (Height() - H) / 2, W, H);
    return Bounds(0, 0, W, H);
}

void TImage::Paint()
{
    if (!FPicture || FPicture->Empty())
        return;
    // Qualified because TImage::Canvas would return the picture's own canvas, not the control's.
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
    // Built on the first call, so the registration above can use it during static initialization.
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
