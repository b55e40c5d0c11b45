// The published properties of the components as other readers and writers
// of the format see them: which are written, in what order and under what
// names, and the images another writer makes of them read back.
#include "classlib/streaming/StreamFixture.h"

#include "classlib/controls/Panel.h"
#include "classlib/graphics/Bitmap.h"
#include "classlib/graphics/Font.h"
#include "classlib/streaming/ClassInfo.h"
#include "classlib/streaming/FilerError.h"
#include "controls/bevelbutton/CuteButton.h"
#include "controls/shinebutton/ShineSpeedButton.h"
#include "settings/RegManager.h"

#include <algorithm>

namespace {

using PublishedProperties = StreamFixture;

// Finds Part at whatever offset it stands, so callers include the property's name with its length
// byte and the value's tag to tie the match to one property.
bool Contains(const TBytes& Image, const TBytes& Part)
{
    return std::search(Image.begin(), Image.end(), Part.begin(), Part.end()) != Image.end();
}

// A font as another writer lists it: every value, by path.
TImageBuilder& FontProps(TImageBuilder& Image, const std::string& Prefix, const std::string& Color, int8_t Height,
    const std::string& Name)
{
    // The order of the five paths counts, as two tests compare whole images. Style is an empty
    // set: tag 11, then at once the empty name that ends a set.
    return Image.IdentProp(Prefix + ".Charset", "DEFAULT_CHARSET")
        .IdentProp(Prefix + ".Color", Color)
        .Int8Prop(Prefix + ".Height", Height)
        .StringProp(Prefix + ".Name", Name)
        .Str(Prefix + ".Style").Byte(11).End();
}

// Owner and parent are separate arguments because the round trip below puts the button in a panel
// while the form owns it.
TShineSpeedButton* NewShineButton(TWinControl* Parent, TComponent* Owner)
{
    auto* Button = new TShineSpeedButton(Owner);
    Button->SetName("ShineSpeedButton1");
    Button->SetParent(Parent);
    Button->SetBounds(3, 4, 25, 25);
    // Both heights are set outright so that the expected images can state -11 whatever height a
    // fresh font has.
    Button->Font()->SetHeight(-11);
    Button->ActiveFont()->SetHeight(-11);
    return Button;
}

}

// A fresh button writes its bounds, then its two colour sets' Color (which
// has no stored default) and its two fonts whole, in declared order.
TEST_F(PublishedProperties, AFreshShineButtonWritesItsColourSetsAndFontsByPath)
{
    TImageBuilder Expected;
    Expected.Signature()
        .Begin("TShineSpeedButton", "ShineSpeedButton1")
        .Int8Prop("Left", 3).Int8Prop("Top", 4).Int8Prop("Width", 25).Int8Prop("Height", 25)
        .IdentProp("Colors.Color", "clBtnFace")
        .IdentProp("PressedColors.Color", "clBtnHighlight");
    FontProps(Expected, "Font", "clBtnText", -11, "Liberation Sans");
    FontProps(Expected, "ActiveFont", "clActiveCaption", -11, "Liberation Sans");
    // The three ends close the button's properties, its empty child list and the image.
    Expected.End().End().End();
    EXPECT_EQ(ImageOf(*NewShineButton(Form, Form)), Expected.Bytes());
}

