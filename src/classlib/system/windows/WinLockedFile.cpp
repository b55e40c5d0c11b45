// TLockedFile on Windows. The lock is LockFileEx on one byte far beyond any
// data: Windows' locks bar reading and writing the bytes they cover, and
// readers of the file must not wait for a writer. A program that locks the
// whole file covers that byte too, and is waited for.
//
// Windows moves no file over one that is open, as the locked one is. So a
// replacement first renames the old file aside (it is opened sharing
// deletion, which allows that while it is held), then moves the new one to
// the name, then deletes the old one. The name aside is new each time: a
// writer still waiting on an old file holds that open, name and all. A writer
// that stops between the two moves leaves the old contents aside; the next
// one to open the file puts them back.
#include "classlib/system/LockedFile.h"

#include "classlib/system/windows/WinText.h"

#include <windows.h>

#include <algorithm>
#include <atomic>
#include <system_error>
#include <thread>
#include <utility>

namespace {

constexpr DWORD LockOffsetHigh = 0x7FFFFFFF;
constexpr DWORD ShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

[[noreturn]] void Fail(DWORD Error, const char* Step)
{
    throw std::system_error(static_cast<int>(Error), std::system_category(),
                            std::string(Step) + ": " + WindowsErrorText(Error));
}

HANDLE AsHandle(std::intptr_t Handle)
{
    return reinterpret_cast<HANDLE>(Handle);
}

// Closes a handle on every path.
class THandleGuard {
public:
    explicit THandleGuard(HANDLE Handle) : FHandle(Handle) {}
    ~THandleGuard()
    {
        if (FHandle != INVALID_HANDLE_VALUE)
            ::CloseHandle(FHandle);
    }
    THandleGuard(const THandleGuard&) = delete;
    THandleGuard& operator=(const THandleGuard&) = delete;

