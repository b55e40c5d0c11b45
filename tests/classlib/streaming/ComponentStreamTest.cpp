#include "classlib/streaming/StreamFixture.h"

#include "classlib/controls/Image.h"
#include "classlib/controls/Label.h"
#include "classlib/controls/Panel.h"
#include "classlib/controls/PopupMenu.h"
#include "classlib/graphics/Brush.h"
#include "classlib/graphics/Font.h"
#include "classlib/streaming/ClassInfo.h"
#include "classlib/streaming/FilerError.h"
#include "controls/bevelbutton/CuteButton.h"
#include "settings/RegManager.h"

namespace {

using ComponentStream = StreamFixture;

TPanel* MakePanelWithLabel(TForm* Form)
{
    auto* Panel = new TPanel(Form);
    Panel->SetName("Panel1");
    Panel->SetParent(Form);
    Panel->SetBounds(8, 16, 185, 41);
    Panel->SetCaption("Hi");
    auto* Label = new TLabel(Form);
    Label->SetName("Label1");
    Label->SetParent(Panel);
    Label->SetAutoSize(false);
    Label->SetBounds(4, 4, 30, 12);
    Label->SetCaption("Ok");
    return Panel;
}

TCuteButton* MakeButton(TForm* Form)
{
    auto* Button = new TCuteButton(Form);
    Button->SetName("CuteButton1");
    Button->SetParent(Form);
    Button->SetBounds(10, 20, 75, 25);
    Button->SetCaption("CD  OUT");
    Button->SetBevelHighlightColor(clWhite);
    Button->SetFlat(true);
    Button->Font()->SetName("Arial");
    Button->Font()->SetHeight(-13);
    Button->Font()->SetColor(0x00A6DBFB);
    Button->Font()->SetStyle({fsBold});
    Button->SetMarginX(300);
    Button->SetTabFocusUp(false);
    return Button;
}

TRegManager* MakeManager(TForm* Form)
{
    auto* Manager = new TRegManager(Form);
    Manager->SetName("RegManager1");
    Manager->SetRegType(TRegType::rtIni);
    for (const auto& [Name, Ident, Default] : {std::tuple{"Form1Left", "Left", "335"}, {"Form1Top", "Top", "320"}}) {
        auto* Item = new TRegItem(Manager->RegItems());
        Item->SetName(Name);
        Item->SetSection("Form\\Form1");
        Item->SetIdent(Ident);
        Item->SetDefaultValue(Default);
    }
    return Manager;
}

}

// golden/Panel.bin, 143 bytes:
//   54 50 46 30                  "TPF0", the signature
//   06 "TPanel" 06 "Panel1"      class and name, each a length byte and its characters
//   04 "Left" 02 08              Left, vaInt8 8: integers take their smallest width
//   03 "Top" 02 10               Top, vaInt8 16
//   05 "Width" 03 B9 00          Width, vaInt16 185 (little-endian), too big for a signed byte
//   06 "Height" 02 29            Height, vaInt8 41 (always written, though it is the panel's own size)
//   07 "Caption" 06 02 "Hi"      Caption, vaString of two characters
//   08 "TabOrder" 02 00          TabOrder 0; every default property (Color, Bevel*, ...) is left out
//   00                           end of Panel1's properties
//   06 "TLabel" 06 "Label1"      the child, a label that the form owns
//   04 "Left" 02 04  03 "Top" 02 04  05 "Width" 02 1E  06 "Height" 02 0C
//   08 "AutoSize" 08             AutoSize, vaFalse: differs from its default True
//   07 "Caption" 06 02 "Ok"
//   00 00                        end of Label1's properties, and of its (no) children
//   00                           end of Panel1's children
//   00                           end of the image
TEST_F(ComponentStream, WritesAPanelAndItsChildAsTheGoldenImage)
{
    EXPECT_EQ(ImageOf(*MakePanelWithLabel(Form)), Golden("Panel.bin"));
}

