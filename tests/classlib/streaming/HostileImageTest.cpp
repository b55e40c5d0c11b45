/*
 * Feeds damaged component images to the reader and checks that the read throws and that the form
 * holds no components or controls afterwards. A table of named cases covers faults built by hand,
 * a second pass cuts the golden images at each length, and a third takes nesting up to the
 * reader's limit and beyond it. The cases of one test share a form, so something left behind by
 * one would show in the counts that follow.
 */
#include "classlib/streaming/StreamFixture.h"

#include "classlib/streaming/FilerError.h"

#include <functional>

namespace {

using HostileImage = StreamFixture;

// Stops inside the property list, so a case can append its faulty property and hand the result to
// Closed, which adds the three ends.
TImageBuilder Panel(const std::string& Name = "P1")
{
    TImageBuilder Image;
    Image.Signature().Begin("TPanel", Name);
    return Image;
}

// Closes a one-component image after its properties: no children, end.
TBytes Closed(TImageBuilder Image)
{
    return Image.End().End().End().Bytes();
}

struct THostileCase {
    const char* What;
    std::function<TBytes()> Make;
};

// DamageIsReportedAsAReadError picks entries 1 and 8 by index, so a case added before them moves
// the ones it tests.
const THostileCase HostileCases[] = {
    {"another signature", [] { return TImageBuilder().Raw("TPF1").Begin("TPanel", "P1").End().End().End().Bytes(); }},
    {"an unknown class", [] { return TImageBuilder().Signature().Begin("TWidget", "W1").End().End().End().Bytes(); }},
    {"a class readers never make", [] { return TImageBuilder().Signature().Begin("TForm", "F1").End().End().End().Bytes(); }},
    {"a class without published properties", [] { return TImageBuilder().Signature().Begin("TControl", "C1").End().End().End().Bytes(); }},
    {"a class name running past the end", [] { return TImageBuilder().Signature().Byte(200).Raw("TPanel").Bytes(); }},
    {"an inherited component", [] { return TImageBuilder().Signature().Byte(0xF1).Begin("TPanel", "P1").End().End().End().Bytes(); }},
    {"a name that is no identifier", [] { return Closed(Panel("1abc")); }},
    {"two components of one name", [] {
         // The first End closes the properties of the outer P1, which makes the second P1 its
         // child; the four that follow close the child's properties and children, the outer
         // children and the image.
         return Panel().End().Begin("TPanel", "P1").End().End().End().End().Bytes(); }},
    {"a huge long string", [] { return Closed(Panel().Str("Caption").Byte(12).Int32(0x7FFFFFFF).Raw("abc")); }},
    {"a negative long string", [] { return Closed(Panel().Str("Caption").Byte(12).Int32(-1).Raw("abc")); }},
    {"a huge UTF-8 string", [] { return Closed(Panel().Str("Caption").Byte(20).Int32(0x7FFFFFF0).Raw("abc")); }},
    {"a huge UTF-16 string", [] { return Closed(Panel().Str("Caption").Byte(18).Int32(0x40000000).Raw("abcd")); }},
    {"an unknown property", [] { return Closed(Panel().Int8Prop("Colour", 1)); }},
    {"an enumeration name it does not have", [] { return Closed(Panel().IdentProp("Alignment", "taMiddle")); }},
    {"a Boolean as an identifier", [] { return Closed(Panel().IdentProp("Visible", "Maybe")); }},
    {"a text where a number belongs", [] { return Closed(Panel().StringProp("Left", "1")); }},
    {"a floating-point number", [] { return Closed(Panel().Str("Left").Byte(5).Raw(std::string(10, '\0'))); }},
    {"a 64-bit number beyond 32 bits", [] { return Closed(Panel().Str("Left").Byte(19).Int32(0).Int32(1)); }},
    {"an unknown tag", [] { return Closed(Panel().Str("Left").Byte(0x7F)); }},
    {"a set member it does not have", [] { return Closed(Panel().Str("Font.Style").Byte(11).Str("fsWavy").Byte(0)); }},
    {"a path through a text", [] { return Closed(Panel().StringProp("Caption.Length", "x")); }},
    {"a value for an owned object", [] { return Closed(Panel().Int8Prop("Font", 1)); }},
    {"a font size, which is kept as the height", [] { return Closed(Panel().Int8Prop("Font.Size", 9)); }},
    {"a collection where none is", [] { return Closed(Panel().Str("Caption").Byte(14).End()); }},
    {"a collection item without its list tag", [] {
         // The name of an item's property follows tag 14 directly, where the byte 1 that opens an
         // item belongs.
         return TImageBuilder().Signature().Begin("TRegManager", "R1").Str("RegItems").Byte(14)
             .StringProp("Name", "A").End().End().End().End().End().Bytes(); }},
    {"a control inside a label", [] {
         return TImageBuilder().Signature().Begin("TLabel", "L1").End().Begin("TPanel", "P1").End().End().End().End().Bytes(); }},
    {"a fault in the second component", [] {
         // P1 is complete before P2 meets its unknown property, so the failed read must also take
         // back a component that was already finished.
         return Panel().End().End().Signature().Begin("TPanel", "P2").Int8Prop("Nope", 0).End().End().End().Bytes(); }},
};

}

