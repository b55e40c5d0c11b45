#pragma once

#include "controls/shinebutton/ShineSpeedButton.h"
#include "classlib/controls/Form.h"
#include "classlib/controls/Image.h"
#include "classlib/controls/Label.h"
#include "classlib/controls/Panel.h"
#include "classlib/core/Root.h"

#include <string>

class TAbout;
class TClassInfo;

// The program's About box once it is made; null before and after. A second
// box while one lives is refused with std::logic_error.
extern TRoot<TAbout> About;

// The About box: a screen on which "Credits Run" plays the credits, the
// home page and mail links, and "O K". Made hidden once, at start-up or at
// the first click on "About", and kept for the whole run, so the screen
// keeps its last picture between showings.
class TAbout : public TForm {
public:
    explicit TAbout(TComponent* AOwner);
    // The published parts, for readers of stored controls.
    static const TClassInfo& ClassInfo();

    TShineSpeedButton* ShineSpeedButton1 = nullptr;
    TShineSpeedButton* ShineSpeedButton2 = nullptr;
    TLabel* Label1 = nullptr;
    TLabel* Label2 = nullptr;
    TPanel* Panel1 = nullptr;
    TImage* Image1 = nullptr;

    void ShineSpeedButton2Click(TObject* Sender);
    void ShineSpeedButton1Click(TObject* Sender);
    void Label1Click(TObject* Sender);
    void Label2Click(TObject* Sender);

    // What the mail link hands to the desktop.
    static std::string MailLink();

    // A press on "Credits Run" during a run plays a new run inside it, and
    // every run plays its whole 7.5 s before the one it interrupted goes on,
    // so "O K" takes effect only after all of them. Three levels still show
    // runs overlapping on the screen, while "O K" closes the box at most
    // 3 x 7.5 = 22.5 s later and the stack stays shallow however fast the
    // presses come; a press with this many runs going on does nothing.
    static constexpr int MaxCreditsRuns = 3;
    // How many runs of the credits are going on, one inside another.
    int CreditsRuns() const { return FCreditsRuns; }

private:
    TShineSpeedButton* MakeButton(const char* Name, int Left, const char* Caption);
    TLabel* MakeLink(const char* Name, int Left, int Top, const char* Caption);
    void MakeScreen();

    // The box installs itself as the program's one About box while it lives.
    TRootInstalled<TAbout> FInstalled{About, *this};
    int FCreditsRuns = 0;
};