// golden/CuteButton.bin, 329 bytes:
//   "TPF0" 0B "TCuteButton" 0B "CuteButton1"
//   Left 02 0A, Top 02 14, Width 02 4B, Height 02 19    the bounds, each vaInt8
//   13 "BevelHighlightColor" 07 07 "clWhite"            a colour with a name: vaIdent
//   0B "Brush.Color" 07 09 "clBtnFace"                  the brush's own properties, by path;
//                                                       its colour follows Color, unlike its default clWhite
//   07 "Caption" 06 07 "CD  OUT"
//   0F "EgnoreContClick" 08, 04 "Flat" 09               no stored default: always written, vaFalse / vaTrue
//   0C "Font.Charset" 07 0F "DEFAULT_CHARSET"           the font is written whole once it is the button's own
//   0A "Font.Color" 04 FB DB A6 00                      a colour without a name: vaInt32 0x00A6DBFB
//   0B "Font.Height" 02 F3                              vaInt8 -13
//   09 "Font.Name" 06 05 "Arial"
//   0A "Font.Style" 0B 06 "fsBold" 00                   vaSet: the names it holds, then an empty name
//   07 "MarginX" 03 2C 01                               vaInt16 300
//   0A "ParentFont" 08                                  False, as the font was set
//   0D "ShowFocusRect" 08
//   0A "TabFocusUp" 08                                  False against its default True
//   08 "TabOrder" 02 00
//   10 "UseDisabledColor" 08
//   00 00 00                                            end of properties, of children, of the image
TEST_F(ComponentStream, WritesABevelButtonAsTheGoldenImage)
{
    EXPECT_EQ(ImageOf(*MakeButton(Form)), Golden("CuteButton.bin"));
}

// golden/RegManager.bin, 191 bytes:
//   "TPF0" 0B "TRegManager" 0B "RegManager1"
//   08 "RegItems" 0E                  vaCollection; IniFileName and RegDir are empty, so left out
//   01                                vaList: the first item
//     04 "Name" 06 09 "Form1Left"  07 "Section" 06 0A "Form\Form1"
//     05 "Ident" 06 04 "Left"  0C "DefaultValue" 06 03 "335"
//   00                                end of the item
//   01 ... 00                         the second item: Form1Top, Form\Form1, Top, 320
//   00                                end of the collection
//   07 "RegType" 07 05 "rtIni"        no stored default: always written, by identifier
//   00 00 00
TEST_F(ComponentStream, WritesTheSettingsManagerAndItsItemsAsTheGoldenImage)
{
    EXPECT_EQ(ImageOf(*MakeManager(Form)), Golden("RegManager.bin"));
}

TEST_F(ComponentStream, ReadsEachGoldenImageIntoInstancesThatWriteItAgain)
{
    for (const char* Name : {"Panel.bin", "CuteButton.bin", "RegManager.bin"}) {
        const TBytes Image = Golden(Name);
        const std::vector<TComponent*> Made = Read(Image);
        ASSERT_FALSE(Made.empty()) << Name;
        EXPECT_EQ(ImageOf(*Made.front()), Image) << Name;
        for (auto It = Made.rbegin(); It != Made.rend(); ++It)
            delete *It;
    }
}

TEST_F(ComponentStream, ReadPlacesChildrenInTheirControlAndTheOwnerOwnsThemAll)
{
    const std::vector<TComponent*> Made = Read(Golden("Panel.bin"));
    ASSERT_EQ(Made.size(), 2u);
    auto* Panel = dynamic_cast<TPanel*>(Made[0]);
    auto* Label = dynamic_cast<TLabel*>(Made[1]);
    ASSERT_TRUE(Panel && Label);
    EXPECT_EQ(Panel->Parent(), Form);
    EXPECT_EQ(Label->Parent(), Panel);
    EXPECT_EQ(Label->Owner(), Form);
    EXPECT_EQ(Form->FindComponent("label1"), Label);
    EXPECT_EQ(Panel->BoundsRect(), Bounds(8, 16, 185, 41));
    EXPECT_EQ(Label->Caption(), "Ok");
    EXPECT_FALSE(Label->AutoSize());
}

