#include "app/CommandLine.h"
#include "app/MainForm.h"
#include "app/OutputCheck.h"
#include "app/windows/MciCdDrive.h"
#include "app/windows/ParentConsole.h"
#include "app/windows/SessionInstance.h"
#include "app/TrayCommand.h"
#include "classlib/controls/Application.h"
#include "classlib/controls/Platform.h"
#include "classlib/windows/Win32Platform.h"

int main(int argc, char** argv)
{
    if (argc > 1)
        UseParentConsole();
    const TCommandLine Line = ParseCommandLine(argc, argv);
    if (Line.ExitCode)
        return FinishOutput(stdout, stderr, *Line.ExitCode);
    // No window and no settings: the drive alone.
    if (Line.Command != TTrayCommand::None) {
        TMciCdDrive Machine;
        return FinishOutput(stdout, stderr, RunTrayCommand(Line.Command, Machine));
    }
    // One window per desktop session: a second start brings it forward. It
    // has no arguments, so no console to say so on.
    const TSessionInstance Instance;
    if (Instance.AnotherRuns())
        return 0;
    TWin32Platform Win32;
    const TPlatformScope Platform(Win32.Platform());
    const TApplicationScope App;

    Application->Initialize();
    TForm1* MainForm = Application->CreateForm<TForm1>();
    // The tray commands name the main window as their callback window.
    TMciCdDrive Drive(TMciCdDrive::SendToWinmm, [&Win32, MainForm] { return Win32.WindowHandle(MainForm->WindowHost()); });
    const TInstalled<TCdDrive> Installed(InstallCdDrive, &Drive, "CD drive");
    // The About box is made by the first click on "About", not here: the
    // window's first frame then waits for none of the box's faces.
    Application->Run();
    return 0;
}
