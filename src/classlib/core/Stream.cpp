/*
 * Builds positioning, exact-length transfers and copying on the Read, Write and Seek that a
 * concrete stream supplies, and implements those for a vector of bytes. In memory the position may
 * lie past the end: reading there gives nothing, and writing there extends the data.
 */
#include "classlib/core/Stream.h"

#include "classlib/core/Exceptions.h"

#include <algorithm>
#include <cstring>

int64_t TStream::Position()
{
    return Seek(0, TSeekOrigin::soCurrent);
}

void TStream::SetPosition(int64_t Value)
{
    Seek(Value, TSeekOrigin::soBeginning);
}

int64_t TStream::Size()
{
    const int64_t Here = Position();
    // The length is learned by seeking, so the position moves to the end and is then put back.
    const int64_t End = Seek(0, TSeekOrigin::soEnd);
    SetPosition(Here);
    return End;
}

void TStream::ReadBuffer(void* Buffer, int64_t Count)
{
    if (Count != 0 && Read(Buffer, Count) != Count)
        throw EStreamError("Stream read error");
}

void TStream::WriteBuffer(const void* Buffer, int64_t Count)
{
    if (Count != 0 && Write(Buffer, Count) != Count)
        throw EStreamError("Stream write error");
}

int64_t TStream::CopyFrom(TStream& Source, int64_t Count)
{
    if (Count == 0) {
        // Size restores this position, so the copy starts at 0.
        Source.SetPosition(0);
        Count = Source.Size();
    }
    constexpr int64_t ChunkSize = 64 * 1024;
    std::vector<uint8_t> Chunk(static_cast<size_t>(std::min(Count, ChunkSize)));
    for (int64_t Left = Count; Left > 0;) {
        // 150000 bytes go as 65536, 65536 and 18928; if a chunk fails, the earlier ones stay
        // written.
        const int64_t N = std::min(Left, ChunkSize);
        Source.ReadBuffer(Chunk.data(), N);
        WriteBuffer(Chunk.data(), N);
        Left -= N;
    }
    return Count;
}

int64_t TMemoryStream::Read(void* Buffer, int64_t Count)
{
    const int64_t Available = std::max<int64_t>(0, static_cast<int64_t>(FData.size()) - FPosition);
    const int64_t N = std::clamp<int64_t>(Count, 0, Available);
    if (N > 0)
        std::memcpy(Buffer, FData.data() + FPosition, static_cast<size_t>(N));
    FPosition += N;
    return N;
}

int64_t TMemoryStream::Write(const void* Buffer, int64_t Count)
{
    if (Count <= 0)
        return 0;
    const int64_t End = FPosition + Count;
    // With 10 bytes held and the position at 15, writing 5 grows the data to 20, and bytes 10 to
    // 14 become zero.
    if (End > static_cast<int64_t>(FData.size()))
        FData.resize(static_cast<size_t>(End));
    std::memcpy(FData.data() + FPosition, Buffer, static_cast<size_t>(Count));
    FPosition = End;
    return Count;
}

int64_t TMemoryStream::Seek(int64_t Offset, TSeekOrigin Origin)
{
    int64_t Base = 0;
    if (Origin == TSeekOrigin::soCurrent)
        Base = FPosition;
    else if (Origin == TSeekOrigin::soEnd)
        Base = static_cast<int64_t>(FData.size());
    // Limited below at 0 but not above.
    FPosition = std::max<int64_t>(0, Base + Offset);
    return FPosition;
}

void TMemoryStream::SetSize(int64_t NewSize)
{
    FData.resize(static_cast<size_t>(std::max<int64_t>(0, NewSize)));
    // Shrinking pulls a position past the new end back to it.
    FPosition = std::min(FPosition, static_cast<int64_t>(FData.size()));
}

void TMemoryStream::Clear()
{
    FData.clear();
    FPosition = 0;
}