    HANDLE Get() const { return FHandle; }

private:
    HANDLE FHandle;
};

std::string SiblingName(const std::string& FileName, const char* Suffix)
{
    const size_t Slash = FileName.find_last_of("\\/");
    const size_t NameStart = Slash == std::string::npos ? 0 : Slash + 1;
    return FileName.substr(0, NameStart) + "." + FileName.substr(NameStart) + Suffix;
}

// Where the old file waits while the new one takes its name, and the
// pattern of every such name.
std::string SetAsideNameFor(const std::string& FileName)
{
    static std::atomic<unsigned> Count{0};
    const std::string Unique = std::to_string(::GetCurrentProcessId()) + "-" + std::to_string(++Count);
    return SiblingName(FileName, ("." + Unique + ".old").c_str());
}

std::string SetAsidePatternFor(const std::string& FileName)
{
    return SiblingName(FileName, ".*.old");
}

// Puts back the old contents that a writer left aside, when there are some.
bool RestoreSetAside(const std::string& FileName)
{
    const std::string Pattern = SetAsidePatternFor(FileName);
    WIN32_FIND_DATAW Found{};
    const HANDLE Search = ::FindFirstFileW(WideFromUtf8(Pattern).c_str(), &Found);
    if (Search == INVALID_HANDLE_VALUE)
        return false;
    ::FindClose(Search);
    const size_t Slash = FileName.find_last_of("\\/");
    const std::wstring Folder = Slash == std::string::npos ? std::wstring() : WideFromUtf8(FileName.substr(0, Slash + 1));
    return ::MoveFileExW((Folder + Found.cFileName).c_str(), WideFromUtf8(FileName).c_str(), MOVEFILE_WRITE_THROUGH);
}

bool IsRegularFile(HANDLE Handle)
{
    BY_HANDLE_FILE_INFORMATION Info{};
    return ::GetFileType(Handle) == FILE_TYPE_DISK && ::GetFileInformationByHandle(Handle, &Info)
        && !(Info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool ReadAllFrom(HANDLE Handle, std::string& Contents)
{
    LARGE_INTEGER Size{};
    if (!::GetFileSizeEx(Handle, &Size))
        return false;
    // One byte more than the size shows the end, and a file that grows
    // meanwhile makes room for more.
    Contents.resize(static_cast<size_t>(Size.QuadPart) + 1);
    size_t Length = 0;
    for (;;) {
        if (Length == Contents.size())
            Contents.resize(Contents.size() * 2);
        OVERLAPPED At{};
        At.Offset = static_cast<DWORD>(Length);
        At.OffsetHigh = static_cast<DWORD>(static_cast<uint64_t>(Length) >> 32);
        const DWORD Wanted = static_cast<DWORD>(std::min<size_t>(Contents.size() - Length, 1u << 30));
        DWORD Count = 0;
        if (!::ReadFile(Handle, Contents.data() + Length, Wanted, &Count, &At)) {
            Contents.resize(Length);
            return ::GetLastError() == ERROR_HANDLE_EOF;
        }
        if (Count == 0) {
            Contents.resize(Length);
            return true;
        }
        Length += Count;
    }
}

void WriteAll(HANDLE Handle, std::string_view Contents)
{
    for (uint64_t Offset = 0; !Contents.empty();) {
        OVERLAPPED At{};
        At.Offset = static_cast<DWORD>(Offset);
        At.OffsetHigh = static_cast<DWORD>(Offset >> 32);
        DWORD Count = 0;
        const DWORD Wanted = static_cast<DWORD>(std::min<size_t>(Contents.size(), 1u << 30));
        if (!::WriteFile(Handle, Contents.data(), Wanted, &Count, &At))
            Fail(::GetLastError(), "write");
        Contents.remove_prefix(Count);
        Offset += Count;
    }
}

}

std::string TLockedFile::FileToLock(const std::string& FileName)
{
    // Windows resolves its links when the file is opened, and a move over a
    // link replaces the link: only symbolic links to files would need more,
    // and only administrators can make them by default.
    return FileName;
}

bool TLockedFile::HoldsRegularFile() const
{
    return IsRegularFile(AsHandle(FHandle));
}

bool TLockedFile::Open()
{
    const std::wstring Name = WideFromUtf8(FFileName);
    HANDLE Handle = ::CreateFileW(Name.c_str(), GENERIC_READ | GENERIC_WRITE, ShareAll, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
    if (Handle == INVALID_HANDLE_VALUE && ::GetLastError() == ERROR_FILE_NOT_FOUND) {
        if (RestoreSetAside(FFileName))
            return false;
        Handle = ::CreateFileW(Name.c_str(), GENERIC_READ | GENERIC_WRITE, ShareAll, nullptr, CREATE_NEW,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
        FCreated = Handle != INVALID_HANDLE_VALUE;
        if (Handle == INVALID_HANDLE_VALUE && ::GetLastError() == ERROR_FILE_EXISTS)
            return false;
    }
    if (Handle == INVALID_HANDLE_VALUE)
        Fail(::GetLastError(), "open");
    FHandle = reinterpret_cast<TFileHandle>(Handle);
    return true;
}

bool TLockedFile::WaitForLock(TClock::time_point Deadline) const
{
    std::chrono::milliseconds Pause{1};
    for (;;) {
        OVERLAPPED At{};
        At.OffsetHigh = LockOffsetHigh;
        if (::LockFileEx(AsHandle(FHandle), LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &At))
            return true;
        if (const DWORD Error = ::GetLastError(); Error != ERROR_LOCK_VIOLATION && Error != ERROR_IO_PENDING)
            Fail(Error, "lock");
        const TClock::time_point Now = TClock::now();
        if (Now >= Deadline)
            return false;
        std::this_thread::sleep_for(std::min<TClock::duration>(Pause, Deadline - Now));
        Pause = std::min(Pause * 2, std::chrono::milliseconds{20});
    }
}

bool TLockedFile::HoldsCurrentFile() const
{
    const THandleGuard Named(::CreateFileW(WideFromUtf8(FFileName).c_str(), 0, ShareAll, nullptr, OPEN_EXISTING,
                                           FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    BY_HANDLE_FILE_INFORMATION Held{};
    BY_HANDLE_FILE_INFORMATION Current{};
    return Named.Get() != INVALID_HANDLE_VALUE && ::GetFileInformationByHandle(AsHandle(FHandle), &Held)
        && ::GetFileInformationByHandle(Named.Get(), &Current)
        && Held.dwVolumeSerialNumber == Current.dwVolumeSerialNumber && Held.nFileIndexHigh == Current.nFileIndexHigh
        && Held.nFileIndexLow == Current.nFileIndexLow;
}

void TLockedFile::Close()
{
    if (FHandle == NoFile)
        return;
    if (std::exchange(FCreated, false))
        ::DeleteFileW(WideFromUtf8(FFileName).c_str());
    // Closing the handle releases its lock.
    ::CloseHandle(AsHandle(std::exchange(FHandle, NoFile)));
}

std::string TLockedFile::ReadAll() const
{
    std::string Contents;
    if (!ReadAllFrom(AsHandle(FHandle), Contents))
        Fail(::GetLastError(), "read");
    return Contents;
}

std::string TLockedFile::TemporaryName() const
{
    return SiblingName(FFileName, ".tmp");
}

TLockedFile::TFileHandle TLockedFile::CreateTemporary(const std::string& Temporary) const
{
    const HANDLE Out = ::CreateFileW(WideFromUtf8(Temporary).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                     FILE_ATTRIBUTE_NORMAL, nullptr);
    if (Out == INVALID_HANDLE_VALUE && ::GetLastError() == ERROR_ACCESS_DENIED)
        return NoFile;
    if (Out == INVALID_HANDLE_VALUE)
        Fail(::GetLastError(), "create");
    return reinterpret_cast<TFileHandle>(Out);
}

void TLockedFile::FillTemporary(TFileHandle Handle, std::string_view Contents) const
{
    // The new file inherits the folder's permissions, as any new file there.
    const THandleGuard Out(AsHandle(Handle));
    WriteAll(Out.Get(), Contents);
    if (!::FlushFileBuffers(Out.Get()))
        Fail(::GetLastError(), "flush");
}

void TLockedFile::RemoveFile(const std::string& FileName)
{
    ::DeleteFileW(WideFromUtf8(FileName).c_str());
}

void TLockedFile::Overwrite(std::string_view Contents) const
{
    const HANDLE Handle = AsHandle(FHandle);
    WriteAll(Handle, Contents);
    LARGE_INTEGER End{};
    End.QuadPart = static_cast<LONGLONG>(Contents.size());
    if (!::SetFilePointerEx(Handle, End, nullptr, FILE_BEGIN) || !::SetEndOfFile(Handle))
        Fail(::GetLastError(), "truncate");
    if (!::FlushFileBuffers(Handle))
        Fail(::GetLastError(), "flush");
}

void TLockedFile::MoveOver(const std::string& Temporary)
{
    const std::wstring From = WideFromUtf8(Temporary);
    const std::wstring Target = WideFromUtf8(FFileName);
    const std::wstring Aside = WideFromUtf8(SetAsideNameFor(FFileName));
    // Write-through returns once the move is on disk: no folder to flush.
    if (!::MoveFileExW(Target.c_str(), Aside.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        const DWORD Error = ::GetLastError();
        ::DeleteFileW(From.c_str());
        Fail(Error, "replace");
    }
    if (!::MoveFileExW(From.c_str(), Target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        const DWORD Error = ::GetLastError();
        ::MoveFileExW(Aside.c_str(), Target.c_str(), MOVEFILE_WRITE_THROUGH);
        ::DeleteFileW(From.c_str());
        Fail(Error, "replace");
    }
    ::DeleteFileW(Aside.c_str());
}

std::optional<std::string> ReadFileBytes(const std::string& FileName)
{
    const THandleGuard Handle(::CreateFileW(WideFromUtf8(FileName).c_str(), GENERIC_READ, ShareAll, nullptr,
                                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    std::string Contents;
    if (Handle.Get() == INVALID_HANDLE_VALUE || !IsRegularFile(Handle.Get()) || !ReadAllFrom(Handle.Get(), Contents))
        return std::nullopt;
    return Contents;
}
