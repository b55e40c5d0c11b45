#include "app/CdDrive.h"
#include "app/IniLocation.h"
#include "app/MainForm.h"
#include "classlib/controls/support/Harness.h"
#include "classlib/graphics/Font.h"
#include "classlib/system/KeyboardState.h"
#include "classlib/system/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace {

// Records the commands sent to the tray, with the caption colour of the
// button that sent it at that moment; with Error set, each command then
// raises it.
class TRecordingDrive : public TCdDrive {
public:
    std::vector<std::string> Commands;
    TCuteButton* Watched = nullptr;
    std::string Error;
    void OpenTray() override { Record("open"); }
    void CloseTray() override { Record("close"); }

private:
    void Record(const std::string& Command)
    {
        Commands.push_back(Command + CaptionColor());
        if (!Error.empty())
            throw std::runtime_error(Error);
    }

    std::string CaptionColor() const
    {
        if (!Watched)
            return {};
        std::ostringstream Text;
        Text << " caption " << std::hex << Watched->Font()->Color();
        return Text.str();
    }
};

class TMainWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        IniPath = Temp.File("trayvo.ini");
        SetProgramIniFile(IniPath);
        PreviousDrive = InstallCdDrive(&Drive);
    }

    void TearDown() override
    {
        delete Harness;
        InstallCdDrive(PreviousDrive);
        SetProgramIniFile("");
    }

    TForm1* Start()
    {
        Harness = new THarness;
        Form = Application->CreateForm<TForm1>();
        Form->Show();
        Harness->ProcessMessages();
        return Form;
    }

    std::string IniText() const { return ReadBytes(IniPath); }
    void WriteIni(const std::string& Text) const { WriteBytes(IniPath, Text); }

    static TPoint Centre(TControl* C) { return {C->Width() / 2, C->Height() / 2}; }

    TTempFolder Temp;
    std::string IniPath;
    TRecordingDrive Drive;
    TCdDrive* PreviousDrive = nullptr;
    THarness* Harness = nullptr;
    TForm1* Form = nullptr;
};

}

TEST_F(TMainWindow, ButtonsTileTheStripInTabOrder)
{
    Start();
    EXPECT_EQ(Form->Caption(), "Trayvo  Ver1.03  ");
    EXPECT_EQ(Form->ClientWidth(), 266);
    EXPECT_EQ(Form->ClientHeight(), 25);
    struct {
        TCuteButton* Button;
        TRect Bounds;
        const char* Caption;
        const char* Hint;
        int TabOrder;
    } const Expected[] = {
        {Form->CuteButton1, {0, 0, 113, 25}, "CD  OUT", "Drive Open", 0},
        {Form->CuteButton3, {113, 0, 153, 24}, "About", "About", 2},
        {Form->CuteButton2, {153, 0, 266, 25}, "CD  IN", "Drive Close", 1},
    };
    for (const auto& E : Expected) {
        const TRect Bounds{E.Button->Left(), E.Button->Top(), E.Button->Left() + E.Button->Width(),
            E.Button->Top() + E.Button->Height()};
        EXPECT_EQ(Bounds, E.Bounds) << E.Caption;
        EXPECT_EQ(E.Button->Caption(), E.Caption);
        EXPECT_EQ(E.Button->Hint(), E.Hint);
        EXPECT_EQ(E.Button->TabOrder(), E.TabOrder);
    }
    // The About button is one pixel shorter: the window's black shows below it.
    EXPECT_EQ(Harness->Pixel(Form, 130, 24), 0x000000u);
    EXPECT_EQ(Harness->Pixel(Form, 0, 0), 0xD1DED7u);
}

TEST_F(TMainWindow, PositionComesFromTheIniFileOrTheDefaults)
{
    const struct {
        const char* Ini;
        TPoint Expected;
    } Cases[] = {
        {nullptr, {335, 320}},
        {"[Form\\Form1]\nLeft=10\nTop=-40\n", {10, -40}},
        {"[Form\\Form1]\nLeft=abc\nTop=20\n", {0, 20}},
        {"[form\\FORM1]\nleft = $64\n", {100, 320}},
        {"[Other]\nLeft=1\n", {335, 320}},
    };
    for (const auto& Case : Cases) {
        if (Case.Ini)
            WriteIni(Case.Ini);
        else
            fs::remove(IniPath);
        Start();
        EXPECT_EQ(TPoint(Form->Left(), Form->Top()), Case.Expected) << (Case.Ini ? Case.Ini : "no file");
        delete Harness;
        Harness = nullptr;
    }
    EXPECT_TRUE(Drive.Commands.empty());
}

