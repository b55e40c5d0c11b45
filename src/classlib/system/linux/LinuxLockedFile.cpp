#include "classlib/system/LockedFile.h"
#include "classlib/system/RetryUntil.h"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace {

[[noreturn]] void Fail(int Error, const char* Step)
{
    throw std::system_error(Error, std::generic_category(), Step);
}

// Closes a descriptor on every path unless it is released.
class TDescriptor {
public:
    explicit TDescriptor(int Handle) : FHandle(Handle) {}
    ~TDescriptor()
    {
        if (FHandle >= 0)
            ::close(FHandle);
    }
    TDescriptor(const TDescriptor&) = delete;
    TDescriptor& operator=(const TDescriptor&) = delete;

    int Get() const { return FHandle; }
    int Release() { return std::exchange(FHandle, -1); }

private:
    int FHandle;
};

std::string FolderOf(const std::string& FileName)
{
    const size_t Slash = FileName.rfind('/');
    if (Slash == std::string::npos)
        return ".";
    return Slash == 0 ? "/" : FileName.substr(0, Slash);
}

// Where FileName leads through symbolic links, whether the file at the end
// exists or not. Folders on the way are left to the kernel.
std::string FollowLinks(std::string FileName)
{
    // As many links as the kernel follows in one path.
    constexpr int MaxLinks = 40;
    for (int Links = 0; Links < MaxLinks; ++Links) {
        std::error_code NotALink;
        const std::filesystem::path Target = std::filesystem::read_symlink(FileName, NotALink);
        if (NotALink)
            return FileName;
        FileName = Target.is_absolute() ? Target.string() : FolderOf(FileName) + "/" + Target.string();
    }
    Fail(ELOOP, "follow link");
}

int AsDescriptor(std::intptr_t Handle)
{
    return static_cast<int>(Handle);
}

bool IsRegularFile(int Handle)
{
    struct stat Info {};
    return ::fstat(Handle, &Info) == 0 && S_ISREG(Info.st_mode);
}

// The contents, read straight into the buffer; one byte more than the size
// shows the end, and a file that grows meanwhile makes room for more.
std::optional<std::string_view> ReadAllFrom(int Handle, TFileBuffer& Buffer)
{
    struct stat Info {};
    if (::fstat(Handle, &Info) != 0)
        return std::nullopt;
    char* Data = Buffer.Room(static_cast<size_t>(Info.st_size) + 1);
    size_t Length = 0;
    for (;;) {
        if (Length == Buffer.Capacity())
            Data = Buffer.Room(Length + 1);
        const ssize_t Count = ::pread(Handle, Data + Length, Buffer.Capacity() - Length, static_cast<off_t>(Length));
        if (Count < 0 && errno == EINTR)
            continue;
        if (Count < 0)
            return std::nullopt;
        if (Count == 0)
            return std::string_view(Data, Length);
        Length += static_cast<size_t>(Count);
    }
}

void WriteAll(int Handle, std::string_view Contents)
{
    for (off_t At = 0; !Contents.empty();) {
        const ssize_t Count = ::pwrite(Handle, Contents.data(), Contents.size(), At);
        if (Count < 0 && errno != EINTR)
            Fail(errno, "write");
        if (Count > 0) {
            Contents.remove_prefix(static_cast<size_t>(Count));
            At += Count;
        }
    }
}

// The one name beside FileName that its new contents are written to.
std::string TemporaryNameFor(const std::string& FileName)
{
    const size_t Slash = FileName.rfind('/');
    const size_t NameStart = Slash == std::string::npos ? 0 : Slash + 1;
    return FileName.substr(0, NameStart) + "." + FileName.substr(NameStart) + ".tmp";
}

// Errors of creating a file that say the folder takes no new files.
bool FolderRefusesFiles(int Error)
{
    return Error == EACCES || Error == EPERM || Error == EROFS;
}

// The new file gets the old one's permissions. Only a privileged writer can
// also give it the old one's owner; anyone else ends up owning it, as with
// any editor, which is no reason to fail. The group is another matter: a
// member of the old file's group may pass it on, and must, or a file shared
// by a group stops being writable for it.
void CopyOwnership(int From, int To)
{
    struct stat Old {};
    struct stat New {};
    if (::fstat(From, &Old) != 0 || ::fstat(To, &New) != 0)
        Fail(errno, "stat");
    if ((Old.st_uid != New.st_uid || Old.st_gid != New.st_gid) && ::fchown(To, Old.st_uid, Old.st_gid) != 0
        && Old.st_gid != New.st_gid) {
        [[maybe_unused]] const int Ignored = ::fchown(To, static_cast<uid_t>(-1), Old.st_gid);
    }
    if (::fchmod(To, Old.st_mode & 07777) != 0)
        Fail(errno, "chmod");
}

