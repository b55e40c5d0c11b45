#pragma once

#include "Process.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

// A system bus of its own with a stand-in for the desktop's disk service
// (udisks2) on it, run by FakeDiskService.py in Folder, for as long as the
// object lives. Programs reach it through BusVariable.
class TFakeDiskService {
public:
    // How the service answers a call.
    enum class TAnswer { Answer, Refuse, Never, Garbage };
    // A block device the service knows, by its object's last path element.
    struct TBlock {
        std::string Name;
        uint64_t Device = 0;
        bool FileSystem = true;
    };

    TFakeDiskService(std::filesystem::path Folder, const std::vector<TBlock>& Blocks);
    ~TFakeDiskService();
    TFakeDiskService(const TFakeDiskService&) = delete;
    TFakeDiskService& operator=(const TFakeDiskService&) = delete;

    // From the next call on, the lookup of the block devices and the
    // unmount answer so.
    void AnswerWith(TAnswer Lookup, TAnswer Unmount);

    // "DBUS_SYSTEM_BUS_ADDRESS=...", for the environment of the program.
    std::string BusVariable() const { return "DBUS_SYSTEM_BUS_ADDRESS=" + FAddress; }
    const std::string& Address() const { return FAddress; }

    // The calls received so far, one line each ("Unmount /org/...").
    std::vector<std::string> Calls() const;
    void ForgetCalls();
    // Waits until Count calls have arrived; false when they have not within
    // ten seconds.
    bool WaitForCalls(size_t Count) const;

    static std::string ObjectPath(const std::string& Name);

private:
    void WriteConfig(TAnswer Lookup, TAnswer Unmount);

    std::filesystem::path FFolder;
    std::vector<TBlock> FBlocks;
    std::unique_ptr<TProcess> FService;
    std::string FAddress;
};
