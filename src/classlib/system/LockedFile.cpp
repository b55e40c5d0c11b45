#include "classlib/system/LockedFile.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <memory>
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

std::string ResolveLinks(const std::string& FileName)
{
    const std::unique_ptr<char, decltype(&std::free)> Resolved(::realpath(FileName.c_str(), nullptr), &std::free);
    return Resolved ? std::string(Resolved.get()) : FileName;
}

std::string FolderOf(const std::string& FileName)
{
    const size_t Slash = FileName.rfind('/');
    if (Slash == std::string::npos)
        return ".";
    return Slash == 0 ? "/" : FileName.substr(0, Slash);
}

// Writers hold the lock while they use it, so one fixed name is enough, and
// one left behind by a crash is taken over by the next writer.
std::string TemporaryNameFor(const std::string& FileName)
{
    const size_t Slash = FileName.rfind('/');
    const size_t NameStart = Slash == std::string::npos ? 0 : Slash + 1;
    return FileName.substr(0, NameStart) + "." + FileName.substr(NameStart) + ".tmp";
}

bool ReadAllFrom(int Handle, std::string& Contents)
{
    struct stat Info {};
    if (::fstat(Handle, &Info) != 0)
        return false;
    // Read straight into the text; one byte more than the size shows the end,
    // and a file that grows meanwhile makes room for more.
    Contents.resize(static_cast<size_t>(Info.st_size) + 1);
    size_t Length = 0;
    for (;;) {
        if (Length == Contents.size())
            Contents.resize(Contents.size() * 2);
        const ssize_t Count = ::pread(Handle, Contents.data() + Length, Contents.size() - Length, static_cast<off_t>(Length));
        if (Count < 0 && errno == EINTR)
            continue;
        if (Count <= 0) {
            Contents.resize(Length);
            return Count == 0;
        }
        Length += static_cast<size_t>(Count);
    }
}

void WriteAll(int Handle, std::string_view Contents)
{
    while (!Contents.empty()) {
        const ssize_t Count = ::write(Handle, Contents.data(), Contents.size());
        if (Count < 0 && errno != EINTR)
            Fail(errno, "write");
        if (Count > 0)
            Contents.remove_prefix(static_cast<size_t>(Count));
    }
}

// The new file gets the old one's permissions. Only a privileged writer can
// also give it the old one's owner; anyone else ends up owning it, as with
// any editor, which is no reason to fail.
void CopyOwnership(int From, int To)
{
    struct stat Old {};
    struct stat New {};
    if (::fstat(From, &Old) != 0 || ::fstat(To, &New) != 0)
        Fail(errno, "stat");
    if (Old.st_uid != New.st_uid || Old.st_gid != New.st_gid) {
        [[maybe_unused]] const int Ignored = ::fchown(To, Old.st_uid, Old.st_gid);
    }
    if (::fchmod(To, Old.st_mode & 07777) != 0)
        Fail(errno, "chmod");
}

}

TLockedFile::TLockedFile(const std::string& FileName) : FFileName(ResolveLinks(FileName))
{
    Lock();
}

TLockedFile::~TLockedFile()
{
    if (FCreated)
        ::unlink(FFileName.c_str());
    ::close(FHandle);
}

void TLockedFile::Lock()
{
    for (;;) {
        bool Created = false;
        int Handle = ::open(FFileName.c_str(), O_RDWR | O_CLOEXEC);
        if (Handle < 0 && errno == ENOENT) {
            Handle = ::open(FFileName.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            Created = Handle >= 0;
            if (Handle < 0 && errno == EEXIST)
                continue;
        }
        if (Handle < 0)
            Fail(errno, "open");
        TDescriptor Guard(Handle);
        while (::flock(Handle, LOCK_EX) != 0) {
            if (errno == EINTR)
                continue;
            const int Error = errno;
            if (Created)
                ::unlink(FFileName.c_str());
            Fail(Error, "lock");
        }
        FHandle = Guard.Release();
        FCreated = Created;
        if (HoldsCurrentFile())
            return;
        // Another writer renamed its new file over the one locked here.
        ::close(std::exchange(FHandle, -1));
    }
}

bool TLockedFile::HoldsCurrentFile() const
{
    struct stat Held {};
    struct stat Named {};
    return ::fstat(FHandle, &Held) == 0 && ::stat(FFileName.c_str(), &Named) == 0 && Held.st_dev == Named.st_dev
        && Held.st_ino == Named.st_ino;
}

std::string TLockedFile::ReadAll() const
{
    std::string Contents;
    if (!ReadAllFrom(FHandle, Contents))
        Fail(errno, "read");
    return Contents;
}

void TLockedFile::Replace(std::string_view Contents)
{
    const std::string Temporary = TemporaryNameFor(FFileName);
    WriteTemporary(Temporary, Contents);
    if (::rename(Temporary.c_str(), FFileName.c_str()) != 0) {
        const int Error = errno;
        ::unlink(Temporary.c_str());
        Fail(Error, "rename");
    }
    FCreated = false;
    SyncFolder();
}

void TLockedFile::WriteTemporary(const std::string& Temporary, std::string_view Contents) const
{
    ::unlink(Temporary.c_str());
    TDescriptor Out(::open(Temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (Out.Get() < 0)
        Fail(errno, "create");
    try {
        WriteAll(Out.Get(), Contents);
        CopyOwnership(FHandle, Out.Get());
        if (::fsync(Out.Get()) != 0)
            Fail(errno, "fsync");
        if (::close(Out.Release()) != 0)
            Fail(errno, "close");
    } catch (...) {
        ::unlink(Temporary.c_str());
        throw;
    }
}

void TLockedFile::SyncFolder() const
{
    // The new contents are in place either way; a folder that cannot be
    // flushed leaves only the durability of the rename to the file system.
    const TDescriptor Folder(::open(FolderOf(FFileName).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (Folder.Get() >= 0)
        ::fsync(Folder.Get());
}

std::optional<std::string> ReadFileBytes(const std::string& FileName)
{
    const TDescriptor Handle(::open(FileName.c_str(), O_RDONLY | O_CLOEXEC));
    std::string Contents;
    if (Handle.Get() < 0 || !ReadAllFrom(Handle.Get(), Contents))
        return std::nullopt;
    return Contents;
}
