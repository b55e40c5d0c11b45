/*
 * Checks the bitmap's size, pixel storage, formats, transparency, change notices, copying and file
 * loading and saving. Pixels are written through ScanLine or the bitmap's canvas and read back
 * with Pixel, which drops the top byte, or raw through ScanLine when that byte matters. Canvas
 * colours hold red in the lowest byte while stored pixels hold it in the third, so the same colour
 * appears with its bytes reversed in the two forms. File tests work in a TempDir that goes away
 * with its contents.
 */
#include "PixelProbe.h"

#include "classlib/graphics/Bitmap.h"
#include "classlib/graphics/Canvas.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// A scratch folder removed with the test.
class TempDir {
public:
    // The process id keeps test processes running at the same time apart. Two of these alive in
    // one process would share the folder, and the first to go would remove it for both.
    TempDir() : FPath(std::filesystem::temp_directory_path() / ("trayvo-bitmap-" + std::to_string(getpid())))
    {
        std::filesystem::create_directories(FPath);
    }
    ~TempDir() { std::filesystem::remove_all(FPath); }
    // Builds the path only; nothing is created on disk.
    std::string File(const std::string& Name) const { return (FPath / Name).string(); }

private:
    std::filesystem::path FPath;
};

// Binary mode keeps the bytes unchanged, and the stream closes on return, so the file is complete
// before a test loads it.
void WriteBytes(const std::string& FileName, const std::vector<unsigned char>& Bytes)
{
    std::ofstream Out(FileName, std::ios::binary);
    Out.write(reinterpret_cast<const char*>(Bytes.data()), static_cast<std::streamsize>(Bytes.size()));
}

// Writes straight into the rows, so it overwrites the top byte as well. An empty bitmap skips the
// loops.
void Fill(TBitmap& Bitmap, uint32_t Pixel)
{
    for (int Y = 0; Y < Bitmap.Height(); ++Y) {
        for (int X = 0; X < Bitmap.Width(); ++X)
            Bitmap.ScanLine(Y)[X] = Pixel;
    }
}

TEST(BitmapTest, NewBitmapIsEmptyAndSizeKeepsPixelsAndAddsWhite)
{
    TBitmap Bitmap;
    EXPECT_TRUE(Bitmap.Empty());
    EXPECT_EQ(Bitmap.HandleType(), bmDIB);
    EXPECT_EQ(Bitmap.PixelFormat(), pf32bit);
    Bitmap.SetSize(3, 2);
    EXPECT_FALSE(Bitmap.Empty());
    // The last pixel of the last row is a telling one: it sits at index 5 with width 3 but at
    // index 6 with width 4, so growing must move rows and not just extend the memory.
    Bitmap.ScanLine(1)[2] = 0x00123456;
    Bitmap.SetSize(4, 3);
    EXPECT_EQ(Bitmap.Pixel(2, 1), 0x00123456u);
    EXPECT_EQ(Bitmap.Pixel(3, 1), 0x00FFFFFFu);
    EXPECT_EQ(Bitmap.Pixel(0, 2), 0x00FFFFFFu);
    // One zero dimension is enough to make the bitmap empty.
    Bitmap.SetWidth(0);
    EXPECT_TRUE(Bitmap.Empty());
    // Negative sizes count as zero.
    Bitmap.SetSize(-5, -5);
    EXPECT_EQ(Bitmap.Width(), 0);
    EXPECT_EQ(Bitmap.Height(), 0);
}

// Sizing for overwrite keeps no pixel and fills none: the caller writes
// them all, and the rows have the new width.
TEST(BitmapTest, SizingForOverwriteGivesTheSizeAndOneNotice)
{
    TBitmap Bitmap;
    Bitmap.SetSize(2, 2);
    int Notices = 0;
    // Attached after the first SetSize, so that call is not counted.
    Bitmap.OnChange = [&](TObject*) { ++Notices; };
    Bitmap.SetSizeForOverwrite(3, -1);
    EXPECT_EQ(Bitmap.Width(), 3);
    EXPECT_EQ(Bitmap.Height(), 0);
    Bitmap.SetSizeForOverwrite(3, 2);
    for (int Y = 0; Y < 2; ++Y)
        for (int X = 0; X < 3; ++X)
            Bitmap.ScanLine(Y)[X] = static_cast<uint32_t>(Y * 3 + X);
    // Subtracting row pointers gives a distance in pixels: rows lie directly one after another,
    // without padding.
    EXPECT_EQ(Bitmap.ScanLine(1) - Bitmap.ScanLine(0), 3);
    EXPECT_EQ(Bitmap.ScanLine(1)[2], 5u);
    // One notice for each SetSizeForOverwrite call; the writes through ScanLine send none.
    EXPECT_EQ(Notices, 2);
    Bitmap.SetSize(4, 2);
    EXPECT_EQ(Bitmap.ScanLine(1)[2], 5u) << "a later SetSize keeps what was written";
    EXPECT_EQ(Bitmap.ScanLine(1)[3], 0x00FFFFFFu) << "and fills what it adds";
}

