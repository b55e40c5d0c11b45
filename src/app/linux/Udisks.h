#pragma once

#include <functional>
#include <string>
#include <sys/types.h>

// The longest the disk service may take over one unmount, its lookup of the
// device included: a service that hangs must not hold the tray command for
// long.
constexpr int DiskServiceMilliseconds = 5000;

// How the caller waits for the disk service: returns once Answered holds, or
// sooner when the program is closing. None blocks the thread until the
// answer or the time limit.
using TAwaitAnswer = std::function<void(const std::function<bool()>& Answered)>;

// Asks the desktop's disk service (udisks2, on the system bus) to unmount the
// file system on the block device with the device number Device, which is
// found by that number among the service's block devices, never by a name.
// True when the service has unmounted it. Otherwise the reason goes to
// Report as one line naming DevicePath, unless the wait was given up because
// the program is closing.
bool UnmountWithUdisks(const std::string& DevicePath, dev_t Device, const std::function<void(const std::string&)>& Report,
                       const TAwaitAnswer& Await = nullptr);
