#include "app/MainForm.h"

#include "app/AboutForm.h"
#include "app/CdDrive.h"
#include "app/IniLocation.h"
#include "app/ProgramInfo.h"
#include "app/VisiblePlace.h"
#include "settings/RegItem.h"
#include "classlib/controls/Application.h"
#include "classlib/controls/Screen.h"
#include "classlib/graphics/Font.h"
#include "classlib/streaming/Properties.h"

#include <string>

namespace {

constexpr TColor TrayButtonColor = 0x00A8B79D;
constexpr TColor TrayButtonHighlight = 0x00D7DED1;
constexpr TColor OutPressedCaption = 0x00A6DBFB;
constexpr TColor InPressedCaption = 0x00FAD9A7;
constexpr TColor AboutCaption = 0x0097757A;

}

// The parts are made in the order the window declares them, then the stored
// properties are set; OnCreate runs once construction is complete.
TForm1::TForm1(TComponent* AOwner) : TForm(AOwner)
{
    SetName("Form1");
    SetLeft(739);
    SetTop(654);
    SetCaption("Trayvo  Ver1.03  ");
    SetBorderStyle(bsSingle);
    SetBorderIcons({biSystemMenu, biMinimize});
    SetClientWidth(266);
    SetClientHeight(25);
    SetColor(clBlack);
    Font()->SetName("ＭＳ Ｐゴシック");
    Font()->SetCharset(SHIFTJIS_CHARSET);
    Font()->SetHeight(-15);
    Font()->SetColor(clWindowText);
    Font()->SetStyle({});
    SetHint(std::string("Trayvo, made by ") + ProgramInfo::Author);
    SetShowHint(true);

    CuteButton1 = MakeTrayButton({"CuteButton1", {0, 0, 113, 25}, "CD  OUT", "Drive Open", TrayButtonColor, false, -17, clWhite, 0});
    CuteButton2 = MakeTrayButton({"CuteButton2", {153, 0, 266, 25}, "CD  IN", "Drive Close", TrayButtonColor, false, -17, clWhite, 1});
    CuteButton3 = MakeButton({"CuteButton3", {113, 0, 153, 24}, "About", "About", clBlack, true, -12, AboutCaption, 2});
    MakeRegManager();

    CuteButton1->OnClick = [this](TObject* Sender) { CuteButton1Click(Sender); };
    CuteButton1->OnMouseDown = [this](TObject* S, TMouseButton B, TShiftState Sh, int X, int Y) { CuteButton1MouseDown(S, B, Sh, X, Y); };
    CuteButton1->OnMouseUp = [this](TObject* S, TMouseButton B, TShiftState Sh, int X, int Y) { CuteButton1MouseUp(S, B, Sh, X, Y); };
    CuteButton2->OnClick = [this](TObject* Sender) { CuteButton2Click(Sender); };
    CuteButton2->OnMouseDown = [this](TObject* S, TMouseButton B, TShiftState Sh, int X, int Y) { CuteButton2MouseDown(S, B, Sh, X, Y); };
    CuteButton2->OnMouseUp = [this](TObject* S, TMouseButton B, TShiftState Sh, int X, int Y) { CuteButton2MouseUp(S, B, Sh, X, Y); };
    CuteButton3->OnClick = [this](TObject* Sender) { CuteButton3Click(Sender); };
    OnCreate = [this](TObject* Sender) { FormCreate(Sender); };
    OnCloseQuery = [this](TObject* Sender, bool& CanClose) { FormCloseQuery(Sender, CanClose); };
    OnClose = [this](TObject* Sender, TCloseAction& Action) { FormClose(Sender, Action); };
}

// The properties the three buttons share; the stored values that differ
// between them come in as arguments.
TCuteButton* TForm1::MakeButton(const TStoredButton& Stored)
{
    auto* Button = new TCuteButton(this);
    Button->SetName(Stored.Name);
    Button->SetParent(this);
    Button->SetBounds(Stored.Bounds.Left, Stored.Bounds.Top, Stored.Bounds.Width(), Stored.Bounds.Height());
    Button->SetCaption(Stored.Caption);
    Button->SetHint(Stored.Hint);
    Button->SetColor(Stored.Color);
    Button->SetFlat(Stored.Flat);
    TFont& ButtonFont = *Button->Font();
    ButtonFont.SetName("Times New Roman");
    ButtonFont.SetCharset(ANSI_CHARSET);
    ButtonFont.SetHeight(Stored.FontHeight);
    ButtonFont.SetColor(Stored.FontColor);
    ButtonFont.SetStyle({});
    Button->SetParentFont(false);
    Button->SetShowFocusRect(false);
    Button->SetUseDisabledColor(false);
    Button->SetEgnoreContClick(false);
    Button->SetTabOrder(Stored.TabOrder);
    return Button;
}

