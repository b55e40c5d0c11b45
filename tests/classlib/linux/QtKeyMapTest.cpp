#include "classlib/linux/QtKeyMap.h"
#include "classlib/system/KeyboardState.h"

#include <gtest/gtest.h>

#include <X11/keysym.h>

#include <array>
#include <map>
#include <utility>

TEST(QtKeyMap, KeysQtNamesByTheirTextAreNamedByTheirPlace)
{
    struct TCase {
        int QtKey;
        uint32_t ScanCode;
        uint16_t Expected;
    };
    // Qt names the keys that type a character of Latin-1 by its capital's
    // code, and others it knows not by 0.
    const TCase Cases[] = {
        {'A', 0, 'A'},
        {'A', 30, 'A'},
        {0xC4, 48, 0xDE},    // the German a with diaeresis, at the apostrophe's place
        {0x424, 38, 'A'},    // a Cyrillic letter on the A key
        {0xC9, 11, '2'},     // French keyboards type e acute on the 2 key
        {'-', 20, 0xBD},
        {'=', 21, 0xBB},
        {0xDC, 34, 0xDB},
        {'+', 35, 0xDD},
        {0xD6, 47, 0xBA},
        {'^', 49, 0xC0},
        {'#', 51, 0xDC},
        {',', 59, 0xBC},
        {'.', 60, 0xBE},
        {'-', 61, 0xBF},
        {'<', 94, 0xE2},
        // Around the rows: Escape, Backspace, Tab, Return, the left and
        // right Shift, the keys beside the 102nd, and no key code at all.
        {0, 9, 0}, {0, 22, 0}, {0, 23, 0}, {0, 36, 0}, {0, 50, 0}, {0, 62, 0}, {0, 93, 0}, {0, 95, 0},
        {0xC4, 0, 0}, {0, 7, 0}, {0, 0xFFFFFFFF, 0},
    };
    for (const TCase& Case : Cases)
        EXPECT_EQ(VirtualKeyOf(Case.QtKey, Case.ScanCode), Case.Expected) << std::hex << Case.QtKey << " at " << std::dec
                                                                          << Case.ScanCode;
}

TEST(QtKeyMap, KeysymsNameTheKeysQtNames)
{
    const std::pair<uint32_t, uint16_t> Cases[] = {
        {XK_Return, VK_RETURN}, {XK_KP_Enter, VK_RETURN}, {XK_space, VK_SPACE}, {XK_a, 'A'}, {XK_z, 'Z'},
        {XK_A, 'A'}, {XK_0, '0'}, {XK_9, '9'}, {XK_KP_0, '0'}, {XK_KP_9, '9'}, {XK_F1, VK_F1}, {XK_F24, VK_F1 + 23},
        {XK_F25, 0}, {XK_Shift_R, VK_SHIFT}, {XK_Control_L, VK_CONTROL}, {XK_Alt_L, VK_MENU}, {XK_ISO_Left_Tab, VK_TAB},
        {XK_KP_Home, VK_HOME}, {XK_Delete, VK_DELETE}, {XK_Menu, VK_APPS}, {XK_Escape, VK_ESCAPE},
        {XK_adiaeresis, 0}, {XK_Super_L, 0}, {0, 0},
    };
    for (const auto& [Keysym, Expected] : Cases)
        EXPECT_EQ(VirtualKeyOfKeysym(Keysym), Expected) << std::hex << Keysym;
}

// The X server tells which key codes are down; each is named as its key
// events would name it, whichever level the modifiers pick, or by its place.
TEST(QtKeyMap, TheKeyCodesDownAreTheVirtualKeysTheirEventsName)
{
    const std::map<uint32_t, std::pair<uint32_t, uint32_t>> Levels{
        {8, {XK_Escape, XK_Escape}},        {36, {XK_Return, XK_Return}},         {38, {XK_a, XK_A}},
        {48, {XK_adiaeresis, XK_Adiaeresis}}, {50, {XK_Shift_L, XK_Shift_L}}, {255, {XK_F1, XK_F1}},
        {10, {XK_ampersand, XK_1}},
    };
    const auto KeysymOf = [&](uint32_t KeyCode, int Level) {
        const auto It = Levels.find(KeyCode);
        return It == Levels.end() ? 0u : Level == 0 ? It->second.first : It->second.second;
    };
    std::array<uint8_t, 32> Map{};
    for (const uint32_t KeyCode : {8u, 10u, 36u, 48u, 50u, 255u})
        Map[KeyCode / 8] |= static_cast<uint8_t>(1u << (KeyCode % 8));
    const std::bitset<256> Down = VirtualKeysDown(Map, KeysymOf);
    for (const uint16_t Key : {VK_ESCAPE, uint16_t('1'), VK_RETURN, uint16_t(0xDE), VK_SHIFT, VK_F1})
        EXPECT_TRUE(Down[Key]) << Key;
    EXPECT_EQ(Down.count(), 6u) << "the A key is up";
    EXPECT_TRUE(VirtualKeysDown(std::array<uint8_t, 32>{}, KeysymOf).none());
}
