#include "app/AboutForm.h"

#include "app/ProgramInfo.h"
#include "classlib/controls/Application.h"
#include "classlib/graphics/Brush.h"
#include "classlib/graphics/Canvas.h"
#include "classlib/graphics/Font.h"
#include "classlib/streaming/Properties.h"
#include "classlib/system/Clock.h"
#include "classlib/system/Shell.h"

#include <cmath>
#include <cstring>
#include <vector>

constinit TRoot<TAbout> About("About box");

namespace {

constexpr TColor FormColor = 0x00CADBC4;
// The screen's colour: the panel, the credits' background and the links.
constexpr TColor ScreenColor = 0x00A29782;
constexpr TColor ButtonColor = 0x00AAC7D5;
constexpr TColor ButtonCaption = 0x00DFE8E6;
constexpr TColor ButtonActiveCaption = 0x00886955;

void SetAnsiFont(TFont& Font, const char* Name, int Height, TColor Color, TFontStyles Style)
{
    Font.SetName(Name);
    Font.SetCharset(ANSI_CHARSET);
    Font.SetHeight(Height);
    Font.SetColor(Color);
    Font.SetStyle(Style);
}

// Keeps handling messages until the time is up, without keeping the
// processor busy. The time is measured on the monotonic clock: setting the
// wall clock back an hour must not make the wait an hour long.
void Pause(unsigned short Seconds, unsigned short MilliSeconds)
{
    const TDateTime Span = EncodeTime(0, Seconds / 60, Seconds % 60, MilliSeconds);
    Application->ProcessMessagesUntil(MonotonicMilliseconds() + std::llround(Span * MSecsPerDay));
}

// The credits' font: a 17-pixel cell of the Japanese serif face, asked for
// by its Shift-JIS name, medium weight.
TLogFont CreditsLogFont()
{
    TLogFont LogFont;
    LogFont.lfHeight = 17;
    LogFont.lfWeight = FW_MEDIUM;
    LogFont.lfCharSet = DEFAULT_CHARSET;
    LogFont.lfPitchAndFamily = VARIABLE_PITCH;
    const unsigned char MsMincho[] = {0x82, 0x6C, 0x82, 0x72, 0x20, 0x96, 0xBE, 0x92, 0xA9};
    std::memcpy(LogFont.lfFaceName, MsMincho, sizeof MsMincho);
    return LogFont;
}

struct TCreditLine {
    int Y;
    std::string Text;
};

std::vector<TCreditLine> CreditLines()
{
    return {{15, "Trayvo ver 1.03"},
        {40, std::string("Written by ") + ProgramInfo::Author},
        {65, "since 2001-2002"},
        {90, std::string("Powered by ") + ProgramInfo::Tools + " "}};
}

constexpr int CreditsLeft = 75;

enum class TCreditsDraw { Clear, White, Black };

// One step of the credits: what is drawn (for text, the lines First to
// Last, counted from 1), then how long it stays.
struct TCreditsStep {
    TCreditsDraw Draw;
    int First;
    int Last;
    unsigned short Seconds;
    unsigned short MilliSeconds;
};

// The lines come one by one, then the whole block blinks white, black and
// white with the blank screen between, the last blink faster. The last
// picture stays.
constexpr TCreditsStep CreditsSteps[] = {
    {TCreditsDraw::Clear, 0, 0, 1, 100},
    {TCreditsDraw::White, 1, 1, 1, 0},
    {TCreditsDraw::Black, 2, 2, 1, 0},
    {TCreditsDraw::White, 3, 3, 1, 0},
    {TCreditsDraw::Black, 4, 4, 0, 700},
    {TCreditsDraw::Clear, 0, 0, 0, 700},
    {TCreditsDraw::White, 1, 4, 0, 700},
    {TCreditsDraw::Clear, 0, 0, 0, 700},
    {TCreditsDraw::Black, 1, 4, 0, 300},
    {TCreditsDraw::Clear, 0, 0, 0, 300},
    {TCreditsDraw::White, 1, 4, 0, 0},
};

void ClearScreen(TImage& Image)
{
    TCanvas& Canvas = *Image.Canvas();
    Canvas.Brush()->SetColor(ScreenColor);
    Canvas.Brush()->SetStyle(bsSolid);
    Canvas.FillRect({0, 0, Image.Width(), Image.Height()});
    Image.SetAccessibleName({});
}

// A screen reader reads the picture as the lines it shows, one per line.
void NameShownLine(TImage& Image, const std::string& Line)
{
    const std::string& Shown = Image.AccessibleName();
    Image.SetAccessibleName(Shown.empty() ? Line : Shown + "\n" + Line);
}

void DrawCredits(TImage& Image, const TLogFont& LogFont, TColor Color, int First, int Last)
{
    TCanvas& Canvas = *Image.Canvas();
    Canvas.Font()->SetLogFont(LogFont);
    Canvas.Font()->SetColor(Color);
    Canvas.Brush()->SetStyle(bsClear);
    const std::vector<TCreditLine> Lines = CreditLines();
    for (int Line = First; Line <= Last; ++Line) {
        Canvas.TextOut(CreditsLeft, Lines[Line - 1].Y, Lines[Line - 1].Text);
        NameShownLine(Image, Lines[Line - 1].Text);
    }
}

}

