#pragma once

// The tray of the computer's CD drive. Each call returns when the tray has
// finished moving and reports nothing: without a drive, or with a busy one,
// nothing happens and nothing hangs.
class TCdDrive {
public:
    virtual ~TCdDrive() = default;
    virtual void OpenTray() = 0;
    virtual void CloseTray() = 0;
};

// The drive the program moves: the machine's default drive, unless a test
// has installed another.
TCdDrive& CdDrive();

// Installs Drive (null restores the machine's) and returns the one it replaces.
TCdDrive* InstallCdDrive(TCdDrive* Drive);

// The machine's default drive on this platform, defined beside its drive class.
TCdDrive& MachineCdDrive();
