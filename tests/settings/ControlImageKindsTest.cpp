// Control images of each kind of control through the filer, and images made
// by another writer of the format read in their place.
#include "settings/SettingsFixture.h"

#include "classlib/controls/Panel.h"
#include "classlib/controls/support/Harness.h"
#include "classlib/core/Stream.h"
#include "classlib/graphics/Bitmap.h"
#include "classlib/graphics/Font.h"
#include "classlib/streaming/ImageBuilder.h"
#include "classlib/streaming/Writer.h"
#include "controls/bevelbutton/CuteButton.h"
#include "controls/shinebutton/ShineSpeedButton.h"

#include <algorithm>

namespace {

// The bytes in the frame that WriteControl stores: signature, component, end of the list. Stored()
// is compared with this byte for byte, so a step left out or moved here fails the round trips.
TBytes ImageOf(const TComponent& Component)
{
    TMemoryStream Stream;
    TWriter Writer(Stream, Component.Owner());
    Writer.WriteSignature();
    Writer.WriteComponent(Component);
    Writer.WriteListEnd();
    return Stream.Bytes();
}

// std::search gives the end when Part is not found. An empty Part is found in any image that has
// bytes, so a check with one would prove nothing.
bool Contains(const TBytes& Image, const TBytes& Part)
{
    return std::search(Image.begin(), Image.end(), Part.begin(), Part.end()) != Image.end();
}

class ControlImageKinds : public SettingsFixture {
protected:
    ControlImageKinds()
    {
        Manager.SetRegDir("Software\\Example");
        AddItem("Image", "Controls", "Panel");
        Panel->SetName("Panel1");
        Panel->SetParent(Form);
        Panel->SetBounds(5, 6, 200, 100);
    }

    TRegFiler* Filer() { return Manager.GetFiler("Image"); }

    TBytes Stored()
    {
        TMemoryStream Stream;
        Filer()->ReadStream(&Stream);
        return Stream.Bytes();
    }

    // Puts the bytes into the entry without going through WriteControl, so a test can offer an
    // image that no control here has written.
    void Store(const TBytes& Image)
    {
        TMemoryStream Stream;
        Stream.WriteBuffer(Image.data(), static_cast<int64_t>(Image.size()));
        Filer()->WriteStream(&Stream);
    }

    // Null both when the name is unknown and when the component is of another class. Tests look
    // controls up again after a ReadControl, since the read puts new instances in place of the old
    // ones.
    template <class T>
    T* Find(const std::string& Name)
    {
        return dynamic_cast<T*>(Form->FindComponent(Name));
    }

    // The order of these members matters: Harness makes the form and the form owns the panel, so
    // each needs the one above it. Panel is only the first instance and goes stale once a read
    // replaces it.
    THarness Harness;
    TForm* Form = Harness.NewForm(300, 200);
    TPanel* Panel = new TPanel(Form);
};

}

TEST_F(ControlImageKinds, APanelHoldingAShineButtonRoundTripsOnBothBackEnds)
{
    auto* Button = new TShineSpeedButton(Form);
    Button->SetName("ShineSpeedButton1");
    Button->SetParent(Panel);
    Button->SetCaption("Home");
    Button->SetFrameType(ftFlatFrame);
    Button->Colors()->SetColor(clNavy);
    Button->Colors()->SetGradation(true);
    Button->PressedColors()->SetGradVertical(true);
    Button->ActiveFont()->SetCharset(SHIFTJIS_CHARSET);
    Button->Glyph()->SetSize(2, 1);
    Button->Glyph()->ScanLine(0)[1] = 0x00123456;
    // The second pass starts from the controls that the first one read, which is why the loop
    // finds them by name and leaves Button alone.
    for (const TRegType Type : {TRegType::rtIni, TRegType::rtReg}) {
        Manager.SetRegType(Type);
        const TBytes Before = ImageOf(*Find<TPanel>("Panel1"));
        Filer()->WriteControl(Find<TPanel>("Panel1"));
        EXPECT_EQ(Stored(), Before);
        // Moves the live button away from the stored state, so a read that did nothing would fail
        // the clNavy check below.
        Find<TShineSpeedButton>("ShineSpeedButton1")->Colors()->SetColor(clRed);

        Filer()->ReadControl(Find<TPanel>("Panel1"));
        auto* New = Find<TShineSpeedButton>("ShineSpeedButton1");
        ASSERT_NE(New, nullptr);
        EXPECT_EQ(New->Parent(), Find<TPanel>("Panel1"));
        EXPECT_EQ(New->Caption(), "Home");
        EXPECT_EQ(New->FrameType(), ftFlatFrame);
        EXPECT_EQ(New->Colors()->Color(), clNavy);
        EXPECT_TRUE(New->Colors()->Gradation());
        EXPECT_TRUE(New->PressedColors()->GradVertical());
        EXPECT_EQ(New->ActiveFont()->Charset(), SHIFTJIS_CHARSET);
        EXPECT_EQ(New->Glyph()->Pixel(1, 0), 0x00123456u);
        EXPECT_EQ(ImageOf(*Find<TPanel>("Panel1")), Before) << static_cast<int>(Type);
        // The panel and its button; an old instance left behind would raise the count.
        EXPECT_EQ(Form->ComponentCount(), 2);
    }
}