// The setters run in another order than the expected image, Spacing first and Tag last, so a match
// shows that the output follows the declaration and not the calls. Gradation is likewise set
// before Highlight but written after it.
TEST_F(PublishedProperties, AShineButtonWritesWhatDiffersFromItsMarkersInDeclaredOrder)
{
    auto* Button = NewShineButton(Form, Form);
    Button->SetSpacing(2);
    Button->SetGroupIndex(3);
    Button->SetFrameType(ftEnclosedFrame);
    Button->Colors()->SetGradation(true);
    Button->Colors()->SetHighlight(clWhite);
    // A colour without a name goes out as tag 4 and four bytes, here 56 34 12 00, while clWhite
    // and clRed go out as identifiers.
    Button->PressedColors()->SetGradColor(0x00123456);
    Button->SetShineColor(clRed);
    Button->SetCaption("Go");
    Button->SetTag(9);
    const TBytes Image = ImageOf(*Button);
    TImageBuilder Expected;
    Expected.Signature()
        .Begin("TShineSpeedButton", "ShineSpeedButton1")
        .Int8Prop("Tag", 9)
        .Int8Prop("Left", 3).Int8Prop("Top", 4).Int8Prop("Width", 25).Int8Prop("Height", 25)
        .Int8Prop("GroupIndex", 3)
        .IdentProp("FrameType", "ftEnclosedFrame")
        .IdentProp("Colors.Highlight", "clWhite")
        .Str("Colors.Gradation").Byte(9)
        .IdentProp("Colors.Color", "clBtnFace")
        .Str("PressedColors.GradColor").Byte(4).Int32(0x00123456)
        .IdentProp("PressedColors.Color", "clBtnHighlight")
        .IdentProp("ShineColor", "clRed");
    FontProps(Expected, "Font", "clBtnText", -11, "Liberation Sans");
    FontProps(Expected, "ActiveFont", "clActiveCaption", -11, "Liberation Sans");
    // Spacing and Caption come after both fonts, so they are appended once FontProps has added its
    // paths.
    Expected.Int8Prop("Spacing", 2).StringProp("Caption", "Go").End().End().End();
    EXPECT_EQ(Image, Expected.Bytes());
}

// Sets a wide spread of values, writes the panel with its child, reads the image into the same
// form and writes the copy again. The checks on single values tell which property was lost; the
// comparison of the two images at the end covers the rest.
TEST_F(PublishedProperties, APanelHoldingAShineButtonRoundTripsEveryValue)
{
    auto* Panel = new TPanel(Form);
    Panel->SetName("Panel1");
    Panel->SetParent(Form);
    auto* Button = NewShineButton(Panel, Form);
    Button->SetAllowAllUp(true);
    Button->SetGroupIndex(2);
    Button->SetDown(true);
    Button->SetClickDownHook(true);
    Button->SetAccelCharDown(true);
    Button->SetFrameType(ftFlatFrame);
    Button->SetTransparent(true);
    Button->SetActiveFrame(false);
    Button->SetUpFrame(false);
    Button->SetDownFrame(false);
    Button->SetActiveImage(aiMaskLight);
    Button->SetDisabledImage(diGrayscale);
    Button->SetDisabledHighlight(clYellow);
    Button->SetDisabledShadow(0x00010203);
    Button->Colors()->SetColor(clNavy);
    Button->Colors()->SetShadow(clGray);
    Button->Colors()->SetDarkShadow(clBlack);
    Button->Colors()->SetGradVertical(true);
    Button->PressedColors()->SetGradation(true);
    Button->SetShineColor(clAqua);
    Button->Font()->SetName("Arial");
    Button->Font()->SetStyle({fsBold});
    Button->ActiveFont()->SetColor(clRed);
    Button->ActiveFont()->SetCharset(SHIFTJIS_CHARSET);
    Button->SetLayout(blGlyphBottom);
    // Negative numbers keep the smallest signed width: -5 is stored as the byte FB and -2 as FE.
    Button->SetMargin(-5);
    Button->SetSpacing(-2);
    Button->SetCaption("&Home");
    Button->SetShowHint(true);
    const TBytes Image = ImageOf(*Panel);
    // The copies come back under the same names and the same owner, and a second component of one
    // name fails the read. The originals therefore give up their names, but only after the image
    // has been made.
    Panel->SetName("");
    Button->SetName("");

    const std::vector<TComponent*> Made = Read(Image);
    ASSERT_EQ(Made.size(), 2u);
    // A panel's own record precedes that of its child in the image, so the panel is Made[0] and
    // the button Made[1].
    auto* Copy = dynamic_cast<TShineSpeedButton*>(Made[1]);
    ASSERT_TRUE(Copy);
    EXPECT_EQ(Copy->Parent(), Made[0]);
    EXPECT_EQ(Copy->GroupIndex(), 2);
    EXPECT_TRUE(Copy->Down());
    EXPECT_TRUE(Copy->AllowAllUp());
    EXPECT_TRUE(Copy->ClickDownHook());
    EXPECT_TRUE(Copy->AccelCharDown());
    EXPECT_EQ(Copy->FrameType(), ftFlatFrame);
    EXPECT_TRUE(Copy->Transparent());
    EXPECT_FALSE(Copy->ActiveFrame() || Copy->UpFrame() || Copy->DownFrame());
    EXPECT_EQ(Copy->ActiveImage(), aiMaskLight);
    EXPECT_EQ(Copy->DisabledImage(), diGrayscale);
    EXPECT_EQ(Copy->DisabledHighlight(), clYellow);
    EXPECT_EQ(Copy->DisabledShadow(), TColor{0x00010203});
    EXPECT_EQ(Copy->Colors()->Color(), clNavy);
    EXPECT_EQ(Copy->Colors()->Shadow(), clGray);
    EXPECT_EQ(Copy->Colors()->DarkShadow(), clBlack);
    EXPECT_TRUE(Copy->Colors()->GradVertical());
    EXPECT_TRUE(Copy->PressedColors()->Gradation());
    // This colour was not set above; it is written even when untouched and must come back as the
    // button's own default.
    EXPECT_EQ(Copy->PressedColors()->Color(), clBtnHighlight);
    EXPECT_EQ(Copy->ShineColor(), clAqua);
    EXPECT_EQ(Copy->Font()->Name(), "Arial");
    EXPECT_EQ(Copy->Font()->Style(), TFontStyles{fsBold});
    EXPECT_EQ(Copy->ActiveFont()->Color(), clRed);
    EXPECT_EQ(Copy->ActiveFont()->Charset(), SHIFTJIS_CHARSET);
    EXPECT_EQ(Copy->Layout(), blGlyphBottom);
    EXPECT_EQ(Copy->Margin(), -5);
    EXPECT_EQ(Copy->Spacing(), -2);
    EXPECT_EQ(Copy->Caption(), "&Home");
    EXPECT_TRUE(Copy->ShowHint());
    // Comparing bytes also covers values that no check above names, such as the bounds and the
    // glyph spacing's place in the order.
    EXPECT_EQ(ImageOf(*Made[0]), Image);
}

