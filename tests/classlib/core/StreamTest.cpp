/*
 * Checks a memory stream's position as it is written, read and copied from. Reads and writes share
 * one position, so the tests set it explicitly before each step that depends on it.
 */
#include "classlib/core/Exceptions.h"
#include "classlib/core/Stream.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Contents(TMemoryStream& S)
{
    return std::string(S.Bytes().begin(), S.Bytes().end());
}

}

TEST(MemoryStream, WritesOverwriteAndExtendFromThePosition)
{
    TMemoryStream S;
    S.WriteBuffer("abcdef", 6);
    S.SetPosition(4);
    S.WriteBuffer("XYZ", 3);
    // Writing three bytes at 4 replaces "ef" and adds one, giving size 7.
    EXPECT_EQ(Contents(S), "abcdXYZ");
    EXPECT_EQ(S.Position(), 7);
    EXPECT_EQ(S.Size(), 7);
    // Read again to show that asking for the size did not move the position.
    EXPECT_EQ(S.Position(), 7);
}

TEST(MemoryStream, ReadStopsAtTheEndAndReadBufferRaises)
{
    TMemoryStream S;
    S.WriteBuffer("abc", 3);
    S.SetPosition(1);
    char Buffer[8] = {};
    EXPECT_EQ(S.Read(Buffer, 8), 2);
    // The buffer starts zeroed, which ends the string after the two bytes read.
    EXPECT_EQ(std::string(Buffer), "bc");
    S.SetPosition(2);
    EXPECT_THROW(S.ReadBuffer(Buffer, 2), EStreamError);
}

TEST(MemoryStream, CopyFromWithZeroCountCopiesTheWholeSourceFromItsStart)
{
    TMemoryStream Source;
    Source.WriteBuffer("hello", 5);
    Source.SetPosition(3);
    TMemoryStream Dest;
    Dest.WriteBuffer(">", 1);
    EXPECT_EQ(Dest.CopyFrom(Source, 0), 5);
    EXPECT_EQ(Contents(Dest), ">hello");
    EXPECT_EQ(Source.Position(), 5);

    Source.SetPosition(1);
    TMemoryStream Part;
    Part.CopyFrom(Source, 3);
    EXPECT_EQ(Contents(Part), "ell");
    // The last copy left the source at 4 of 5, so three more bytes cannot be had.
    EXPECT_THROW(Part.CopyFrom(Source, 3), EStreamError);
}