TEST_F(TMainWindow, ReadingTheDefaultsCreatesNoFileAndClosingWritesThePosition)
{
    Start();
    EXPECT_FALSE(fs::exists(IniPath));
    Form->SetLeft(412);
    Form->Close();
    EXPECT_TRUE(Application->Terminated());
    EXPECT_EQ(IniText(), "[Form\\Form1]\nLeft=412\nTop=320\n");
}

TEST_F(TMainWindow, AClosingThatCannotWriteReportsTheErrorAndClosesAnyway)
{
    // A file where the folder should be cannot be written through, root or not.
    WriteBytes(Temp.File("not-a-folder"), "x");
    IniPath = Temp.File("not-a-folder/trayvo.ini");
    SetProgramIniFile(IniPath);
    Start();
    Form->Close();
    ASSERT_EQ(Harness->Desktop().Errors.size(), 1u);
    EXPECT_NE(Harness->Desktop().Errors[0].find(IniPath), std::string::npos) << Harness->Desktop().Errors[0];
    EXPECT_TRUE(Application->Terminated());
}

TEST_F(TMainWindow, ClickingCdOutEjectsWithThePressedCaptionAndMovesTheFocus)
{
    Start();
    Drive.Watched = Form->CuteButton1;
    Harness->MouseDown(Form->CuteButton1, Centre(Form->CuteButton1));
    EXPECT_EQ(Form->CuteButton1->Font()->Color(), 0x00A6DBFBu);
    Harness->MouseUp(Form->CuteButton1, Centre(Form->CuteButton1));
    EXPECT_EQ(Drive.Commands, std::vector<std::string>{"open caption a6dbfb"});
    EXPECT_EQ(Form->CuteButton1->Font()->Color(), clWhite);
    EXPECT_TRUE(Form->CuteButton2->Focused());

    // Space on "CD  IN" closes the tray without touching the caption colour.
    Drive.Watched = Form->CuteButton2;
    Harness->KeyDown(Form, VK_SPACE, " ");
    Harness->KeyUp(Form, VK_SPACE);
    EXPECT_EQ(Drive.Commands.back(), "close caption ffffff");
    EXPECT_TRUE(Form->CuteButton1->Focused());

    Harness->KeyDown(Form, VK_RETURN, "\r");
    Harness->KeyUp(Form, VK_RETURN);
    EXPECT_EQ(Drive.Commands.back(), "open caption ffffff");
    EXPECT_TRUE(Form->CuteButton2->Focused());
}

// An error from underneath the tray command is reported once, and the
// button does not stay pressed: its bevel and caption colour come back.
TEST_F(TMainWindow, AFailingTrayCommandIsReportedOnceAndTheButtonComesBackUp)
{
    Start();
    Drive.Error = "The drive is not ready";
    TCuteButton* Out = Form->CuteButton1;
    Harness->MouseDown(Out, Centre(Out));
    Harness->MouseUp(Out, Centre(Out));
    EXPECT_EQ(Drive.Commands.size(), 1u);
    EXPECT_EQ(Out->Font()->Color(), clWhite);
    EXPECT_EQ(Out->BevelOuter(), bvRaised);
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(Harness->Desktop().Errors, std::vector<std::string>{"The drive is not ready."});
}

TEST_F(TMainWindow, PressesThatDoNotClickSendNothingButStillColourTheCaption)
{
    Start();
    Harness->MouseDown(Form->CuteButton1, Centre(Form->CuteButton1));
    Harness->MouseMove(Form->CuteButton1, {200, 12});
    Harness->MouseUp(Form->CuteButton1, {200, 12});
    EXPECT_EQ(Form->CuteButton1->Font()->Color(), clWhite);

    Harness->MouseDown(Form->CuteButton2, Centre(Form->CuteButton2), mbRight);
    EXPECT_EQ(Form->CuteButton2->Font()->Color(), 0x00FAD9A7u);
    Harness->MouseUp(Form->CuteButton2, Centre(Form->CuteButton2), mbRight);
    EXPECT_EQ(Form->CuteButton2->Font()->Color(), clWhite);
    EXPECT_TRUE(Drive.Commands.empty());
}
