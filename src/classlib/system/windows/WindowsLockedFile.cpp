// TLockedFile on Windows. The lock is LockFileEx on one byte far beyond any
// data: Windows' locks bar reading and writing the bytes they cover, and
// readers of the file must not wait for a writer. A program that locks the
// whole file covers that byte too, and is waited for.
//
// Before Windows 10's POSIX renames, and under Wine, no file may be renamed
// over one that is open. So the lock is held on the new contents' file, the
// draft beside the file, which a writer opens sharing deletion, locks, fills
// and renames over the file in one step: a reader finds the old file or the
// new one, never none, and a writer that stops at any point leaves the file
// whole. The rename waits out readers that have the file open for a moment.
// The draft's name is fixed: a writer still waiting on a draft that became
// the file sees that and opens the next draft. Only where the folder takes
// no new file is the file itself locked and rewritten in place.
#include "classlib/system/LockedFile.h"
#include "classlib/system/RetryUntil.h"

#include "classlib/system/windows/WindowsText.h"

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace {

constexpr DWORD LockOffsetHigh = 0x7FFFFFFF;
constexpr DWORD ShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
// How long a rename waits for readers to close the file.
constexpr std::chrono::seconds ReaderWait{10};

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

// The draft beside FileName: writers hold its lock while they use it, so
// one fixed name is enough, and one left behind by a crash is taken over by
// the next writer.
std::string DraftNameFor(const std::string& FileName)
{
    const size_t Slash = FileName.find_last_of("\\/");
    const size_t NameStart = Slash == std::string::npos ? 0 : Slash + 1;
    return FileName.substr(0, NameStart) + "." + FileName.substr(NameStart) + ".tmp";
}

HANDLE OpenDraft(const std::string& FileName, DWORD Disposition)
{
    return ::CreateFileW(WideFromUtf8(DraftNameFor(FileName)).c_str(), GENERIC_READ | GENERIC_WRITE | DELETE, ShareAll,
                         nullptr, Disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
}

bool IsRegularFile(HANDLE Handle)
{
    BY_HANDLE_FILE_INFORMATION Info{};
    return ::GetFileType(Handle) == FILE_TYPE_DISK && ::GetFileInformationByHandle(Handle, &Info)
        && !(Info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
}

// The contents, read straight into the buffer; one byte more than the size
// shows the end, and a file that grows meanwhile makes room for more.
std::optional<std::string_view> ReadAllFrom(HANDLE Handle, TFileBuffer& Buffer)
{
    LARGE_INTEGER Size{};
    if (!::GetFileSizeEx(Handle, &Size))
        return std::nullopt;
    char* Data = Buffer.Room(static_cast<size_t>(Size.QuadPart) + 1);
    size_t Length = 0;
    for (;;) {
        if (Length == Buffer.Capacity())
            Data = Buffer.Room(Length + 1);
        OVERLAPPED At{};
        At.Offset = static_cast<DWORD>(Length);
        At.OffsetHigh = static_cast<DWORD>(static_cast<uint64_t>(Length) >> 32);
        const DWORD Wanted = static_cast<DWORD>(std::min<size_t>(Buffer.Capacity() - Length, 1u << 30));
        DWORD Count = 0;
        if (!::ReadFile(Handle, Data + Length, Wanted, &Count, &At)) {
            if (::GetLastError() != ERROR_HANDLE_EOF)
                return std::nullopt;
            return std::string_view(Data, Length);
        }
        if (Count == 0)
            return std::string_view(Data, Length);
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

// The file that FileName stands for, opened to be locked and rewritten in
// place; created empty when missing, which Created tells.
HANDLE OpenInPlace(const std::string& FileName, bool& Created)
{
    const std::wstring Name = WideFromUtf8(FileName);
    Created = false;
    HANDLE Handle = ::CreateFileW(Name.c_str(), GENERIC_READ | GENERIC_WRITE, ShareAll, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
    if (Handle == INVALID_HANDLE_VALUE && ::GetLastError() == ERROR_FILE_NOT_FOUND) {
        Handle = ::CreateFileW(Name.c_str(), GENERIC_READ | GENERIC_WRITE, ShareAll, nullptr, CREATE_NEW,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
        Created = Handle != INVALID_HANDLE_VALUE;
    }
    return Handle;
}

// True when Handle's file is the one Name stands for now.
bool IsNamed(HANDLE Handle, const std::string& Name)
{
    const THandleGuard Named(::CreateFileW(WideFromUtf8(Name).c_str(), 0, ShareAll, nullptr, OPEN_EXISTING,
                                           FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    BY_HANDLE_FILE_INFORMATION Held{};
    BY_HANDLE_FILE_INFORMATION Current{};
    return Named.Get() != INVALID_HANDLE_VALUE && ::GetFileInformationByHandle(Handle, &Held)
        && ::GetFileInformationByHandle(Named.Get(), &Current)
        && Held.dwVolumeSerialNumber == Current.dwVolumeSerialNumber && Held.nFileIndexHigh == Current.nFileIndexHigh
        && Held.nFileIndexLow == Current.nFileIndexLow;
}

// Waits until the lock byte of Handle's file is taken, up to Deadline.
bool LockByte(HANDLE Handle, std::chrono::steady_clock::time_point Deadline)
{
    return RetryUntil(Deadline, [Handle] {
        OVERLAPPED At{};
        At.OffsetHigh = LockOffsetHigh;
        if (::LockFileEx(Handle, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &At))
            return true;
        if (const DWORD Error = ::GetLastError(); Error != ERROR_LOCK_VIOLATION && Error != ERROR_IO_PENDING)
            Fail(Error, "lock");
        return false;
    });
}

// Renames Handle's file over Target in one step. Windows 10 replaces a file
// that is open, as POSIX does; elsewhere, Wine included, the file must be
// closed, and readers hold it open only for a moment.
void RenameOver(HANDLE Handle, const std::string& Target)
{
    // FileRenameInfoEx and its flags, which the headers show for newer
    // Windows versions only.
    constexpr auto RenameInfoEx = static_cast<FILE_INFO_BY_HANDLE_CLASS>(22);
    constexpr DWORD ReplaceIfExists = 0x1, PosixSemantics = 0x2;
    const std::wstring Name = WideFromUtf8(Target);
    const DWORD Length = ::GetFullPathNameW(Name.c_str(), 0, nullptr, nullptr);
    std::vector<wchar_t> Full(Length + 1);
    if (!Length || !::GetFullPathNameW(Name.c_str(), Length + 1, Full.data(), nullptr))
        Fail(::GetLastError(), "replace");
    const std::wstring_view Path(Full.data());
    std::vector<unsigned char> Buffer(sizeof(FILE_RENAME_INFO) + Path.size() * sizeof(wchar_t));
    auto* Rename = reinterpret_cast<FILE_RENAME_INFO*>(Buffer.data());
    Rename->FileNameLength = static_cast<DWORD>(Path.size() * sizeof(wchar_t));
    std::memcpy(Rename->FileName, Path.data(), Rename->FileNameLength);
    const auto Size = static_cast<DWORD>(Buffer.size());
    Rename->Flags = ReplaceIfExists | PosixSemantics;
    if (::SetFileInformationByHandle(Handle, RenameInfoEx, Rename, Size))
        return;
    Rename->Flags = 0;
    Rename->ReplaceIfExists = TRUE;
    const auto Deadline = std::chrono::steady_clock::now() + ReaderWait;
    while (!::SetFileInformationByHandle(Handle, FileRenameInfo, Rename, Size)) {
        const DWORD Error = ::GetLastError();
        if ((Error != ERROR_ACCESS_DENIED && Error != ERROR_SHARING_VIOLATION) || std::chrono::steady_clock::now() >= Deadline)
            Fail(Error, "replace");
        // A reader's moment is short: try again at once.
        std::this_thread::yield();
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
    if (!IsRegularFile(AsHandle(FHandle)))
        return false;
    if (FInPlace)
        return true;
    // The file the draft replaces: missing, or a regular file.
    const THandleGuard Target(::CreateFileW(WideFromUtf8(FFileName).c_str(), 0, ShareAll, nullptr, OPEN_EXISTING,
                                            FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    return Target.Get() == INVALID_HANDLE_VALUE ? ::GetLastError() == ERROR_FILE_NOT_FOUND : IsRegularFile(Target.Get());
}

bool TLockedFile::Open()
{
    FInPlace = false;
    HANDLE Handle = OpenDraft(FFileName, CREATE_NEW);
    FCreated = Handle != INVALID_HANDLE_VALUE;
    if (Handle == INVALID_HANDLE_VALUE && ::GetLastError() == ERROR_FILE_EXISTS)
        Handle = OpenDraft(FFileName, OPEN_EXISTING);
    if (Handle == INVALID_HANDLE_VALUE) {
        const DWORD Error = ::GetLastError();
        const bool DraftThere = ::GetFileAttributesW(WideFromUtf8(DraftNameFor(FFileName)).c_str()) != INVALID_FILE_ATTRIBUTES;
        // The draft went between the two opens, or is being deleted: the
        // next attempt finds the next one.
        if (Error == ERROR_FILE_NOT_FOUND || (Error == ERROR_ACCESS_DENIED && DraftThere))
            return false;
        if (Error != ERROR_ACCESS_DENIED)
            Fail(Error, "open");
        // The folder takes no new file.
        bool Created = false;
        Handle = OpenInPlace(FFileName, Created);
        if (Handle == INVALID_HANDLE_VALUE)
            Fail(::GetLastError(), "open");
        FInPlace = true;
        FCreated = Created;
    }
    FHandle = reinterpret_cast<TFileHandle>(Handle);
    return true;
}

bool TLockedFile::WaitForLock(TClock::time_point Deadline) const
{
    if (!LockByte(AsHandle(FHandle), Deadline))
        return false;
    // A draft that became the file meanwhile holds a lock on it now: the
    // next attempt opens the next draft.
    if (FInPlace || !HoldsCurrentFile())
        return true;
    // A program that locks the file itself is waited for as well; it
    // keeps the file open, so the lock is only looked at.
    const THandleGuard Target(::CreateFileW(WideFromUtf8(FFileName).c_str(), GENERIC_READ, ShareAll, nullptr,
                                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (Target.Get() == INVALID_HANDLE_VALUE)
        return true;
    if (!LockByte(Target.Get(), Deadline))
        return false;
    OVERLAPPED At{};
    At.OffsetHigh = LockOffsetHigh;
    ::UnlockFileEx(Target.Get(), 0, 1, 0, &At);
    return true;
}

bool TLockedFile::HoldsCurrentFile() const
{
    return IsNamed(AsHandle(FHandle), FInPlace ? FFileName : DraftNameFor(FFileName));
}

void TLockedFile::Close()
{
    if (FHandle == NoFile)
        return;
    if (std::exchange(FCreated, false)) {
        if (FInPlace) {
            ::DeleteFileW(WideFromUtf8(FFileName).c_str());
        } else {
            FILE_DISPOSITION_INFO Gone{TRUE};
            ::SetFileInformationByHandle(AsHandle(FHandle), FileDispositionInfo, &Gone, sizeof(Gone));
        }
    }
    // Closing the handle releases its lock.
    ::CloseHandle(AsHandle(std::exchange(FHandle, NoFile)));
}

std::string TLockedFile::ReadAll() const
{
    TFileBuffer Buffer;
    if (FInPlace) {
        const std::optional<std::string_view> Contents = ReadAllFrom(AsHandle(FHandle), Buffer);
        if (!Contents)
            Fail(::GetLastError(), "read");
        return std::string(*Contents);
    }
    const THandleGuard Target(::CreateFileW(WideFromUtf8(FFileName).c_str(), GENERIC_READ, ShareAll, nullptr,
                                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (Target.Get() == INVALID_HANDLE_VALUE && ::GetLastError() == ERROR_FILE_NOT_FOUND)
        return std::string();
    std::optional<std::string_view> Contents;
    if (Target.Get() == INVALID_HANDLE_VALUE || !(Contents = ReadAllFrom(Target.Get(), Buffer)))
        Fail(::GetLastError(), "read");
    return std::string(*Contents);
}

bool TLockedFile::WriteNewFile(std::string_view Contents)
{
    // The new file is the draft whose lock is held, and inherits the
    // folder's permissions as any new file there. On failure it goes as this
    // writer's: the file keeps its contents.
    FCreated = true;
    Overwrite(Contents);
    return true;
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

void TLockedFile::MoveOver()
{
    // On failure the draft is still this writer's, and goes when it is closed.
    RenameOver(AsHandle(FHandle), FFileName);
}

std::optional<std::string_view> TFileBuffer::Read(const std::string& FileName)
{
    const THandleGuard Handle(::CreateFileW(WideFromUtf8(FileName).c_str(), GENERIC_READ, ShareAll, nullptr,
                                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (Handle.Get() == INVALID_HANDLE_VALUE || !IsRegularFile(Handle.Get()))
        return std::nullopt;
    return ReadAllFrom(Handle.Get(), *this);
}
