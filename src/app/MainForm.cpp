#include "app/MainForm.h"

#include "app/CdDrive.h"
#include "app/IniLocation.h"
#include "settings/RegItem.h"
#include "vcl/controls/Application.h"
#include "vcl/graphics/Font.h"

namespace {

constexpr TColor TrayButtonColor = 0x00A8B79D;
constexpr TColor TrayButtonHighlight = 0x00D7DED1;
constexpr TColor OutPressedCaption = 0x00A6DBFB;
constexpr TColor InPressedCaption = 0x00FAD9A7;
constexpr TColor AboutCaption = 0x0097757A;

void SetCaptionFont(TFont& Font, int Height, TColor Color)
{
    Font.SetName("Times New Roman");
    Font.SetCharset(ANSI_CHARSET);
    Font.SetHeight(Height);
    Font.SetColor(Color);
    Font.SetStyle({});
}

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
    SetHint("Trayvo, made by the Trayvo developers");
    SetShowHint(true);

    CuteButton1 = MakeTrayButton("CuteButton1", 0, "CD  OUT", "Drive Open", 0);
    CuteButton2 = MakeTrayButton("CuteButton2", 153, "CD  IN", "Drive Close", 1);
    MakeAboutButton();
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

TCuteButton* TForm1::MakeTrayButton(const char* Name, int Left, const char* Caption, const char* Hint, int TabOrder)
{
    auto* Button = new TCuteButton(this);
    Button->SetName(Name);
    Button->SetParent(this);
    Button->SetBounds(Left, 0, 113, 25);
    Button->SetCaption(Caption);
    Button->SetHint(Hint);
    Button->SetColor(TrayButtonColor);
    Button->SetBevelWidth(2);
    Button->SetBevelHighlightColor(TrayButtonHighlight);
    Button->SetFlat(false);
    SetCaptionFont(*Button->Font(), -17, clWhite);
    Button->SetParentFont(false);
    Button->SetShowFocusRect(false);
    Button->SetUseDisabledColor(false);
    Button->SetEgnoreContClick(false);
    Button->SetTabOrder(TabOrder);
    return Button;
}

void TForm1::MakeAboutButton()
{
    CuteButton3 = new TCuteButton(this);
    CuteButton3->SetName("CuteButton3");
    CuteButton3->SetParent(this);
    CuteButton3->SetBounds(113, 0, 40, 24);
    CuteButton3->SetCaption("About");
    CuteButton3->SetHint("About");
    CuteButton3->SetColor(clBlack);
    CuteButton3->SetFlat(true);
    SetCaptionFont(*CuteButton3->Font(), -12, AboutCaption);
    CuteButton3->SetParentFont(false);
    CuteButton3->SetShowFocusRect(false);
    CuteButton3->SetUseDisabledColor(false);
    CuteButton3->SetEgnoreContClick(false);
    CuteButton3->SetTabOrder(2);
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

// The About box comes with its own window; until then the button only looks the part.
void TForm1::CuteButton3Click(TObject*) {}

void TForm1::FormCreate(TObject*)
{
    RegManager1->SetIniFileName(ProgramIniFile());
    SetLeft(RegManager1->GetFiler("Form1Left")->ReadInteger());
    SetTop(RegManager1->GetFiler("Form1Top")->ReadInteger());
}

// Writing the position may fail (a folder that cannot be written): the
// error is reported, and the window closes all the same rather than trapping
// the user in a program that cannot quit.
void TForm1::FormCloseQuery(TObject*, bool&)
{
    Application->Guard(this, [this] {
        RegManager1->GetFiler("Form1Left")->WriteInteger(Left());
        RegManager1->GetFiler("Form1Top")->WriteInteger(Top());
    });
}

void TForm1::FormClose(TObject*, TCloseAction&) {}