// Writes Contents to the new file Handle, gives it the permissions, owner and
// group of the old file Old, and closes it, on disk; closed also on failure.
void FillNewFile(int Handle, int Old, std::string_view Contents)
{
    TDescriptor Out(Handle);
    WriteAll(Out.Get(), Contents);
    CopyOwnership(Old, Out.Get());
    if (::fsync(Out.Get()) != 0)
        Fail(errno, "fsync");
    if (::close(Out.Release()) != 0)
        Fail(errno, "close");
}

}

std::string TLockedFile::FileToLock(const std::string& FileName)
{
    return FollowLinks(FileName);
}

bool TLockedFile::HoldsRegularFile() const
{
    return IsRegularFile(AsDescriptor(FHandle));
}

bool TLockedFile::Open()
{
    // Without blocking: opening a FIFO would wait for a writer at the other end.
    constexpr int Flags = O_RDWR | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    FHandle = ::open(FFileName.c_str(), Flags);
    if (FHandle < 0 && errno == ENOENT) {
        FHandle = ::open(FFileName.c_str(), Flags | O_CREAT | O_EXCL, 0666);
        FCreated = FHandle >= 0;
        if (FHandle < 0 && errno == EEXIST)
            return false;
    }
    if (FHandle < 0)
        Fail(errno, "open");
    return true;
}

bool TLockedFile::WaitForLock(TClock::time_point Deadline) const
{
    return RetryUntil(Deadline, [this] {
        int Result;
        do
            Result = ::flock(AsDescriptor(FHandle), LOCK_EX | LOCK_NB);
        while (Result != 0 && errno == EINTR);
        if (Result != 0 && errno != EWOULDBLOCK)
            Fail(errno, "lock");
        return Result == 0;
    });
}

bool TLockedFile::HoldsCurrentFile() const
{
    struct stat Held {};
    struct stat Named {};
    return ::fstat(AsDescriptor(FHandle), &Held) == 0 && ::stat(FFileName.c_str(), &Named) == 0 && Held.st_dev == Named.st_dev
        && Held.st_ino == Named.st_ino;
}

void TLockedFile::Close()
{
    if (FHandle < 0)
        return;
    if (std::exchange(FCreated, false))
        ::unlink(FFileName.c_str());
    ::close(AsDescriptor(std::exchange(FHandle, NoFile)));
}

std::string TLockedFile::ReadAll() const
{
    TFileBuffer Buffer;
    const std::optional<std::string_view> Contents = ReadAllFrom(AsDescriptor(FHandle), Buffer);
    if (!Contents)
        Fail(errno, "read");
    return std::string(*Contents);
}

bool TLockedFile::WriteNewFile(std::string_view Contents)
{
    // Writers hold the lock while they use it, so one fixed name is enough,
    // and one left behind by a crash is taken over by the next writer.
    const std::string Temporary = TemporaryNameFor(FFileName);
    ::unlink(Temporary.c_str());
    const int Handle = ::open(Temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (Handle < 0 && FolderRefusesFiles(errno))
        return false;
    if (Handle < 0)
        Fail(errno, "create");
    try {
        FillNewFile(Handle, AsDescriptor(FHandle), Contents);
    } catch (...) {
        ::unlink(Temporary.c_str());
        throw;
    }
    return true;
}

void TLockedFile::Overwrite(std::string_view Contents) const
{
    const int Handle = AsDescriptor(FHandle);
    WriteAll(Handle, Contents);
    if (::ftruncate(Handle, static_cast<off_t>(Contents.size())) != 0)
        Fail(errno, "truncate");
    if (::fsync(Handle) != 0)
        Fail(errno, "fsync");
}

void TLockedFile::MoveOver()
{
    const std::string Temporary = TemporaryNameFor(FFileName);
    if (::rename(Temporary.c_str(), FFileName.c_str()) != 0) {
        const int Error = errno;
        ::unlink(Temporary.c_str());
        Fail(Error, "rename");
    }
    // The new contents are in place either way; a folder that cannot be
    // flushed leaves only the durability of the rename to the file system.
    const TDescriptor Folder(::open(FolderOf(FFileName).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (Folder.Get() >= 0)
        ::fsync(Folder.Get());
}

std::optional<std::string_view> TFileBuffer::Read(const std::string& FileName)
{
    const TDescriptor Handle(::open(FileName.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (Handle.Get() < 0 || !IsRegularFile(Handle.Get()))
        return std::nullopt;
    return ReadAllFrom(Handle.Get(), *this);
}