TEST_F(ControlImageKinds, AShineButtonAloneIsStoredAsItsImage)
{
    auto* Button = new TShineSpeedButton(Form);
    Button->SetName("ShineSpeedButton1");
    Button->SetParent(Form);
    Button->SetShineColor(clLime);
    Filer()->WriteControl(Button);
    EXPECT_EQ(Stored(), ImageOf(*Button));
}

TEST_F(ControlImageKinds, ABevelButtonKeepsAutomaticDraggingAndItsFontsCharset)
{
    auto* Button = new TCuteButton(Form);
    Button->SetName("CuteButton1");
    Button->SetParent(Form);
    Button->SetDragMode(dmAutomatic);
    Button->Font()->SetCharset(SHIFTJIS_CHARSET);
    Filer()->WriteControl(Button);
    const TBytes Image = Stored();
    // The builder makes just the bytes of one property here, without a signature, to be sought
    // within the whole image.
    EXPECT_TRUE(Contains(Image, TImageBuilder().IdentProp("DragMode", "dmAutomatic").Bytes()));
    EXPECT_TRUE(Contains(Image, TImageBuilder().IdentProp("Font.Charset", "SHIFTJIS_CHARSET").Bytes()));

    Filer()->ReadControl(Button);
    auto* New = Find<TCuteButton>("CuteButton1");
    ASSERT_NE(New, nullptr);
    EXPECT_NE(New, Button);
    EXPECT_EQ(New->DragMode(), dmAutomatic);
    EXPECT_EQ(New->Font()->Charset(), SHIFTJIS_CHARSET);
}

// A panel with a bevel button and a shine button, as another writer lists
// them: the drag mode, a charset by number, a colour set by path.
TEST_F(ControlImageKinds, AnImageFromAnotherWriterTakesTheControlsPlace)
{
    // Each object is a class and a name, its properties up to a 0, then its children up to another
    // 0, so a button without children takes End() twice. The charset 204 is two bytes, low one
    // first, and the last End() closes the outer list as WriteListEnd does.
    TImageBuilder Image;
    Image.Signature()
        .Begin("TPanel", "Panel1")
        .Int8Prop("Left", 5).Int8Prop("Top", 6).Byte(0) // end of Panel1's properties
        .Begin("TCuteButton", "CuteButton1")
        .IdentProp("DragMode", "dmAutomatic")
        .Str("Font.Charset").Byte(3).Byte(204).Byte(0)
        .Str("ParentFont").Byte(8)
        .End().End()
        .Begin("TShineSpeedButton", "ShineSpeedButton1")
        .IdentProp("Colors.Color", "clTeal")
        .Str("Colors.Gradation").Byte(9)
        .IdentProp("PressedColors.Color", "clBtnHighlight")
        .IdentProp("ActiveFont.Charset", "GREEK_CHARSET")
        .End().End()
        .End() // end of Panel1's children
        .End();
    for (const TRegType Type : {TRegType::rtIni, TRegType::rtReg}) {
        Manager.SetRegType(Type);
        Store(Image.Bytes());
        // The first pass replaces an empty panel. The second meets the panel of the first, whose
        // buttons already bear the names in the image, so new instances must be able to take over
        // names in use.
        Filer()->ReadControl(Find<TPanel>("Panel1"));
        auto* Cute = Find<TCuteButton>("CuteButton1");
        auto* Shine = Find<TShineSpeedButton>("ShineSpeedButton1");
        ASSERT_TRUE(Cute && Shine) << static_cast<int>(Type);
        EXPECT_EQ(Cute->Parent(), Find<TPanel>("Panel1"));
        EXPECT_EQ(Shine->Parent(), Find<TPanel>("Panel1"));
        EXPECT_EQ(Cute->DragMode(), dmAutomatic);
        EXPECT_EQ(Cute->Font()->Charset(), 204);
        EXPECT_EQ(Shine->Colors()->Color(), clTeal);
        EXPECT_TRUE(Shine->Colors()->Gradation());
        // The image gives this charset by name, so GREEK_CHARSET must have been turned into its
        // number.
        EXPECT_EQ(Shine->ActiveFont()->Charset(), 161);
    }
}