TAbout::TAbout(TComponent* AOwner) : TForm(AOwner)
{
    SetName("About");
    SetLeft(233);
    SetTop(243);
    SetCaption("About this program");
    SetBorderStyle(bsDialog);
    SetClientWidth(420);
    SetClientHeight(233);
    SetColor(FormColor);
    SetPosition(poScreenCenter);
    Font()->SetName("ＭＳ Ｐゴシック");
    Font()->SetCharset(SHIFTJIS_CHARSET);
    Font()->SetHeight(-15);
    Font()->SetColor(clWindowText);
    Font()->SetStyle({});

    ShineSpeedButton1 = MakeButton("ShineSpeedButton1", 255, "O K");
    ShineSpeedButton2 = MakeButton("ShineSpeedButton2", 32, "Credits Run");
    Label1 = MakeLink("Label1", 72, 136, ProgramInfo::HomePage);
    Label2 = MakeLink("Label2", 112, 160, ProgramInfo::MailAddress);
    MakeScreen();

    ShineSpeedButton2->OnClick = [this](TObject* Sender) { ShineSpeedButton2Click(Sender); };
    ShineSpeedButton1->OnClick = [this](TObject* Sender) { ShineSpeedButton1Click(Sender); };
    Label1->OnClick = [this](TObject* Sender) { Label1Click(Sender); };
    Label2->OnClick = [this](TObject* Sender) { Label2Click(Sender); };
    // Return and Escape close the box as "O K" does.
    SetDefaultControl(ShineSpeedButton1);
    SetCancelControl(ShineSpeedButton1);
}

// Both buttons share every setting but place and caption.
TShineSpeedButton* TAbout::MakeButton(const char* Name, int Left, const char* Caption)
{
    auto* Button = new TShineSpeedButton(this);
    Button->SetName(Name);
    Button->SetParent(this);
    Button->SetBounds(Left, 192, 125, 25);
    Button->SetCaption(Caption);
    Button->Colors()->SetColor(ButtonColor);
    Button->PressedColors()->SetColor(clBtnHighlight);
    SetAnsiFont(*Button->Font(), "Times New Roman", -18, ButtonCaption, {});
    SetAnsiFont(*Button->ActiveFont(), "Arial", -15, ButtonActiveCaption, {fsBold});
    return Button;
}