TEST_F(ComponentStream, ReadsTheBevelButtonsPropertiesAndFont)
{
    auto* Button = dynamic_cast<TCuteButton*>(Read(Golden("CuteButton.bin")).front());
    ASSERT_TRUE(Button);
    EXPECT_EQ(Button->BevelHighlightColor(), clWhite);
    EXPECT_TRUE(Button->Flat());
    EXPECT_EQ(Button->MarginX(), 300);
    EXPECT_FALSE(Button->TabFocusUp());
    EXPECT_FALSE(Button->ParentFont());
    EXPECT_EQ(Button->Font()->Name(), "Arial");
    EXPECT_EQ(Button->Font()->Height(), -13);
    EXPECT_EQ(Button->Font()->Color(), 0x00A6DBFBu);
    EXPECT_EQ(Button->Font()->Style(), TFontStyles{fsBold});
}

TEST_F(ComponentStream, WritesSystemColoursAsIdentifiersAndOthersAsSignedNumbers)
{
    auto* Button = MakeButton(Form);
    Button->SetBevelHighlightColor(cl3DLight);
    Button->SetBevelShadowColor(0x80000030); // a system colour without a name
    const TBytes Image = ImageOf(*Button);
    const auto Has = [&](const TBytes& Part) { return std::search(Image.begin(), Image.end(), Part.begin(), Part.end()) != Image.end(); };
    EXPECT_TRUE(Has(TImageBuilder().IdentProp("BevelHighlightColor", "cl3DLight").Bytes()));
    EXPECT_TRUE(Has(TImageBuilder().Str("BevelShadowColor").Byte(4).Int32(static_cast<int32_t>(0x80000030)).Bytes()));
}

TEST_F(ComponentStream, WritesLongAndNonAsciiTextsInTheWiderStringKinds)
{
    auto* Panel = MakePanelWithLabel(Form);
    Panel->SetCaption(std::string(300, 'x'));
    Panel->SetHint("Gr\xC3\xB6\xC3\x9F" "e");
    const TBytes Image = ImageOf(*Panel);
    const auto Has = [&](const TBytes& Part) { return std::search(Image.begin(), Image.end(), Part.begin(), Part.end()) != Image.end(); };
    EXPECT_TRUE(Has(TImageBuilder().Str("Caption").Byte(12).Int32(300).Raw(std::string(300, 'x')).Bytes()));
    EXPECT_TRUE(Has(TImageBuilder().Str("Hint").Byte(20).Int32(7).Raw("Gr\xC3\xB6\xC3\x9F" "e").Bytes()));
    Panel->SetName("");
    Form->FindComponent("Label1")->SetName("");
    auto* Copy = dynamic_cast<TPanel*>(Read(Image).front());
    ASSERT_TRUE(Copy);
    EXPECT_EQ(Copy->Caption(), std::string(300, 'x'));
    EXPECT_EQ(Copy->Hint(), "Gr\xC3\xB6\xC3\x9F" "e");
}

// What other writers of the format produce: UTF-16 and long strings, 64-bit
// and over-wide integers, identifiers in any case, the child-position prefix
// and numbered collection items.
TEST_F(ComponentStream, ReadsTheValueKindsOfOtherWriters)
{
    TImageBuilder Image;
    Image.Signature()
        .Byte(0xF2).Byte(2).Byte(0) // filer flags: child position 0
        .Begin("TPanel", "Other1")
        .Str("Left").Byte(19).Int32(5).Int32(0)                       // vaInt64 5
        .Str("Top").Byte(4).Int32(7)                                  // vaInt32 7
        .Str("Caption").Byte(18).Int32(2).Byte(0xE4).Byte(0).Byte(0x3A).Byte(0xD8) // vaWString: a, lone surrogate
        .Str("Hint").Byte(12).Int32(3).Raw("abc")                     // vaLString
        .IdentProp("Color", "CLRED")
        .IdentProp("Alignment", "TALEFTJUSTIFY")
        .Str("Visible").Byte(8)                                       // vaFalse
        .End()
        .End()
        .Signature()
        .Begin("TRegManager", "Other2")
        .Str("RegItems").Byte(14)
        .Byte(2).Byte(0).Byte(1).StringProp("Name", "A").End()        // item numbered 0
        .Byte(1).StringProp("Name", "B").End()
        .End()
        .IdentProp("RegType", "rtReg")
        .End()
        .End()
        .End();
    const std::vector<TComponent*> Made = Read(Image.Bytes());
    ASSERT_EQ(Made.size(), 2u);
    auto* Panel = dynamic_cast<TPanel*>(Made[0]);
    auto* Manager = dynamic_cast<TRegManager*>(Made[1]);
    ASSERT_TRUE(Panel && Manager);
    EXPECT_EQ(Panel->Left(), 5);
    EXPECT_EQ(Panel->Top(), 7);
    EXPECT_EQ(Panel->Caption(), "\xC3\xA4\xEF\xBF\xBD");
    EXPECT_EQ(Panel->Hint(), "abc");
    EXPECT_EQ(Panel->Color(), clRed);
    EXPECT_EQ(Panel->Alignment(), taLeftJustify);
    EXPECT_FALSE(Panel->Visible());
    ASSERT_EQ(Manager->RegItems()->Count(), 2);
    EXPECT_EQ(Manager->RegItems()->GetItem(1)->Name(), "B");
    EXPECT_EQ(Manager->RegType(), TRegType::rtReg);
}

