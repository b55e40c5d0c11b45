#pragma once

#include "controls/bevelbutton/CuteButton.h"
#include "settings/RegManager.h"
#include "classlib/controls/Form.h"

class TClassInfo;

// The main window: a fixed black strip with three bevel buttons side by side.
// "CD  OUT" ejects the tray, "CD  IN" pulls it back in, "About" opens the
// About box. The window's position is kept between runs in the INI file.
class TForm1 : public TForm {
public:
    explicit TForm1(TComponent* AOwner);
    // The published parts, for readers of stored controls.
    static const TClassInfo& ClassInfo();

    TCuteButton* CuteButton1 = nullptr;
    TCuteButton* CuteButton2 = nullptr;
    TCuteButton* CuteButton3 = nullptr;
    TRegManager* RegManager1 = nullptr;

    void CuteButton1Click(TObject* Sender);
    void CuteButton2Click(TObject* Sender);
    void CuteButton1MouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void CuteButton1MouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void CuteButton2MouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void CuteButton2MouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void CuteButton3Click(TObject* Sender);
    void FormCreate(TObject* Sender);
    void FormClose(TObject* Sender, TCloseAction& Action);
    void FormCloseQuery(TObject* Sender, bool& CanClose);

private:
    struct TStoredButton {
        const char* Name;
        TRect Bounds;
        const char* Caption;
        const char* Hint;
        TColor Color;
        bool Flat;
        int FontHeight;
        TColor FontColor;
        int TabOrder;
    };
    TCuteButton* MakeButton(const TStoredButton& Stored);
    TCuteButton* MakeTrayButton(const TStoredButton& Stored);
    void MakeRegManager();
    void SetCaptionColor(TObject* Sender, TColor Color);
};
