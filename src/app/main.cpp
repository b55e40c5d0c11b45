#include "vcl/controls/Application.h"
#include "vcl/controls/Form.h"

// The main window stands here as a plain form until the real one replaces it.
int main()
{
    Application->Initialize();
    auto* MainForm = Application->CreateForm<TForm>();
    MainForm->SetCaption("Trayvo  Ver1.03  ");
    MainForm->SetBorderStyle(bsSingle);
    MainForm->SetBorderIcons({biSystemMenu, biMinimize});
    MainForm->SetClientWidth(266);
    MainForm->SetClientHeight(25);
    MainForm->SetColor(clBlack);
    Application->Run();
    return 0;
}