// As another writer lists a shine button: the inherited properties where its
// class publishes them, every value of both fonts, identifiers in any case.
TEST_F(PublishedProperties, ReadsAShineButtonAsAnotherWriterMakesIt)
{
    // The image is read but not compared with output of the writer here, so it may spell things
    // its own way, such as FTENCLOSEDFRAME in capitals.
    TImageBuilder Image;
    Image.Signature()
        .Begin("TShineSpeedButton", "Other1")
        .Int8Prop("Left", 8).Int8Prop("Top", 9).Int8Prop("Width", 60).Int8Prop("Height", 22)
        .Int8Prop("GroupIndex", 1)
        .Str("Down").Byte(9)
        .IdentProp("FrameType", "FTENCLOSEDFRAME")
        .IdentProp("ActiveImage", "aiHalfLight")
        .IdentProp("Colors.Highlight", "clYellow")
        .IdentProp("Colors.GradColor", "clLime")
        .Str("Colors.Gradation").Byte(9)
        .IdentProp("Colors.Color", "clWhite")
        .Str("PressedColors.GradVertical").Byte(9)
        .IdentProp("PressedColors.Color", "clBtnHighlight")
        .Str("ShineColor").Byte(4).Int32(0x00A6DBFB);
    FontProps(Image, "Font", "clBtnText", -11, "MS Sans Serif");
    // The second font gets another name and height than the first, so a value that landed in the
    // wrong font would show below.
    FontProps(Image, "ActiveFont", "clActiveCaption", -13, "Tahoma");
    Image.IdentProp("Layout", "blGlyphTop")
        .Int8Prop("Spacing", 0)
        .StringProp("Caption", "About")
        .Str("ParentShowHint").Byte(8)
        .Str("ShowHint").Byte(9)
        .End().End().End();
    const std::vector<TComponent*> Made = Read(Image.Bytes());
    ASSERT_EQ(Made.size(), 1u);
    auto* Button = dynamic_cast<TShineSpeedButton*>(Made[0]);
    ASSERT_TRUE(Button);
    EXPECT_EQ(Button->Parent(), Form);
    EXPECT_EQ(Button->BoundsRect(), Bounds(8, 9, 60, 22));
    EXPECT_EQ(Button->GroupIndex(), 1);
    EXPECT_TRUE(Button->Down());
    // The image gives Down and no button state, so sbDown must follow from Down and the group
    // index.
    EXPECT_EQ(Button->BtnState(), sbDown);
    EXPECT_EQ(Button->FrameType(), ftEnclosedFrame);
    EXPECT_EQ(Button->ActiveImage(), aiHalfLight);
    EXPECT_EQ(Button->Colors()->Highlight(), clYellow);
    EXPECT_EQ(Button->Colors()->GradColor(), clLime);
    EXPECT_TRUE(Button->Colors()->Gradation());
    EXPECT_EQ(Button->Colors()->Color(), clWhite);
    EXPECT_TRUE(Button->PressedColors()->GradVertical());
    EXPECT_EQ(Button->ShineColor(), TColor{0x00A6DBFB});
    EXPECT_EQ(Button->Font()->Name(), "MS Sans Serif");
    EXPECT_EQ(Button->ActiveFont()->Name(), "Tahoma");
    EXPECT_EQ(Button->ActiveFont()->Height(), -13);
    EXPECT_EQ(Button->ActiveFont()->Color(), clActiveCaption);
    EXPECT_EQ(Button->Layout(), blGlyphTop);
    EXPECT_EQ(Button->Spacing(), 0);
    EXPECT_EQ(Button->Caption(), "About");
    // The image states both, False and then True, and both must stand once the read is done.
    EXPECT_FALSE(Button->ParentShowHint());
    EXPECT_TRUE(Button->ShowHint());
}

