/*
 * Controls a Python service through files in one folder. The constructor writes disks.json, starts
 * the process and waits for the file "ready", whose content becomes the bus address. After that
 * AnswerWith replaces disks.json, while Calls, ForgetCalls and WaitForCalls work on calls.txt.
 */
#include "FakeDiskService.h"

#include "classlib/system/TempFolder.h"

#include <chrono>
#include <stdexcept>
#include <thread>
#include <utility>

using namespace std::chrono_literals;

namespace {

const char* AnswerName(TFakeDiskService::TAnswer Answer)
{
    switch (Answer) {
    case TFakeDiskService::TAnswer::Refuse: return "refuse";
    case TFakeDiskService::TAnswer::Never: return "never";
    case TFakeDiskService::TAnswer::Garbage: return "garbage";
    case TFakeDiskService::TAnswer::Answer: break;
    }
    return "answer";
}

}

TFakeDiskService::TFakeDiskService(std::filesystem::path Folder, const std::vector<TBlock>& Blocks)
    : FFolder(std::move(Folder)), FBlocks(Blocks)
{
    std::filesystem::create_directories(FFolder);
    // Written before the process starts, so that the service finds its settings from the
    // beginning.
    WriteConfig(TAnswer::Answer, TAnswer::Answer);
    FService = std::make_unique<TProcess>(std::vector<std::string>{"/usr/bin/python3", FAKE_DISK_SERVICE, FFolder.string()});
    const std::string Ready = (FFolder / "ready").string();
    // Up to 400 waits of 25 ms make about ten seconds; waiting on the process itself reports an
    // early end at once.
    for (int Try = 0; Try < 400 && !std::filesystem::exists(Ready); ++Try) {
        if (FService->WaitForExit(25ms))
            throw std::runtime_error("the stand-in disk service ended before it was ready");
    }
    if (!std::filesystem::exists(Ready))
        throw std::runtime_error("the stand-in disk service did not get ready");
    FAddress = ReadBytes(Ready);
}

TFakeDiskService::~TFakeDiskService() = default;

std::string TFakeDiskService::ObjectPath(const std::string& Name)
{
    return "/org/freedesktop/UDisks2/block_devices/" + Name;
}

void TFakeDiskService::WriteConfig(TAnswer Lookup, TAnswer Unmount)
{
    std::string Blocks;
    for (const TBlock& Block : FBlocks) {
        // Names are put into the JSON unescaped, so they must hold no quotes or backslashes.
        Blocks += std::string(Blocks.empty() ? "" : ", ") + "{\"path\": \"" + ObjectPath(Block.Name) + "\", \"device\": "
            + std::to_string(Block.Device) + ", \"filesystem\": " + (Block.FileSystem ? "true" : "false") + "}";
    }
    const std::string Config = "{\"blocks\": [" + Blocks + "], \"lookup\": \"" + AnswerName(Lookup) + "\", \"unmount\": \""
        + AnswerName(Unmount) + "\"}\n";
    // Replaced whole, so that the service never reads half of it.
    WriteBytes((FFolder / "disks.json.tmp").string(), Config);
    // The temporary file lies in the same folder, which keeps the rename within one file system.
    std::filesystem::rename(FFolder / "disks.json.tmp", FFolder / "disks.json");
}

void TFakeDiskService::AnswerWith(TAnswer Lookup, TAnswer Unmount)
{
    WriteConfig(Lookup, Unmount);
}

std::vector<std::string> TFakeDiskService::Calls() const
{
    const std::filesystem::path Log = FFolder / "calls.txt";
    // No log file means no calls, as after ForgetCalls.
    return std::filesystem::exists(Log) ? Lines(ReadBytes(Log.string())) : std::vector<std::string>{};
}

void TFakeDiskService::ForgetCalls()
{
    std::filesystem::remove(FFolder / "calls.txt");
}

bool TFakeDiskService::WaitForCalls(size_t Count) const
{
    // Count is the total in the log, not the number of further calls, so clear the log first to
    // wait for new ones.
    for (int Try = 0; Try < 200 && Calls().size() < Count; ++Try)
        std::this_thread::sleep_for(50ms);
    return Calls().size() >= Count;
}
