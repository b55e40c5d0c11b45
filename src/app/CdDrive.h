#pragma once

// What a drive says of its tray. Closed means closed and empty; Disc, closed
// with a disc in. Unknown is a drive that cannot tell (or an answer that does
// not say), which is never guessed at.
enum class TTrayState { Open, Closed, Disc, NoDrive, Unknown };

// The tray of the computer's CD drive. Each call returns when the tray has
// finished moving, true when it moved as asked: without a drive, or with a
// busy one, nothing happens, nothing hangs, and the drive says why on its own.
class TCdDrive {
public:
    virtual ~TCdDrive() = default;
    virtual bool OpenTray() = 0;
    virtual bool CloseTray() = 0;
    virtual TTrayState TrayState() = 0;
};

// The drive the program moves, as installed; raises std::logic_error when
// none is.
TCdDrive& CdDrive();

// Installs Drive (null: none) and returns the one it replaces.
TCdDrive* InstallCdDrive(TCdDrive* Drive);