// The colour set is no component: it is met only under its button's names.
TEST_F(PublishedProperties, AColourSetIsReadOnlyUnderItsOwnersNames)
{
    // The four paths are an unknown name within the set, the set itself given a value, a path that
    // goes on through a plain colour, and a colour without the set's name in front.
    for (const char* Path : {"Colors.Colour", "Colors", "Colors.Color.Color", "Color"}) {
        TImageBuilder Image;
        Image.Signature().Begin("TShineSpeedButton", "Other1").IdentProp(Path, "clRed").End().End().End();
        EXPECT_THROW(Read(Image.Bytes()), EReadError) << Path;
    }
    // With no registered class of this name, an image cannot begin a component with it either.
    EXPECT_FALSE(FindStreamedClass("TShineBtnColors"));
}

TEST_F(PublishedProperties, ABevelButtonStoresItsDragModeBetweenDisabledColorAndDropDownDelay)
{
    auto* Button = new TCuteButton(Form);
    Button->SetName("CuteButton1");
    Button->SetParent(Form);
    Button->SetDisabledColor(clRed);
    Button->SetDragMode(dmAutomatic);
    Button->SetDropDownDelay(500);
    const TBytes Image = ImageOf(*Button);
    // The three properties form one unbroken run of bytes, so the search fails if another property
    // stands between them or their order changes. The delay of 500 is 0x01F4, too big for a signed
    // byte, so it takes tag 3 and two bytes, F4 first.
    EXPECT_TRUE(Contains(Image, TImageBuilder()
                                    .IdentProp("DisabledColor", "clRed")
                                    .IdentProp("DragMode", "dmAutomatic")
                                    .Str("DropDownDelay").Byte(3).Byte(0xF4).Byte(0x01)
                                    .Bytes()));
    Button->SetName("");
    auto* Copy = dynamic_cast<TCuteButton*>(Read(Image).front());
    ASSERT_TRUE(Copy);
    EXPECT_EQ(Copy->DragMode(), dmAutomatic);
    // The copy bears the name that the original gave up, so the images can agree byte for byte,
    // name included.
    EXPECT_EQ(ImageOf(*Copy), Image);
}

TEST_F(PublishedProperties, ReadsABevelButtonWithDragModeAsAnotherWriterMakesIt)
{
    // Width and Height are missing here, though the images written by this program carry them for
    // a button; the reader must do without them.
    TImageBuilder Image;
    Image.Signature()
        .Begin("TCuteButton", "Other1")
        .Int8Prop("Left", 1).Int8Prop("Top", 2)
        .IdentProp("DisabledColor", "clGray")
        .IdentProp("DragMode", "dmAutomatic")
        .Str("EgnoreContClick").Byte(8)
        .Str("Flat").Byte(8)
        .Str("ShowFocusRect").Byte(8)
        .Str("UseDisabledColor").Byte(8)
        .End().End().End();
    auto* Button = dynamic_cast<TCuteButton*>(Read(Image.Bytes()).front());
    ASSERT_TRUE(Button);
    EXPECT_EQ(Button->DragMode(), dmAutomatic);
    EXPECT_EQ(Button->Top(), 2);
}

