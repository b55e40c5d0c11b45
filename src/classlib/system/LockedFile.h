#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

// A file that TLockedFile will not handle: one that is not a regular file, or
// one whose lock another process holds for longer than the wait. The message
// says why, without the file's name.
class EFileRefused : public std::runtime_error {
    using std::runtime_error::runtime_error;
};

// One read-modify-write of a file, serialised between processes and replacing
// the contents atomically, so that neither a crash nor a full disk ever leaves
// a half-written file and two writers never lose each other's changes.
//
// The lock is taken on the file itself (flock): no lock file can stay
// behind. On Windows it is taken on the new contents' file beside it, which
// is renamed over the old one (see windows/WindowsLockedFile.cpp). Since a
// replacement renames a new file over the old one, a lock won on the old one
// is worthless; the lock is therefore taken again until it is held on the
// file the name stands for. A missing file is created empty to be locked,
// and removed again unless it was replaced.
//
// Anyone who may read the file may hold its lock, so the wait for it is
// bounded. Only regular files are handled: a FIFO or a device is opened
// without blocking and refused before anything is read or written.
//
// Failures raise std::system_error or EFileRefused.
class TLockedFile {
public:
    static constexpr std::chrono::milliseconds DefaultLockWait{10000};

    // Waits up to LockWait for the lock. Symbolic links are followed, also to
    // a target that does not exist yet, so that a replacement lands on the
    // link's target and the link stays.
    explicit TLockedFile(const std::string& FileName, std::chrono::milliseconds LockWait = DefaultLockWait);
    ~TLockedFile();

    TLockedFile(const TLockedFile&) = delete;
    TLockedFile& operator=(const TLockedFile&) = delete;

    std::string ReadAll() const;

    // Writes Contents to a temporary file beside the old one, flushes it to
    // disk, gives it the old file's permissions, owner and group as far as
    // the user may, and renames it over the old one, then flushes the folder.
    // On failure the old file is untouched and the temporary file is gone.
    //
    // A folder that takes no new file may still hold a file the user may
    // write (one placed by an administrator): that file is then rewritten in
    // place and flushed. A crash in the middle of that can leave it torn, so
    // it is done only then; a write that fails puts the old contents back as
    // far as the disk lets.
    void Replace(std::string_view Contents);

private:
    using TClock = std::chrono::steady_clock;
    // A descriptor, or a HANDLE on Windows, where -1 is no file either way.
    using TFileHandle = std::intptr_t;
    static constexpr TFileHandle NoFile = -1;

    // The steps every platform shares (LockedFile.cpp).
    // True when the lock is held on the file the name stands for; false when
    // another writer changed the file meanwhile and the attempt must be made
    // again.
    bool TryLock(TClock::time_point Deadline);
    void WriteInPlace(std::string_view Contents) const;

    // Each platform's primitives (linux/, windows/).
    // The file that FileName stands for: where its symbolic links lead.
    static std::string FileToLock(const std::string& FileName);
    bool Open();
    bool HoldsRegularFile() const;
    bool WaitForLock(TClock::time_point Deadline) const;
    bool HoldsCurrentFile() const;
    void Close();
    // Writes Contents to the new file beside the old one that is to take its
    // name, with the old file's permissions, owner and group as far as the
    // user may, on disk when it returns. False, with nothing written, when
    // the folder takes no new file; on failure the new file is gone.
    bool WriteNewFile(std::string_view Contents);
    // Makes the locked file hold Contents and nothing else, on disk.
    void Overwrite(std::string_view Contents) const;
    // Puts the new file in the old one's place in one step, durably; on
    // failure the old file keeps its name and the new one is gone.
    void MoveOver();

    std::string FFileName;
    TFileHandle FHandle = NoFile;
    // The file itself is locked and rewritten in place, as its folder takes
    // no new file: a platform that locks another file than the one it
    // replaces finds that out on opening.
    bool FInPlace = false;
    bool FCreated = false;
};

// The whole contents of a regular file, or nothing when it cannot be read or
// is no regular file.
std::optional<std::string> ReadFileBytes(const std::string& FileName);

// Memory that whole files are read into, kept from one read to the next:
// once it has grown to a file's size, reading the file again neither
// allocates nor zero-fills nor faults in memory. It starts on a page
// boundary, as the kernel copies a file several times more slowly into
// memory that starts a few bytes past one.
class TFileBuffer {
public:
    TFileBuffer() = default;
    TFileBuffer(const TFileBuffer&) = delete;
    TFileBuffer& operator=(const TFileBuffer&) = delete;

    // The whole contents of a regular file, valid until the next read; nothing
    // when it cannot be read or is no regular file.
    std::optional<std::string_view> Read(const std::string& FileName);

    // Memory for at least Size bytes, the bytes held so far kept; for the
    // platform's reads.
    char* Room(size_t Size);
    size_t Capacity() const { return FCapacity; }

private:
    struct TRelease {
        void operator()(char* Data) const;
    };

    std::unique_ptr<char, TRelease> FData;
    size_t FCapacity = 0;
};
