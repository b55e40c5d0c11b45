/*
 * Exercises the PNG and BMP codecs through TBitmap: the fixture installs the codec object under
 * test, and each test saves or loads files in the fixture's folder and checks the bitmap. Pixels
 * are 32-bit values laid out 0x00RRGGBB, and row 0 is the top one. Failures must surface as
 * EInvalidGraphic and leave the bitmap's width alone.
 */
#include "classlib/windows/Win32ImageFiles.h"

#include "classlib/core/PlatformSlot.h"
#include "classlib/graphics/Bitmap.h"
#include "classlib/system/TempFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Bitmaps read and write their files through the codecs under test.
class Win32ImageFiles : public ::testing::Test {
protected:
    TWin32ImageFiles Files;
    // Declared after Files, so it is built later and destroyed earlier: the pointer handed over
    // here stays valid for as long as this member lives.
    const TInstalled<TImageFiles> Installed{InstallImageFiles, &Files, "image file codec"};
    TTempFolder Folder;
};

// Copies by range, so the zero bytes in the headers are kept; building the string from a character
// pointer would stop at the first one.
std::string Bytes(std::initializer_list<unsigned char> List)
{
    return std::string(List.begin(), List.end());
}

}

TEST_F(Win32ImageFiles, APngRoundTripKeepsEveryPixel)
{
    TBitmap Bitmap;
    Bitmap.SetSize(5, 3);
    // Each channel stays within a byte and the top byte stays 0: the last pixel, X = 4 and Y = 2,
    // gets red 200, green 200 and blue 120, that is 0x00C8C878.
    for (int Y = 0; Y < 3; ++Y)
        for (int X = 0; X < 5; ++X)
            Bitmap.ScanLine(Y)[X] = static_cast<uint32_t>(X * 50 << 16 | Y * 100 << 8 | (X + Y) * 20);
    Bitmap.SaveToFile(Folder.File("round.png"));
    EXPECT_EQ(ReadBytes(Folder.File("round.png")).substr(1, 3), "PNG");
    TBitmap Loaded;
    Loaded.LoadFromFile(Folder.File("round.png"));
    ASSERT_EQ(Loaded.Width(), 5);
    ASSERT_EQ(Loaded.Height(), 3);
    EXPECT_FALSE(Loaded.Monochrome());
    for (int Y = 0; Y < 3; ++Y)
        for (int X = 0; X < 5; ++X)
            EXPECT_EQ(Loaded.ScanLine(Y)[X], Bitmap.Pixel(X, Y)) << X << "," << Y;
}

TEST_F(Win32ImageFiles, BmpFilesReadTopRowFirstAndOneBitOnesAreMonochrome)
{
    struct TCase {
        const char* Name;
        std::string File;
        std::vector<uint32_t> Pixels;
        bool Monochrome;
    };
    // Expected pixels run from the top row down, so the 24-bit case lists the second stored row
    // first: its bytes 0, 0, 0xFF are blue, green, red and give 0x00FF0000. In the 1-bit case 0x80
    // has just its highest bit set, so pixel 0 takes palette entry 1, white, and pixel 1 takes
    // entry 0, black.
    const TCase Cases[] = {
        // 2 x 2, 24 bits per pixel, rows stored bottom-up and padded to 4 bytes.
        {"24-bit", Bytes({'B', 'M', 70, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0,
                          40, 0, 0, 0, 2, 0, 0, 0, 2, 0, 0, 0, 1, 0, 24, 0, 0, 0, 0, 0, 16, 0, 0, 0,
                          0x13, 0x0B, 0, 0, 0x13, 0x0B, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                          0xFF, 0, 0, 0, 0xFF, 0, 0, 0,
                          0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0}),
         {0x00FF0000, 0x00FFFFFF, 0x000000FF, 0x0000FF00}, false},
        // 2 x 1, one bit per pixel, black and white: white, then black.
        {"1-bit", Bytes({'B', 'M', 66, 0, 0, 0, 0, 0, 0, 0, 62, 0, 0, 0,
                         40, 0, 0, 0, 2, 0, 0, 0, 1, 0, 0, 0, 1, 0, 1, 0, 0, 0, 0, 0, 4, 0, 0, 0,
                         0x13, 0x0B, 0, 0, 0x13, 0x0B, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0,
                         0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0,
                         0x80, 0, 0, 0}),
         {0x00FFFFFF, 0x00000000}, true},
    };
    for (const TCase& Case : Cases) {
        WriteBytes(Folder.File("image.bmp"), Case.File);
        TBitmap Bitmap;
        Bitmap.LoadFromFile(Folder.File("image.bmp"));
        EXPECT_EQ(Bitmap.Monochrome(), Case.Monochrome) << Case.Name;
        std::vector<uint32_t> Pixels;
        for (int Y = 0; Y < Bitmap.Height(); ++Y)
            for (int X = 0; X < Bitmap.Width(); ++X)
                Pixels.push_back(Bitmap.ScanLine(Y)[X]);
        EXPECT_EQ(Pixels, Case.Pixels) << Case.Name;
    }
}

TEST_F(Win32ImageFiles, UnreadableAndUnwritableFilesRaiseAndKeepTheImage)
{
    WriteBytes(Folder.File("garbage.png"), Bytes({0x89, 'P', 'N', 'G', 1, 2, 3}));
    TBitmap Bitmap;
    Bitmap.SetSize(2, 2);
    EXPECT_THROW(Bitmap.LoadFromFile(Folder.File("garbage.png")), EInvalidGraphic);
    EXPECT_THROW(Bitmap.LoadFromFile(Folder.File("missing.bmp")), EInvalidGraphic);
    EXPECT_EQ(Bitmap.Width(), 2);
    EXPECT_THROW(Bitmap.SaveToFile(Folder.File("no/such/folder/x.png")), EInvalidGraphic);
}