TEST_F(PublishedProperties, TheSettingsManagerStoresItsTagFirst)
{
    auto* Manager = new TRegManager(Form);
    Manager->SetName("RegManager1");
    Manager->SetTag(-70000);
    const TBytes Image = ImageOf(*Manager);
    // The search starts at the component's name, the last item before the properties, and ends at
    // the name RegItems, so Tag has to stand directly between the two. -70000 does not fit 16 bits
    // and takes tag 4 with the bytes 90 EE FE FF.
    EXPECT_TRUE(Contains(Image, TImageBuilder().Str("RegManager1").Str("Tag").Byte(4).Int32(-70000).Str("RegItems").Bytes()));
    // Frees the name for the copy, which the same form is going to own.
    Manager->SetName("");
    auto* Copy = dynamic_cast<TRegManager*>(Read(Image).front());
    ASSERT_TRUE(Copy);
    EXPECT_EQ(Copy->Tag(), -70000);
    EXPECT_EQ(ImageOf(*Copy), Image);
}

TEST_F(PublishedProperties, ReadsASettingsManagerWithATagAsAnotherWriterMakesIt)
{
    // The collection holds one item with a name and nothing else: tag 14 opens the collection,
    // byte 1 the item, and the two ends after the name close the item and then the collection.
    TImageBuilder Image;
    Image.Signature()
        .Begin("TRegManager", "RegManager1")
        .Int8Prop("Tag", 12)
        .StringProp("IniFileName", "C:\\Trayvo.ini")
        .Str("RegItems").Byte(14).Byte(1).StringProp("Name", "Form1Left").End().End()
        .IdentProp("RegType", "rtIni")
        .End().End().End();
    auto* Manager = dynamic_cast<TRegManager*>(Read(Image.Bytes()).front());
    ASSERT_TRUE(Manager);
    EXPECT_EQ(Manager->Tag(), 12);
    EXPECT_EQ(Manager->IniFileName(), "C:\\Trayvo.ini");
    ASSERT_EQ(Manager->RegItems()->Count(), 1);
    EXPECT_EQ(Manager->RegType(), TRegType::rtIni);
}

// A character set with a name is written as its identifier, any other as its
// unsigned value at the smallest width; both forms read back.
TEST_F(PublishedProperties, ACharsetIsWrittenAsItsIdentifierOrItsUnsignedValue)
{
    // Value holds the tag and the bytes after it, without the property's name, which the loop puts
    // in front.
    struct TCase {
        TFontCharset Charset;
        TBytes Value;
    };
    const auto Ident = [](const std::string& Name) { return TImageBuilder().Byte(7).Str(Name).Bytes(); };
    // The last four have no name and show the choice of width: 127 is the largest number a signed
    // byte holds and takes tag 2, while 200 and 254 take tag 3 with two bytes, low byte first. As
    // a single signed byte 200 would read as -56.
    const TCase Cases[] = {
        {0, Ident("ANSI_CHARSET")}, {1, Ident("DEFAULT_CHARSET")}, {2, Ident("SYMBOL_CHARSET")}, {77, Ident("MAC_CHARSET")},
        {128, Ident("SHIFTJIS_CHARSET")}, {129, Ident("HANGEUL_CHARSET")}, {130, Ident("JOHAB_CHARSET")},
        {134, Ident("GB2312_CHARSET")}, {136, Ident("CHINESEBIG5_CHARSET")}, {161, Ident("GREEK_CHARSET")},
        {162, Ident("TURKISH_CHARSET")}, {163, Ident("VIETNAMESE_CHARSET")}, {177, Ident("HEBREW_CHARSET")},
        {178, Ident("ARABIC_CHARSET")}, {186, Ident("BALTIC_CHARSET")}, {204, Ident("RUSSIAN_CHARSET")},
        {222, Ident("THAI_CHARSET")}, {238, Ident("EASTEUROPE_CHARSET")}, {255, Ident("OEM_CHARSET")},
        {3, {2, 3}}, {127, {2, 127}}, {200, {3, 200, 0}}, {254, {3, 254, 0}},
    };
    auto* Button = new TCuteButton(Form);
    Button->SetName("CuteButton1");
    Button->SetParent(Form);
    // Makes the font the button's own, so that its values are written, DEFAULT_CHARSET among them.
    Button->SetParentFont(false);
    for (const TCase& Case : Cases) {
        Button->Font()->SetCharset(Case.Charset);
        const TBytes Image = ImageOf(*Button);
        TBytes Expected = TImageBuilder().Str("Font.Charset").Bytes();
        Expected.insert(Expected.end(), Case.Value.begin(), Case.Value.end());
        EXPECT_TRUE(Contains(Image, Expected)) << int{Case.Charset};
        // The name passes back and forth in each round: the original drops it before the read so
        // that the copy can take it.
        Button->SetName("");
        auto* Copy = dynamic_cast<TCuteButton*>(Read(Image).front());
        ASSERT_TRUE(Copy);
        EXPECT_EQ(Copy->Font()->Charset(), Case.Charset);
        // The copy has to go before the original takes the name back, or the two would share it
        // within one form.
        delete Copy;
        Button->SetName("CuteButton1");
    }
}