TEST(BitmapTest, RowsAreTopDownWithRedInTheThirdByte)
{
    TBitmap Bitmap;
    Bitmap.SetSize(2, 2);
    // clRed has red in its low byte, and the canvas turns it into the stored form 0x00FF0000.
    Bitmap.Canvas()->SetPixels(1, 0, clRed);
    Bitmap.Canvas()->SetPixels(0, 1, clBlue);
    EXPECT_EQ(Bitmap.ScanLine(0)[1], 0x00FF0000u);
    EXPECT_EQ(Bitmap.ScanLine(1)[0], 0x000000FFu);
    EXPECT_EQ(Bitmap.ScanLine(1) - Bitmap.ScanLine(0), 2);
}

TEST(BitmapTest, ScanLineOutsideTheImageRaises)
{
    TBitmap Bitmap;
    Bitmap.SetSize(2, 2);
    EXPECT_THROW(Bitmap.ScanLine(-1), EInvalidGraphic);
    EXPECT_THROW(Bitmap.ScanLine(2), EInvalidGraphic);
    // Column 2 is one past the last, and a bad column raises just as a bad row does.
    EXPECT_THROW(Bitmap.Pixel(2, 0), EInvalidGraphic);
}

TEST(BitmapTest, PixelReadsTheLowBytesOnly)
{
    TBitmap Bitmap;
    Bitmap.SetSize(1, 1);
    // The 0xAB in the top byte must show up in neither reading. Pixel gives 0x00102030, and the
    // canvas gives the same colour with red and blue swapped, 0x00302010.
    Bitmap.ScanLine(0)[0] = 0xAB102030;
    EXPECT_EQ(Bitmap.Pixel(0, 0), 0x00102030u);
    EXPECT_EQ(Bitmap.Canvas()->Pixels(0, 0), 0x00302010u);
}

TEST(BitmapTest, EveryChangeIsNoticed)
{
    TBitmap Bitmap;
    int Notices = 0;
    Bitmap.OnChange = [&](TObject* Sender) {
        EXPECT_EQ(Sender, &Bitmap);
        ++Notices;
    };
    Bitmap.SetSize(4, 4);
    Bitmap.SetSize(4, 4);
    Bitmap.Canvas()->FillRect({0, 0, 2, 2});
    Bitmap.Canvas()->SetPixels(3, 3, clRed);
    Bitmap.SetHandleType(bmDDB);
    Bitmap.SetHandleType(bmDDB);
    Bitmap.SetTransparent(true);
    Bitmap.SetTransparentColor(clOlive);
    Bitmap.SetMonochrome(true);
    Bitmap.Changed();
    // Ten calls but eight notices: repeating the same size and the same handle type changes
    // nothing.
    EXPECT_EQ(Notices, 8);
}

TEST(BitmapTest, MonochromeMakesWhiteOneAndEverythingElseZero)
{
    TBitmap Bitmap;
    Bitmap.SetSize(4, 1);
    // The third value is one step short of white in red and must become black. The fourth differs
    // from white only in the top byte, which does not count, so it stays white.
    const uint32_t Row[] = {0x00FFFFFF, 0x00000000, 0x00FEFFFF, 0xFFFFFFFF};
    std::copy(std::begin(Row), std::end(Row), Bitmap.ScanLine(0));
    Bitmap.SetMonochrome(true);
    EXPECT_TRUE(Bitmap.Monochrome());
    EXPECT_EQ(Bitmap.PixelFormat(), pf1bit);
    EXPECT_EQ(Bitmap.Pixel(0, 0), 0x00FFFFFFu);
    EXPECT_EQ(Bitmap.Pixel(1, 0), 0u);
    EXPECT_EQ(Bitmap.Pixel(2, 0), 0u);
    EXPECT_EQ(Bitmap.Pixel(3, 0), 0x00FFFFFFu);
    Bitmap.SetHandleType(bmDDB);
    // Monochrome survives a change of handle type.
    EXPECT_TRUE(Bitmap.Monochrome());
}

