#include "classlib/system/LockedFile.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <system_error>

// The steps common to every platform; linux/LinuxLockedFile.cpp and
// windows/WindowsLockedFile.cpp hold the calls to each one's files and locks.

namespace {

constexpr std::align_val_t PageAlignment{4096};

}

TLockedFile::TLockedFile(const std::string& FileName, std::chrono::milliseconds LockWait)
    : FFileName(FileToLock(FileName))
{
    const TClock::time_point Deadline = TClock::now() + LockWait;
    // Each new attempt follows a change made by another writer; the wait
    // bounds them as it bounds the wait for the lock.
    while (!TryLock(Deadline))
        if (TClock::now() >= Deadline)
            throw EFileRefused("other programs keep changing it");
}

TLockedFile::~TLockedFile()
{
    Close();
}

bool TLockedFile::TryLock(TClock::time_point Deadline)
{
    if (!Open())
        return false;
    try {
        if (!HoldsRegularFile())
            throw EFileRefused("it is not a regular file");
        if (!WaitForLock(Deadline))
            throw EFileRefused("another program holds its lock");
    } catch (...) {
        Close();
        throw;
    }
    if (HoldsCurrentFile())
        return true;
    // Another writer renamed its new file over the one locked here, which
    // is then no longer this writer's to remove.
    FCreated = false;
    Close();
    return false;
}

void TLockedFile::Replace(std::string_view Contents)
{
    if (!FInPlace && WriteNewFile(Contents))
        MoveOver();
    else
        WriteInPlace(Contents);
    FCreated = false;
}

void TLockedFile::WriteInPlace(std::string_view Contents) const
{
    const std::string Old = ReadAll();
    try {
        Overwrite(Contents);
    } catch (const std::system_error&) {
        // The error that stopped the write is the one to report, whether or
        // not the old contents fit back.
        try {
            Overwrite(Old);
        } catch (const std::system_error&) {
        }
        throw;
    }
}

void TFileBuffer::TRelease::operator()(char* Data) const
{
    ::operator delete[](Data, PageAlignment);
}

char* TFileBuffer::Room(size_t Size)
{
    if (Size <= FCapacity)
        return FData.get();
    // Doubling, so that a file that keeps growing while it is read costs few moves.
    const size_t Capacity = std::max(Size, FCapacity * 2);
    std::unique_ptr<char, TRelease> Data(static_cast<char*>(::operator new[](Capacity, PageAlignment)));
    if (FCapacity > 0)
        std::memcpy(Data.get(), FData.get(), FCapacity);
    FData = std::move(Data);
    FCapacity = Capacity;
    return FData.get();
}

std::optional<std::string> ReadFileBytes(const std::string& FileName)
{
    TFileBuffer Buffer;
    const std::optional<std::string_view> Contents = Buffer.Read(FileName);
    if (!Contents)
        return std::nullopt;
    return std::string(*Contents);
}