// Other writers give a character set by identifier in any case or as a
// number of any width; this program's earlier images gave the upper half
// as negative bytes.
TEST_F(PublishedProperties, ReadsACharsetInEveryFormOtherWritersUse)
{
    struct TCase {
        TBytes Value;
        TFontCharset Charset;
    };
    // The numbers come in 8, 16 and 32 bits. The last case is the byte 0x80, which is -128 as a
    // signed number and must be taken as 128, the same value modulo 256.
    const TCase Cases[] = {
        {TImageBuilder().Byte(7).Str("shiftjis_charset").Bytes(), 128},
        {TImageBuilder().Byte(7).Str("OEM_CHARSET").Bytes(), 255},
        {{2, 77}, 77},
        {{3, 204, 0}, 204},
        {TImageBuilder().Byte(4).Int32(238).Bytes(), 238},
        {{2, 0x80}, 128},
    };
    for (const TCase& Case : Cases) {
        TImageBuilder Image;
        Image.Signature().Begin("TCuteButton", "Other1").Str("Font.Charset");
        // The value goes in as raw bytes because its tag differs from case to case.
        for (uint8_t B : Case.Value)
            Image.Byte(B);
        Image.Str("ParentFont").Byte(8).End().End().End();
        auto* Button = dynamic_cast<TCuteButton*>(Read(Image.Bytes()).front());
        ASSERT_TRUE(Button);
        EXPECT_EQ(Button->Font()->Charset(), Case.Charset) << int{Case.Charset};
        // Each round reads a button named Other1 into the same form, so the one before must be
        // gone first.
        delete Button;
    }
}

namespace {

// A BMP file as other programs write it: Bits per pixel, a palette below 24
// bits, Rows given top row first and stored bottom-up unless TopDown.
TBytes BmpFile(int Width, unsigned Bits, const std::vector<uint32_t>& Palette, const std::vector<TBytes>& Rows,
    bool TopDown = false, uint32_t Compression = 0)
{
    // Rows are padded to whole 32-bit words. Three pixels of 24 bits make 72 bits; (72 + 31) / 32
    // gives 3 words, so a row takes 12 bytes.
    const size_t Stride = (static_cast<size_t>(Width) * Bits + 31) / 32 * 4;
    // The file header takes 14 bytes and the info header 40; each palette entry adds four. Four
    // colours put the pixels at 54 + 16 = 70.
    const uint32_t Offset = 54 + 4 * static_cast<uint32_t>(Palette.size());
    const int32_t Height = static_cast<int32_t>(Rows.size());
    TImageBuilder File;
    const auto U16 = [&](uint16_t V) { File.Byte(static_cast<uint8_t>(V)).Byte(static_cast<uint8_t>(V >> 8)); };
    // The file header: signature, size of the whole file, a reserved word and the offset of the
    // pixels.
    File.Raw("BM").Int32(static_cast<int32_t>(Offset + Stride * Rows.size())).Int32(0).Int32(static_cast<int32_t>(Offset));
    // The info header opens with its own size, 40. A negative height is how a BMP file says that
    // its first stored row is the top one.
    File.Int32(40).Int32(Width).Int32(TopDown ? -Height : Height);
    // The number of colour planes, which is 1 in a BMP file, stands before the bits per pixel.
    U16(1);
    U16(static_cast<uint16_t>(Bits));
    File.Int32(static_cast<int32_t>(Compression)).Int32(static_cast<int32_t>(Stride * Rows.size())).Int32(0).Int32(0)
        .Int32(static_cast<int32_t>(Palette.size())).Int32(0);
    // Low byte first, 0x00RRGGBB becomes blue, green, red and zero, which is the order of a BMP
    // palette entry.
    for (uint32_t Color : Palette)
        File.Int32(static_cast<int32_t>(Color));
    for (size_t I = 0; I < Rows.size(); ++I) {
        // Bottom-up files take the given rows from the last to the first: with two rows, I = 0
        // picks row 1. The row is copied because it is padded next.
        TBytes Row = Rows[TopDown ? I : Rows.size() - 1 - I];
        // Adds zeros up to the stride, so a case may give fewer bytes than a row holds; bytes
        // beyond the stride would be cut off.
        Row.resize(Stride);
        for (uint8_t B : Row)
            File.Byte(B);
    }
    return File.Bytes();
}

// Wraps Data as the value of Glyph.Data: tag 10, a 32-bit length and the bytes. The length is that
// of Data as given and its content is not looked at, so the faulty files of the last test pass
// through unchanged.
TBytes ShineButtonWithGlyphData(const TBytes& Data)
{
    TImageBuilder Image;
    Image.Signature().Begin("TShineSpeedButton", "Other1").Str("Glyph.Data").Byte(10).Int32(static_cast<int32_t>(Data.size()));
    for (uint8_t B : Data)
        Image.Byte(B);
    return Image.End().End().End().Bytes();
}

// Lists the pixels row by row from the top, left to right, so one expected list serves whether the
// file stored its rows upwards or downwards.
std::vector<uint32_t> PixelsOf(const TBitmap& Bitmap)
{
    std::vector<uint32_t> Pixels;
    for (int Y = 0; Y < Bitmap.Height(); ++Y)
        for (int X = 0; X < Bitmap.Width(); ++X)
            Pixels.push_back(Bitmap.Pixel(X, Y));
    return Pixels;
}

}

