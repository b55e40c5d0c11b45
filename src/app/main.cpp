/*
 * Names the program and gives its icon before Application is initialized, creates the form, then
 * hands control to Run.
 */
#include "app/MainForm.h"
#include "vcl/controls/Application.h"
#include "vcl/qt/Platform.h"

extern const unsigned char AppIconPng[];
extern const unsigned long AppIconPng_size;

int main()
{
    SetProgramIdentity("trayvo", AppIconPng, AppIconPng_size);
    Application->Initialize();
    Application->CreateForm<TForm1>();
    Application->Run();
    return 0;
}