// A link sizes itself to its caption, 17 pixels high in its font. A label
// measures itself at every change of its font, and each font measured loads
// its face: the link takes its whole font in one change before it joins the
// form, so the form's font and the steps between are never loaded.
TLabel* TAbout::MakeLink(const char* Name, int Left, int Top, const char* Caption)
{
    auto* Link = new TLabel(this);
    Link->SetName(Name);
    Link->SetParentFont(false);
    TFont LinkFont;
    SetAnsiFont(LinkFont, "Times New Roman", -15, ScreenColor, {fsBold, fsUnderline});
    Link->Font()->Assign(&LinkFont);
    Link->SetParent(this);
    Link->SetBounds(Left, Top, Link->Width(), 17);
    Link->SetCursor(crHandPoint);
    Link->SetCaption(Caption);
    Link->SetAccessibleRole(arLink);
    return Link;
}

// The panel frames the screen; until the credits first run, the image holds
// no picture and the panel's "SCREEN" shows through it.
void TAbout::MakeScreen()
{
    Panel1 = new TPanel(this);
    Panel1->SetName("Panel1");
    Panel1->SetParent(this);
    Panel1->SetBounds(32, 6, 353, 121);
    Panel1->SetBevelOuter(bvLowered);
    Panel1->SetBevelInner(bvNone);
    Panel1->SetColor(ScreenColor);
    Panel1->SetParentFont(false);
    SetAnsiFont(*Panel1->Font(), "Times New Roman", -20, clWindowText, {fsBold});
    Panel1->SetCaption("SCREEN");
    Panel1->SetTabOrder(0);

    Image1 = new TImage(this);
    Image1->SetName("Image1");
    Image1->SetParent(Panel1);
    Image1->SetBounds(2, 2, 349, 117);
}

// The waits handle messages, so a click on "Credits Run" meanwhile plays a
// second run inside this one, which then goes on from where it was; "O K"
// meanwhile closes the box once the run has returned to the modal loop. A
// close request of the program (the end of the session, a termination
// signal) stops the run where it is, so that the program ends at once.
// With MaxCreditsRuns going on, or once "O K" has asked the modal box to
// close, a press starts nothing, so that the box closes after the runs that
// are going on.
void TAbout::ShineSpeedButton2Click(TObject*)
{
    if (FCreditsRuns == MaxCreditsRuns || (Modal() && ModalResult() != mrNone))
        return;
    const TComponentRef<TAbout> Self(this);
    // Counted off on every way out, unless the box went during the run.
    struct TCountedRun {
        const TComponentRef<TAbout>& Box;
        ~TCountedRun()
        {
            if (Box)
                --Box->FCreditsRuns;
        }
    };
    ++FCreditsRuns;
    const TCountedRun Counted{Self};
    const TLogFont LogFont = CreditsLogFont();
    for (const TCreditsStep& Step : CreditsSteps) {
        if (Step.Draw == TCreditsDraw::Clear)
            ClearScreen(*Image1);
        else
            DrawCredits(*Image1, LogFont, Step.Draw == TCreditsDraw::White ? clWhite : clBlack, Step.First, Step.Last);
        Pause(Step.Seconds, Step.MilliSeconds);
        if (!Self || Application->Terminated())
            return;
    }
}

void TAbout::ShineSpeedButton1Click(TObject*)
{
    Close();
}

std::string TAbout::MailLink()
{
    return std::string("mailto:") + ProgramInfo::MailAddress + "?Subject=Trayvo";
}

// Nothing is said when no browser or mail program takes the link.
void TAbout::Label1Click(TObject*)
{
    ShellOpen(ProgramInfo::HomePage);
}

void TAbout::Label2Click(TObject*)
{
    ShellOpen(MailLink());
}

namespace {

[[maybe_unused]] const bool Registered = RegisterStreamedClass(TAbout::ClassInfo());

}

const TClassInfo& TAbout::ClassInfo()
{
    static const TClassInfo Info = TClassInfo::Of<TAbout>(&TForm::ClassInfo(), {}).NotCreatable().Fields({
        Field("ShineSpeedButton1", &TAbout::ShineSpeedButton1),
        Field("ShineSpeedButton2", &TAbout::ShineSpeedButton2),
        Field("Label1", &TAbout::Label1),
        Field("Label2", &TAbout::Label2),
        Field("Panel1", &TAbout::Panel1),
        Field("Image1", &TAbout::Image1),
    });
    return Info;
}