TEST_F(PublishedProperties, AShineButtonsGlyphIsWrittenAsABitmapFileAndReadBack)
{
    auto* Button = NewShineButton(Form, Form);
    Button->Glyph()->SetSize(3, 2);
    const std::vector<uint32_t> Pixels = {0x00FF0000, 0x0000FF00, 0x000000FF, 0x00808000, 0x00123456, 0x00FFFFFF};
    // The pixels are copied straight into the bitmap's buffer, so SetSize has to come first to
    // make room for the six values of 3 by 2.
    std::copy(Pixels.begin(), Pixels.end(), Button->Glyph()->Bits());
    const TBytes Image = ImageOf(*Button);
    // 24 bits per pixel, bottom row first, rows padded to four bytes.
    const TBytes Expected = BmpFile(3, 24, {}, {{0x00, 0x00, 0xFF, 0x00, 0xFF, 0x00, 0xFF, 0x00, 0x00},
                                                {0x00, 0x80, 0x80, 0x56, 0x34, 0x12, 0xFF, 0xFF, 0xFF}});
    // The announced length is part of what is searched for: 54 bytes of headers and two rows of 12
    // make 78.
    TBytes Data = TImageBuilder().Str("Glyph.Data").Byte(10).Int32(static_cast<int32_t>(Expected.size())).Bytes();
    Data.insert(Data.end(), Expected.begin(), Expected.end());
    EXPECT_TRUE(Contains(Image, Data));

    Button->SetName("");
    auto* Copy = dynamic_cast<TShineSpeedButton*>(Read(Image).front());
    ASSERT_TRUE(Copy);
    EXPECT_EQ(Copy->Glyph()->Width(), 3);
    EXPECT_EQ(PixelsOf(*Copy->Glyph()), Pixels);
    // The fourth pixel, 0x00808000, is the first of the bottom row; its red and green of 80 make
    // olive. The transparent colour thus follows from the lower left pixel, as the test sets none.
    EXPECT_EQ(Copy->Glyph()->TransparentColor(), clOlive);
    EXPECT_EQ(ImageOf(*Copy), Image);
}

