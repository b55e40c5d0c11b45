// The icon in trayvo.exe's resources, read the way the shell and the window
// frames read it.
#include <gtest/gtest.h>

#include <cstdint>

#include <windows.h>

namespace {

// The width of a PNG image: the first field of its header chunk.
uint32_t PngWidth(const BYTE* Png)
{
    return uint32_t(Png[16]) << 24 | uint32_t(Png[17]) << 16 | uint32_t(Png[18]) << 8 | Png[19];
}

}

// Each size that frames, taskbars and Explorer ask for has an image drawn at
// that size, so none of them is shrunk from a larger one.
TEST(Win32Icon, TheIconHasAnImageOfEachSize)
{
    const HMODULE Exe = LoadLibraryExW(L"" TRAYVO_EXE, nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    ASSERT_NE(Exe, nullptr);
    const HRSRC Group = FindResourceW(Exe, L"MAINICON", MAKEINTRESOURCEW(14));
    ASSERT_NE(Group, nullptr);
    auto* Directory = static_cast<BYTE*>(LockResource(LoadResource(Exe, Group)));
    for (const int Size : {16, 20, 24, 32, 40, 48, 64, 256}) {
        SCOPED_TRACE(Size);
        const int Id = LookupIconIdFromDirectoryEx(Directory, TRUE, Size, Size, LR_DEFAULTCOLOR);
        const HRSRC Image = FindResourceW(Exe, MAKEINTRESOURCEW(Id), MAKEINTRESOURCEW(3));
        ASSERT_NE(Image, nullptr);
        ASSERT_GE(SizeofResource(Exe, Image), 24u);
        EXPECT_EQ(PngWidth(static_cast<const BYTE*>(LockResource(LoadResource(Exe, Image)))), static_cast<uint32_t>(Size));
    }
    FreeLibrary(Exe);
}