TEST(BitmapTest, PixelFormatAndHandleTypeMoveTogether)
{
    TBitmap Bitmap;
    // Each setter pulls the other property along. A device bitmap reports pfDevice, asking for 32
    // bits brings back a DIB, pf1bit switches monochrome on, and pfDevice switches it off again
    // and returns to bmDDB.
    Bitmap.SetHandleType(bmDDB);
    EXPECT_EQ(Bitmap.PixelFormat(), pfDevice);
    Bitmap.SetPixelFormat(pf32bit);
    EXPECT_EQ(Bitmap.HandleType(), bmDIB);
    Bitmap.SetPixelFormat(pf1bit);
    EXPECT_TRUE(Bitmap.Monochrome());
    Bitmap.SetPixelFormat(pfDevice);
    EXPECT_FALSE(Bitmap.Monochrome());
    EXPECT_EQ(Bitmap.HandleType(), bmDDB);

    // Converting a glyph that is already a 32-bit DIB changes nothing.
    Bitmap.SetPixelFormat(pf32bit);
    // Counting starts after the conversion, so just the two repeated settings are measured.
    int Notices = 0;
    Bitmap.OnChange = [&](TObject*) { ++Notices; };
    Bitmap.SetHandleType(bmDIB);
    Bitmap.SetPixelFormat(pf32bit);
    EXPECT_EQ(Notices, 0);
}

TEST(BitmapTest, TransparentColourIsTheBottomLeftPixelUntilSet)
{
    TBitmap Bitmap;
    // With no pixels there is no corner to take a colour from.
    EXPECT_EQ(Bitmap.TransparentColor(), clDefault);
    Bitmap.SetSize(2, 2);
    // Row 1 is the bottom one. The pixel has green and blue at 0x80, which as a colour reads
    // 0x00808000.
    Bitmap.ScanLine(1)[0] = 0x00008080;
    EXPECT_EQ(Bitmap.TransparentMode(), tmAuto);
    EXPECT_EQ(Bitmap.TransparentColor(), 0x00808000u);
    Bitmap.SetTransparentColor(clOlive);
    EXPECT_EQ(Bitmap.TransparentMode(), tmFixed);
    EXPECT_EQ(Bitmap.TransparentColor(), clOlive);
    // Going back to automatic reads the corner pixel again instead of keeping clOlive.
    Bitmap.SetTransparentMode(tmAuto);
    EXPECT_EQ(Bitmap.TransparentColor(), 0x00808000u);
}

TEST(BitmapTest, AssignCopiesImageAndSettings)
{
    TBitmap Source;
    Source.SetSize(3, 2);
    Fill(Source, 0x00112233);
    Source.SetTransparent(true);
    Source.SetTransparentColor(clOlive);
    Source.SetHandleType(bmDDB);
    TBitmap Copy;
    int Notices = 0;
    Copy.OnChange = [&](TObject*) { ++Notices; };
    Copy.Assign(&Source);
    // Size, pixels and settings arrive together under a single notice.
    EXPECT_EQ(Notices, 1);
    EXPECT_EQ(Copy.Width(), 3);
    EXPECT_EQ(Copy.Height(), 2);
    EXPECT_EQ(Copy.Pixel(2, 1), 0x00112233u);
    EXPECT_TRUE(Copy.Transparent());
    EXPECT_EQ(Copy.TransparentColor(), clOlive);
    EXPECT_EQ(Copy.HandleType(), bmDDB);
    // A copy, not a shared image.
    Copy.ScanLine(0)[0] = 0;
    EXPECT_EQ(Source.Pixel(0, 0), 0x00112233u);
}