// Glyphs of other writers: palettes of 1, 4 and 8 bits, 32-bit pixels,
// rows stored top-down, with and without the length stream writers put in
// front of the file.
TEST_F(PublishedProperties, ReadsAGlyphInTheBitmapFormsOtherWritersUse)
{
    // Palette entries are 0xRRGGBB: black, red, green and blue at indexes 0 to 3.
    const std::vector<uint32_t> Four = {0x000000, 0xFF0000, 0x00FF00, 0x0000FF};
    struct TCase {
        const char* What;
        TBytes File;
        std::vector<uint32_t> Pixels;
    };
    // Packed pixels start at the high end of a byte: 0b10100000 gives the indexes 1, 0, 1, and the
    // bytes 12 30 give 1, 2, 3, which are red, green and blue. Index 200 lies past the four
    // colours and reads as black. In 32-bit pixels the fourth byte is dropped, so 1, 2, 3, FF
    // becomes 0x030201.
    const TCase Cases[] = {
        {"1 bit", BmpFile(3, 1, {0x000000, 0xFFFFFF}, {{0b10100000}, {0b01000000}}), {0xFFFFFF, 0, 0xFFFFFF, 0, 0xFFFFFF, 0}},
        {"4 bits", BmpFile(3, 4, Four, {{0x12, 0x30}, {0x00, 0x20}}), {0xFF0000, 0x00FF00, 0x0000FF, 0, 0, 0x00FF00}},
        {"8 bits, top-down", BmpFile(2, 8, Four, {{3, 1}, {0, 2}}, true), {0x0000FF, 0xFF0000, 0, 0x00FF00}},
        {"8 bits, an index past the palette", BmpFile(1, 8, Four, {{200}}), {0}},
        {"32 bits", BmpFile(2, 32, {}, {{1, 2, 3, 0xFF, 4, 5, 6, 0}}), {0x030201, 0x060504}},
        {"24 bits", BmpFile(1, 24, {}, {{0x10, 0x20, 0x30}, {0x40, 0x50, 0x60}}), {0x302010, 0x605040}},
    };
    for (const TCase& Case : Cases) {
        for (const bool Prefixed : {false, true}) {
            TBytes Data = Case.File;
            if (Prefixed) {
                // The prefix holds the size of the file alone, without its own four bytes; the
                // length after tag 10 counts both.
                const TBytes Length = TImageBuilder().Int32(static_cast<int32_t>(Data.size())).Bytes();
                Data.insert(Data.begin(), Length.begin(), Length.end());
            }
            const std::vector<TComponent*> Made = Read(ShineButtonWithGlyphData(Data));
            auto* Button = dynamic_cast<TShineSpeedButton*>(Made.front());
            ASSERT_TRUE(Button) << Case.What;
            EXPECT_EQ(PixelsOf(*Button->Glyph()), Case.Pixels) << Case.What << (Prefixed ? ", prefixed" : "");
            // The next round reads another button named Other1 into the same form.
            delete Button;
        }
    }
}

TEST_F(PublishedProperties, AGlyphThatIsNoPlainBitmapFailsTheRead)
{
    // Four pixels of 24 bits fill 12 bytes without padding, so the byte dropped next belongs to a
    // pixel and leaves the data shorter than the header announces.
    TBytes Truncated = BmpFile(4, 24, {}, {{1, 2, 3}, {4, 5, 6}});
    Truncated.pop_back();
    TBytes NoSignature = BmpFile(1, 24, {}, {{1, 2, 3}});
    // Changes BM to XM and leaves the rest of the file whole.
    NoSignature[0] = 'X';
    // The first four cases are complete files whose headers ask for something unsupported:
    // compression 1, a depth of 16 bits, a width of zero or a height of zero.
    const std::pair<const char*, TBytes> Cases[] = {
        {"run-length compressed", BmpFile(2, 8, {0, 0xFFFFFF}, {{0, 1}}, false, 1)},
        {"16 bits", BmpFile(2, 16, {}, {{1, 2, 3, 4}})},
        {"no width", BmpFile(0, 24, {}, {{}})},
        {"no rows", BmpFile(1, 24, {}, {})},
        {"pixels cut short", Truncated},
        {"no signature", NoSignature},
        {"a header alone", TBytes(NoSignature.begin(), NoSignature.begin() + 20)},
    };
    for (const auto& [What, File] : Cases) {
        // The failing value belongs to a button that the image has already begun, so the count
        // must be back to what it was before the read.
        const int Before = Form->ComponentCount();
        EXPECT_ANY_THROW(Read(ShineButtonWithGlyphData(File))) << What;
        EXPECT_EQ(Form->ComponentCount(), Before) << What;
    }
}