TCuteButton* TForm1::MakeTrayButton(const TStoredButton& Stored)
{
    TCuteButton* Button = MakeButton(Stored);
    Button->SetBevelWidth(2);
    Button->SetBevelHighlightColor(TrayButtonHighlight);
    return Button;
}

void TForm1::MakeRegManager()
{
    RegManager1 = new TRegManager(this);
    RegManager1->SetName("RegManager1");
    RegManager1->SetRegType(TRegType::rtIni);
    const struct {
        const char* Name;
        const char* Ident;
        const char* DefaultValue;
    } Items[] = {{"Form1Left", "Left", "335"}, {"Form1Top", "Top", "320"}};
    for (const auto& Stored : Items) {
        auto* Item = new TRegItem(RegManager1->RegItems());
        Item->SetName(Stored.Name);
        Item->SetSection("Form\\Form1");
        Item->SetIdent(Stored.Ident);
        Item->SetDefaultValue(Stored.DefaultValue);
    }
}

void TForm1::CuteButton1Click(TObject*)
{
    CdDrive().OpenTray();
    CuteButton2->SetFocus();
}

void TForm1::CuteButton2Click(TObject*)
{
    CdDrive().CloseTray();
    CuteButton1->SetFocus();
}

void TForm1::SetCaptionColor(TObject* Sender, TColor Color)
{
    static_cast<TCuteButton*>(Sender)->Font()->SetColor(Color);
}

void TForm1::CuteButton1MouseDown(TObject* Sender, TMouseButton, TShiftState, int, int)
{
    SetCaptionColor(Sender, OutPressedCaption);
}

void TForm1::CuteButton1MouseUp(TObject* Sender, TMouseButton, TShiftState, int, int)
{
    SetCaptionColor(Sender, clWhite);
}

void TForm1::CuteButton2MouseDown(TObject* Sender, TMouseButton, TShiftState, int, int)
{
    SetCaptionColor(Sender, InPressedCaption);
}

void TForm1::CuteButton2MouseUp(TObject* Sender, TMouseButton, TShiftState, int, int)
{
    SetCaptionColor(Sender, clWhite);
}

// The box is made at the first click unless the program made it already,
// and is only hidden when it closes: every showing is the same box, its
// screen still showing what it last showed. Whatever closed it does not
// matter here.
void TForm1::CuteButton3Click(TObject*)
{
    if (!About)
        Application->CreateForm<TAbout>();
    About->ShowModal();
}

// A stored place off every screen (a screen unplugged since, a hand-edited
// file) would keep the window out of reach for good, as each close stores
// it again; such a place gives way to the nearest one in view.
void TForm1::FormCreate(TObject*)
{
    RegManager1->SetIniFileName(ProgramIniFile());
    const int StoredLeft = RegManager1->GetFiler("Form1Left")->ReadInteger();
    const int StoredTop = RegManager1->GetFiler("Form1Top")->ReadInteger();
    const TPoint Place = VisiblePlace({StoredLeft, StoredTop}, {ClientWidth(), ClientHeight()}, Screen->MonitorWorkAreas());
    SetLeft(Place.X);
    SetTop(Place.Y);
}

// Writing the position may fail (a folder that cannot be written): the
// error is reported, and the window closes all the same rather than trapping
// the user in a program that cannot quit. Both entries reach the file in one
// replacement, so that another copy closing at the same time, or a kill
// between the two, never leaves one copy's Left with another's Top.
void TForm1::FormCloseQuery(TObject*, bool&)
{
    Application->Guard(this, [this] {
        RegManager1->InOneBatch([this] {
            RegManager1->GetFiler("Form1Left")->WriteInteger(Left());
            RegManager1->GetFiler("Form1Top")->WriteInteger(Top());
        });
    });
}

void TForm1::FormClose(TObject*, TCloseAction&) {}

namespace {

[[maybe_unused]] const bool Registered = RegisterStreamedClass(TForm1::ClassInfo());

}

const TClassInfo& TForm1::ClassInfo()
{
    static const TClassInfo Info = TClassInfo::Of<TForm1>(&TForm::ClassInfo(), {}).NotCreatable().Fields({
        Field("CuteButton1", &TForm1::CuteButton1),
        Field("CuteButton2", &TForm1::CuteButton2),
        Field("CuteButton3", &TForm1::CuteButton3),
        Field("RegManager1", &TForm1::RegManager1),
    });
    return Info;
}
