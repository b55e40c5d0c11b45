#include "app/AboutForm.h"
#include "app/CommandLine.h"
#include "app/MainForm.h"
#include "app/windows/MciCdDrive.h"
#include "app/windows/ParentConsole.h"
#include "app/TrayCommand.h"
#include "classlib/controls/Application.h"
#include "classlib/controls/Desktop.h"
#include "classlib/graphics/DesktopPalette.h"
#include "classlib/graphics/TextEngine.h"
#include "classlib/win32/Win32Platform.h"

int main(int argc, char** argv)
{
    if (argc > 1)
        UseParentConsole();
    const TCommandLine Line = ParseCommandLine(argc, argv);
    if (Line.ExitCode)
        return *Line.ExitCode;
    // No window and no settings: the drive alone.
    if (Line.Command != TTrayCommand::None)
        return RunTrayCommand(Line.Command, MachineCdDrive());
    TWin32Platform Win32;
    InstallTextEngine(&Win32.TextEngine());
    InstallDesktopPalette(&Win32.Palette());
    InstallDesktop(&Win32.Desktop());

    Application->Initialize();
    TForm1* MainForm = Application->CreateForm<TForm1>();
    // The tray commands name the main window as their callback window.
    TMciCdDrive Drive(TMciCdDrive::SendToWinmm, [&Win32, MainForm] { return Win32.WindowHandle(MainForm->WindowHost()); });
    InstallCdDrive(&Drive);
    // Made hidden now and kept for the whole run: every showing is the same
    // box, its screen still showing what it last showed.
    About = Application->CreateForm<TAbout>();
    Application->Run();
    return 0;
}
