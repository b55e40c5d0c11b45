/*
 * Checks the translations from Win32 message data to the control layer's input: virtual keys to
 * control keys, mouse messages to raw events, LParam to a point and held modifiers to a shift
 * state. The tests pass plain numbers, and a predicate in place of the keyboard, so the results do
 * not depend on keys really held. A key result of 0 or an empty mouse result means the input is
 * dropped.
 */
#include "classlib/windows/Win32Input.h"

#include <gtest/gtest.h>

TEST(Win32Input, KeysTheControlsKnowPassAndOthersAreDropped)
{
    struct TCase {
        unsigned VirtualKey;
        uint16_t Expected;
    };
    // Ranges are probed at their ends and just beside them: 0x87 passes and 0x88 gives 0, 0xC0
    // passes and 0xC1 gives 0. Of the keys that pass, the keypad digits are the ones that change
    // number, 0x60 becoming '0', which is 0x30.
    const TCase Cases[] = {
        {'A', 'A'}, {'Z', 'Z'}, {'0', '0'}, {'9', '9'},
        {0x60, '0'}, {0x69, '9'},          // the keypad's digits
        {0x70, 0x70}, {0x87, 0x87},        // F1, F24
        {0x08, 0x08}, {0x09, 0x09}, {0x0D, 0x0D}, {0x10, 0x10}, {0x11, 0x11}, {0x12, 0x12}, {0x13, 0x13},
        {0x14, 0x14}, {0x1B, 0x1B}, {0x20, 0x20}, {0x21, 0x21}, {0x22, 0x22}, {0x23, 0x23}, {0x24, 0x24},
        {0x25, 0x25}, {0x26, 0x26}, {0x27, 0x27}, {0x28, 0x28}, {0x2D, 0x2D}, {0x2E, 0x2E}, {0x5D, 0x5D},
        {0x00, 0}, {0x5B, 0},              // nothing, the Windows key
        {0x88, 0}, {0x90, 0},              // past F24, Num Lock
        {0xBA, 0xBA}, {0xC0, 0xC0}, {0xDB, 0xDB}, {0xDE, 0xDE}, {0xDF, 0xDF}, {0xE2, 0xE2}, // punctuation, national letters
        {0xB9, 0}, {0xC1, 0}, {0xDA, 0}, {0xE0, 0}, {0xE1, 0}, {0xE3, 0}, // beside them
        {0x6A, 0}, {0x6F, 0},              // the keypad's operators
    };
    for (const TCase& Case : Cases)
        EXPECT_EQ(ControlKeyOf(Case.VirtualKey), Case.Expected) << std::hex << Case.VirtualKey;
}

// Windows' numbers of the keys the control layer knows are its own, but for
// the keypad's digits: a key down under two numbers is down once.
TEST(Win32Input, TheKeysDownAreTheControlKeysOfTheVirtualKeysDown)
{
    const std::bitset<256> Down = ControlKeysDown([](unsigned VirtualKey) {
        return VirtualKey == 0x0D || VirtualKey == 0xDE || VirtualKey == 0x5B || VirtualKey == 0x65 || VirtualKey == '5' ||
               VirtualKey == 0xFF;
    });
    EXPECT_TRUE(Down[0x0D]);
    EXPECT_TRUE(Down[0xDE]);
    EXPECT_TRUE(Down['5']);
    // Six virtual keys are down. 0x5B and 0xFF map to nothing, and 0x65, the keypad's 5, falls on
    // the same bit as '5', which leaves the three bits tested above.
    EXPECT_EQ(Down.count(), 3u) << "the Windows key and 0xFF are none of the control layer's";
    EXPECT_TRUE(ControlKeysDown([](unsigned) { return false; }).none());
}

TEST(Win32Input, MouseMessagesBecomeRawMouseEventsAndDoubleClicksArePresses)
{
    using enum TRawEventKind;
    struct TCase {
        unsigned Message;
        TRawEventKind Kind;
        TMouseButton Button;
    };
    // A move has no button of its own, yet Button is still compared and must be mbLeft. The second
    // press of a double click, such as 0x0203, must give MouseDown, otherwise the release after it
    // would have no press before it.
    const TCase Cases[] = {
        {0x0200, MouseMove, mbLeft},
        {0x0201, MouseDown, mbLeft}, {0x0202, MouseUp, mbLeft}, {0x0203, MouseDown, mbLeft},
        {0x0204, MouseDown, mbRight}, {0x0205, MouseUp, mbRight}, {0x0206, MouseDown, mbRight},
        {0x0207, MouseDown, mbMiddle}, {0x0208, MouseUp, mbMiddle}, {0x0209, MouseDown, mbMiddle},
    };
    for (const TCase& Case : Cases) {
        const auto Mouse = MouseMessageOf(Case.Message);
        ASSERT_TRUE(Mouse) << std::hex << Case.Message;
        EXPECT_EQ(Mouse->Kind, Case.Kind) << std::hex << Case.Message;
        EXPECT_EQ(Mouse->Button, Case.Button) << std::hex << Case.Message;
    }
    // The wheel, key messages and non-client mouse messages are not client input.
    for (unsigned Other : {0x020Au, 0x0100u, 0x00A1u, 0x02A3u})
        EXPECT_FALSE(MouseMessageOf(Other)) << std::hex << Other;
}

TEST(Win32Input, MousePointsAreSignedOutsideTheWindow)
{
    struct TCase {
        uint32_t LParam;
        TPoint Expected;
    };
    // X is the low word and Y the high one, each read as signed 16 bits: 0x0005FFF6 splits into
    // 0xFFF6, which is -10, and 0x0005, which is 5.
    const TCase Cases[] = {
        {0x000C0032, {50, 12}},
        {0xFFFFFFFF, {-1, -1}},
        {0x0005FFF6, {-10, 5}},
        {0x7FFF7FFF, {32767, 32767}},
    };
    for (const TCase& Case : Cases) {
        // Where intptr_t has 64 bits the unsigned value is widened with zeros, so 0xFFFFFFFF
        // arrives as a positive number; the sign must come from each word, not from the whole.
        const TPoint P = MousePointOf(static_cast<intptr_t>(Case.LParam));
        EXPECT_EQ(P.X, Case.Expected.X) << std::hex << Case.LParam;
        EXPECT_EQ(P.Y, Case.Expected.Y) << std::hex << Case.LParam;
    }
}

TEST(Win32Input, ModifiersAreTheHeldKeysOnly)
{
    EXPECT_EQ(ModifiersOf(false, false, false), TShiftState());
    EXPECT_EQ(ModifiersOf(true, false, false), TShiftState({ssShift}));
    EXPECT_EQ(ModifiersOf(false, true, true), TShiftState({ssCtrl, ssAlt}));
    EXPECT_EQ(ModifiersOf(true, true, true), TShiftState({ssShift, ssCtrl, ssAlt}));
}
