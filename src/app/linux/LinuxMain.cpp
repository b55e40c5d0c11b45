#include "app/CommandLine.h"
#include "app/linux/LinuxCdDrive.h"
#include "app/linux/SessionInstance.h"
#include "app/MainForm.h"
#include "app/OutputCheck.h"
#include "app/TrayCommand.h"
#include "app/linux/Udisks.h"
#include "classlib/controls/Application.h"
#include "classlib/controls/Platform.h"
#include "classlib/linux/QtPlatform.h"
#include "classlib/linux/QtSessionEnd.h"

#include <cstdio>
#include <span>

extern const std::span<const std::span<const unsigned char>> AppIconPngs;

int main(int argc, char** argv)
{
    const TCommandLine Line = ParseCommandLine(argc, argv);
    if (Line.ExitCode)
        return FinishOutput(stdout, stderr, *Line.ExitCode);
    // Without a window the disk service is waited for as a blocking call
    // waits; the window's wait also lets a close request end the program.
    TAwaitAnswer AwaitDiskService;
    TLinuxCdDrive ChosenDrive([&AwaitDiskService](const std::string& Path, dev_t Device, const TLinuxCdDrive::TReport& Report) {
        return UnmountWithUdisks(Path, Device, Report, AwaitDiskService);
    });
    if (!Line.DevicePath.empty())
        ChosenDrive.ChooseDevice(Line.DevicePath);
    // No window, no display and no settings: the drive alone.
    if (Line.Command != TTrayCommand::None)
        return FinishOutput(stdout, stderr, RunTrayCommand(Line.Command, ChosenDrive));
    // Without a screen the window would open nowhere and the program would
    // run unseen until killed.
    if (!TQtPlatform::DisplayAvailable()) {
        std::fputs("trayvo: there is no display to show the window on (neither DISPLAY nor WAYLAND_DISPLAY is set)\n", stderr);
        return 1;
    }
    TQtPlatform Qt;
    const TPlatformScope Platform(Qt.Platform());
    Qt.SetProgramIdentity("trayvo", AppIconPngs);
    const TInstalled<TCdDrive> Drive(InstallCdDrive, &ChosenDrive, "CD drive");
    const TApplicationScope App;
    // One window per desktop session: a second start brings it forward.
    const TSessionInstance Instance([] { Application->BringToFront(); });
    if (Instance.AnotherRuns()) {
        std::fprintf(stderr, "trayvo: Trayvo is already running in this session%s\n",
                     Line.DevicePath.empty() ? "" : "; --device is ignored");
        return 0;
    }

    AwaitDiskService = [](const std::function<bool()>& Answered) { Application->Block(Answered); };
    Application->Initialize();
    TForm1* MainForm = Application->CreateForm<TForm1>();
    // Logging out or a termination signal closes the window as its close
    // box does, so its place is kept.
    const TSessionEndWatch SessionEnd(MainForm->WindowHost());
    // The About box is made by the first click on "About", not here: the
    // window's first frame then waits for none of the box's faces.
    Application->Run();
    return 0;
}
