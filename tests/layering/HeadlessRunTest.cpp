// The class library and the components running in a program that links no
// platform library at all: input, painting with text, timers and settings
// work through the interfaces the test installs, and what is not installed
// fails loudly.
#include "controls/bevelbutton/CuteButton.h"
#include "controls/shinebutton/ShineSpeedButton.h"
#include "settings/RegManager.h"
#include "classlib/controls/Desktop.h"
#include "classlib/controls/Form.h"
#include "classlib/controls/support/Harness.h"
#include "classlib/graphics/Bitmap.h"
#include "classlib/system/TempFolder.h"

#include <gtest/gtest.h>

#include <stdexcept>

// Drives two buttons, the settings manager and the bitmap loader in one process and checks what
// they leave behind. The button tests go through a THarness, which makes the form, delivers the
// click and reads back pixels. The settings test works on a real file in a temporary folder.
TEST(HeadlessRun, ABevelButtonTakesAClickAndPaintsItsCaption)
{
    THarness H;
    TForm* Form = H.NewForm(200, 60);
    auto* Button = new TCuteButton(Form);
    Button->SetParent(Form);
    Button->SetBounds(10, 10, 113, 25);
    Button->SetCaption("CD  OUT");
    int Clicks = 0;
    Button->OnClick = [&](TObject*) { ++Clicks; };
    H.Click(Button, {5, 5});
    EXPECT_EQ(Clicks, 1);
    EXPECT_TRUE(Button->Focused());

    // The face colour is sampled inside the button, 5 pixels in and 12 down from its corner at
    // (10, 10). The loop then counts the pixels of the 113 by 25 area that differ from it, so the
    // sampled point has to stay clear of the bevels and the caption.
    const uint32_t Face = H.Pixel(Form, 10 + 5, 10 + 12);
    int Ink = 0;
    for (int Y = 10; Y < 35; ++Y)
        for (int X = 10; X < 123; ++X)
            Ink += H.Pixel(Form, X, Y) != Face;
    EXPECT_GT(Ink, 6 * 8) << "the bevels and the caption's boxes are drawn";
}

TEST(HeadlessRun, AShineButtonTakesAClick)
{
    THarness H;
    TForm* Form = H.NewForm(200, 60);
    auto* Button = new TShineSpeedButton(Form);
    Button->SetParent(Form);
    Button->SetBounds(10, 10, 125, 25);
    Button->SetCaption("Credits Run");
    int Clicks = 0;
    Button->OnClick = [&](TObject*) { ++Clicks; };
    H.Click(Button, {5, 5});
    EXPECT_EQ(Clicks, 1);
}

TEST(HeadlessRun, SettingsAreWrittenToAndReadFromTheIniFile)
{
    TTempFolder Folder;
    TRegManager Manager(nullptr);
    Manager.SetRegType(TRegType::rtIni);
    Manager.SetIniFileName(Folder.File("Trayvo.ini"));
    auto* Item = new TRegItem(Manager.RegItems());
    // GetFiler finds the item by this name, while section and ident decide where the value lands
    // in the file.
    Item->SetName("Form1Left");
    Item->SetSection("Form\\Form1");
    Item->SetIdent("Left");
    Manager.GetFiler("Form1Left")->WriteInteger(42);
    EXPECT_EQ(Manager.GetFiler("Form1Left")->ReadInteger(), 42);
    EXPECT_EQ(ReadLines(Folder.File("Trayvo.ini")), "[Form\\Form1]\nLeft=42\n");
}

TEST(HeadlessRun, AnInterfaceNobodyInstalledFailsLoudly)
{
    // This test makes no THarness, so there is no installed desktop for the call to return.
    EXPECT_THROW(Desktop(), std::logic_error);
    TBitmap Bitmap;
    EXPECT_THROW(Bitmap.LoadFromFile("missing.png"), std::logic_error) << "a headless run reads no image files";
}
