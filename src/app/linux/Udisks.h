#pragma once

#include <string>

// Asks the desktop's disk service (udisks2, on the system bus) to unmount the
// file system on the block device at DevicePath, and waits for the answer.
// Without the service, or when it refuses, nothing happens.
void UnmountWithUdisks(const std::string& DevicePath);