TEST(BitmapTest, AssignNullAndFreeImageEmptyTheBitmap)
{
    TBitmap Bitmap;
    Bitmap.SetSize(3, 3);
    // Null is a valid source here and empties the bitmap.
    Bitmap.Assign(nullptr);
    EXPECT_TRUE(Bitmap.Empty());
    Bitmap.SetSize(3, 3);
    Bitmap.FreeImage();
    EXPECT_EQ(Bitmap.Width(), 0);
    EXPECT_EQ(Bitmap.Height(), 0);
}

TEST(BitmapTest, PngRoundTripKeepsEveryPixel)
{
    TempDir Dir;
    TBitmap Bitmap;
    Bitmap.SetSize(5, 3);
    // The channels reach at most 200, 200 and 120, so none spills into its neighbour; pixel (4, 2)
    // is 0x00C8C878. Red follows the column and green the row, so swapped axes or channels would
    // show.
    for (int Y = 0; Y < 3; ++Y) {
        for (int X = 0; X < 5; ++X)
            Bitmap.ScanLine(Y)[X] = static_cast<uint32_t>(X * 50 << 16 | Y * 100 << 8 | (X + Y) * 20);
    }
    Bitmap.SaveToFile(Dir.File("round.png"));
    TBitmap Loaded;
    Loaded.LoadFromFile(Dir.File("round.png"));
    ASSERT_EQ(Loaded.Width(), 5);
    ASSERT_EQ(Loaded.Height(), 3);
    for (int Y = 0; Y < 3; ++Y) {
        for (int X = 0; X < 5; ++X) {
            EXPECT_EQ(Loaded.Pixel(X, Y), Bitmap.Pixel(X, Y));
            // Read raw, because Pixel would hide an alpha value left in the top byte by loading.
            EXPECT_EQ(Loaded.ScanLine(Y)[X] >> 24, 0u);
        }
    }
}

TEST(BitmapTest, LoadsABottomUpBmpFile)
{
    // 2 x 2, 24 bits per pixel, rows stored bottom-up and padded to 4 bytes.
    const std::vector<unsigned char> Bmp{
        'B', 'M', 70, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0,
        40, 0, 0, 0, 2, 0, 0, 0, 2, 0, 0, 0, 1, 0, 24, 0, 0, 0, 0, 0, 16, 0, 0, 0,
        0x13, 0x0B, 0, 0, 0x13, 0x0B, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
        0xFF, 0, 0, 0, 0xFF, 0, 0, 0,           // bottom row: blue, green
        0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0,     // top row: red, white
    };
    TempDir Dir;
    // Each row has 6 bytes of pixels and 2 of padding, so two rows make 16 bytes after the 54 of
    // headers, 70 in total. Bytes run blue, green, red, and the row stored first must end up as
    // row 1.
    WriteBytes(Dir.File("tiny.bmp"), Bmp);
    TBitmap Bitmap;
    Bitmap.LoadFromFile(Dir.File("tiny.bmp"));
    ASSERT_EQ(Bitmap.Width(), 2);
    ASSERT_EQ(Bitmap.Height(), 2);
    EXPECT_EQ(Bitmap.Pixel(0, 0), 0x00FF0000u);
    EXPECT_EQ(Bitmap.Pixel(1, 0), 0x00FFFFFFu);
    EXPECT_EQ(Bitmap.Pixel(0, 1), 0x000000FFu);
    EXPECT_EQ(Bitmap.Pixel(1, 1), 0x0000FF00u);
}

TEST(BitmapTest, UnreadableFilesRaiseAndKeepTheImage)
{
    TempDir Dir;
    // Starts like a PNG file and then breaks off, so the file can be opened but not decoded.
    WriteBytes(Dir.File("garbage.png"), {0x89, 'P', 'N', 'G', 1, 2, 3});
    TBitmap Bitmap;
    Bitmap.SetSize(2, 2);
    EXPECT_THROW(Bitmap.LoadFromFile(Dir.File("garbage.png")), EInvalidGraphic);
    EXPECT_THROW(Bitmap.LoadFromFile(Dir.File("missing.bmp")), EInvalidGraphic);
    // Neither failed load may touch the image that was there before.
    EXPECT_EQ(Bitmap.Width(), 2);
    // Saving does not create missing folders.
    EXPECT_THROW(Bitmap.SaveToFile(Dir.File("no/such/folder/x.png")), EInvalidGraphic);
}

}
