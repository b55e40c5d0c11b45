#pragma once

#include "controls/shinebutton/ShineSpeedButton.h"
#include "classlib/controls/Form.h"
#include "classlib/controls/Image.h"
#include "classlib/controls/Label.h"
#include "classlib/controls/Panel.h"

#include <string>

class TClassInfo;

// The About box: a screen on which "Credits Run" plays the credits, the
// home page and mail links, and "O K". Made hidden once, at start-up or at
// the first click on "About", and kept for the whole run, so the screen
// keeps its last picture between showings.
class TAbout : public TForm {
public:
    explicit TAbout(TComponent* AOwner);
    ~TAbout() override;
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

private:
    TShineSpeedButton* MakeButton(const char* Name, int Left, const char* Caption);
    TLabel* MakeLink(const char* Name, int Left, int Top, const char* Caption);
    void MakeScreen();
};

// The program's About box once it is made; null before and after.
extern TAbout* About;