TEST_F(ComponentStream, ReferencesAreWrittenByNameAndResolvedOnceTheImageIsRead)
{
    auto* Menu = new TPopupMenu(Form);
    Menu->SetName("PopupMenu1");
    auto* Button = MakeButton(Form);
    Button->SetDropDownMenu(Menu);
    TBytes Image = ImageOf(*Button);
    const TBytes Reference = TImageBuilder().IdentProp("DropDownMenu", "PopupMenu1").Bytes();
    EXPECT_NE(std::search(Image.begin(), Image.end(), Reference.begin(), Reference.end()), Image.end());

    Button->SetName("");
    auto* Copy = dynamic_cast<TCuteButton*>(Read(Image).front());
    ASSERT_TRUE(Copy);
    EXPECT_EQ(Copy->DropDownMenu(), Menu);

    // A name that nothing has stays unset; one of a component of another
    // kind fails the read.
    delete Copy;
    Menu->SetName("Elsewhere");
    Copy = dynamic_cast<TCuteButton*>(Read(Image).front());
    ASSERT_TRUE(Copy);
    EXPECT_EQ(Copy->DropDownMenu(), nullptr);
    delete Copy;
    Button->SetName("PopupMenu1");
    const int Before = Form->ComponentCount();
    auto Renamed = Image;
    const std::string Old = "CuteButton1";
    const auto At = std::search(Renamed.begin(), Renamed.end(), Old.begin(), Old.end());
    std::copy_n("CuteButton2", 11, At);
    EXPECT_THROW(Read(Renamed), EReadError);
    EXPECT_EQ(Form->ComponentCount(), Before);
}

TEST_F(ComponentStream, EveryStreamedClassIsRegisteredAndFormsAreNeverMade)
{
    for (const char* Name : {"TPanel", "TLabel", "TImage", "TCuteButton", "TShineSpeedButton", "TRegManager"}) {
        const TClassInfo* Class = FindStreamedClass(Name);
        ASSERT_TRUE(Class) << Name;
        EXPECT_TRUE(Class->Create()) << Name;
    }
    ASSERT_TRUE(FindStreamedClass("TForm"));
    EXPECT_FALSE(FindStreamedClass("TForm")->Create());
    EXPECT_FALSE(FindStreamedClass("TControl"));
}

TEST_F(ComponentStream, AnImageRoundTripsItsImagePropertiesAndStoredSwitches)
{
    auto* Picture = new TImage(Form);
    Picture->SetName("Image1");
    Picture->SetParent(Form);
    Picture->SetStretch(true);
    Picture->SetVisible(false);
    Picture->SetCursor(crHandPoint);
    Picture->SetTag(-200);
    const TBytes Image = ImageOf(*Picture);
    Picture->SetName("");
    auto* Copy = dynamic_cast<TImage*>(Read(Image).front());
    ASSERT_TRUE(Copy);
    EXPECT_TRUE(Copy->Stretch());
    EXPECT_FALSE(Copy->Center());
    EXPECT_FALSE(Copy->Visible());
    EXPECT_EQ(Copy->Cursor(), crHandPoint);
    EXPECT_EQ(Copy->Tag(), -200);
}
