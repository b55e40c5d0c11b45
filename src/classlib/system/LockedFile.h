#pragma once

#include <optional>
#include <string>
#include <string_view>

// One read-modify-write of a file, serialised between processes and replacing
// the contents atomically, so that neither a crash nor a full disk ever leaves
// a half-written file and two writers never lose each other's changes.
//
// The advisory lock (flock) is taken on the file itself: no lock file can stay
// behind. Since a replacement renames a new file over the old one, a lock won
// on the old one is worthless; the lock is therefore taken again until it is
// held on the file the name stands for. A missing file is created empty to be
// locked, and removed again unless it was replaced.
//
// Failures raise std::system_error.
class TLockedFile {
public:
    // Waits for the lock. Symbolic links are followed, so that a replacement
    // lands on the link's target and the link stays.
    explicit TLockedFile(const std::string& FileName);
    ~TLockedFile();

    TLockedFile(const TLockedFile&) = delete;
    TLockedFile& operator=(const TLockedFile&) = delete;

    std::string ReadAll() const;

    // Writes Contents to a temporary file beside the old one, flushes it to
    // disk, gives it the old file's permissions and renames it over the old
    // one, then flushes the folder. On failure the old file is untouched and
    // the temporary file is gone.
    void Replace(std::string_view Contents);

private:
    void Lock();
    bool HoldsCurrentFile() const;
    void WriteTemporary(const std::string& Temporary, std::string_view Contents) const;
    void SyncFolder() const;

    std::string FFileName;
    int FHandle = -1;
    bool FCreated = false;
};

// The whole contents of a file, or nothing when it cannot be read.
std::optional<std::string> ReadFileBytes(const std::string& FileName);