TEST_F(HostileImage, FailsAndLeavesNothingBehind)
{
    for (const THostileCase& Case : HostileCases) {
        EXPECT_ANY_THROW(Read(Case.Make())) << Case.What;
        EXPECT_EQ(Form->ComponentCount(), 0) << Case.What;
        EXPECT_EQ(Form->ControlCount(), 0) << Case.What;
    }
}

TEST_F(HostileImage, DamageIsReportedAsAReadError)
{
    // Entry 1 is the unknown class; entry 8 is the long string that announces 0x7FFFFFFF
    // characters and brings three.
    EXPECT_THROW(Read(HostileCases[1].Make()), EReadError);
    EXPECT_THROW(Read(HostileCases[8].Make()), EReadError);
}

TEST_F(HostileImage, EveryTruncationFailsAndLeavesNothingBehind)
{
    for (const char* Name : {"Panel.bin", "CuteButton.bin", "RegManager.bin"}) {
        const TBytes Image = Golden(Name);
        // The longest cut lacks just the last byte, the zero that ends the image, and must fail as
        // well.
        for (size_t Length = 0; Length < Image.size(); ++Length) {
            EXPECT_THROW(Read(TBytes(Image.begin(), Image.begin() + static_cast<long>(Length))), EReadError)
                << Name << " cut at " << Length;
            ASSERT_EQ(Form->ComponentCount(), 0) << Name << " cut at " << Length;
        }
    }
}

TEST_F(HostileImage, NestingIsBounded)
{
    // Each level ends its properties at once, so the next Begin is its child. Closing takes one
    // End for each child list and one for the image: three levels take four.
    const auto Nested = [](int Levels, bool Close) {
        TImageBuilder Image;
        Image.Signature();
        for (int I = 0; I < Levels; ++I)
            Image.Begin("TPanel", "P" + std::to_string(I)).End();
        if (Close)
            for (int I = 0; I <= Levels; ++I)
                Image.End();
        return Image.Bytes();
    };
    // The longest chain that may be read is MaxNesting + 1 panels; the one tried next is a single
    // panel longer.
    EXPECT_EQ(Read(Nested(TReader::MaxNesting + 1, true)).size(), static_cast<size_t>(TReader::MaxNesting + 1));
    // Counting down keeps the index valid while deletions shorten the form's list, and the counts
    // below need an empty form.
    for (int I = Form->ComponentCount() - 1; I >= 0; --I)
        delete Form->Components(I);

    EXPECT_THROW(Read(Nested(TReader::MaxNesting + 2, true)), EReadError);
    EXPECT_EQ(Form->ComponentCount(), 0);
    // Far deeper than any stack would take, had the depth not been checked first.
    EXPECT_THROW(Read(Nested(200000, false)), EReadError);
    EXPECT_EQ(Form->ComponentCount(), 0);
}
