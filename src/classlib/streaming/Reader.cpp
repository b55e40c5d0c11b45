/*
 * Rebuilds a tree of components from a byte image by recursive descent. ReadImage takes each
 * signature and component in turn; ReadComponent makes the object, lets ReadProperty handle each
 * name and value, then calls itself for the children. All reading shares one position, which only
 * ReadBytes advances, after checking the bytes left. References are set aside in FFixups while
 * components are still being made and are looked up at the end.
 */
#include "classlib/streaming/Reader.h"

#include "classlib/core/TextUtils.h"
#include "classlib/streaming/ClassInfo.h"
#include "classlib/streaming/FilerError.h"

#include <cstring>

namespace {

// The prefix byte that may come before a component's class name.
constexpr uint8_t FilerFlagsMask = 0xF0;
// These sit in the low four bits of the prefix, so 0xF2 announces a child position.
constexpr uint8_t ffInherited = 1;
constexpr uint8_t ffChildPos = 2;
constexpr uint8_t ffInline = 4;

// Code must be at most 0x10FFFF and no surrogate, which Utf16ToUtf8 sees to. Each byte after the
// first carries six bits: U+20AC becomes E2 82 AC.
void AppendUtf8(std::string& Text, uint32_t Code)
{
    if (Code < 0x80) {
        Text += static_cast<char>(Code);
    } else if (Code < 0x800) {
        Text += static_cast<char>(0xC0 | (Code >> 6));
        Text += static_cast<char>(0x80 | (Code & 0x3F));
    } else if (Code < 0x10000) {
        Text += static_cast<char>(0xE0 | (Code >> 12));
        Text += static_cast<char>(0x80 | ((Code >> 6) & 0x3F));
        Text += static_cast<char>(0x80 | (Code & 0x3F));
    } else {
        Text += static_cast<char>(0xF0 | (Code >> 18));
        Text += static_cast<char>(0x80 | ((Code >> 12) & 0x3F));
        Text += static_cast<char>(0x80 | ((Code >> 6) & 0x3F));
        Text += static_cast<char>(0x80 | (Code & 0x3F));
    }
}

// UTF-16 units, little-endian, as UTF-8; a lone surrogate becomes U+FFFD.
std::string Utf16ToUtf8(const uint8_t* Bytes, size_t Units)
{
    const auto Unit = [Bytes](size_t I) { return static_cast<uint32_t>(Bytes[2 * I] | (Bytes[2 * I + 1] << 8)); };
    std::string Text;
    for (size_t I = 0; I < Units; ++I) {
        uint32_t Code = Unit(I);
        if (Code >= 0xD800 && Code < 0xDC00 && I + 1 < Units && Unit(I + 1) >= 0xDC00 && Unit(I + 1) < 0xE000)
            Code = 0x10000 + ((Code - 0xD800) << 10) + (Unit(++I) - 0xDC00);
        else if (Code >= 0xD800 && Code < 0xE000)
            Code = 0xFFFD;
        AppendUtf8(Text, Code);
    }
    return Text;
}

}

TReader::TReader(std::span<const uint8_t> Data, TComponent* Owner, TComponent* Parent)
    : FData(Data), FOwner(Owner), FParent(Parent)
{
}

TReader::~TReader()
{
    // The last made first: children go before the controls they sit in.
    while (!FCreated.empty()) {
        // Taken off the list before the delete, so the list holds no pointer to a freed component.
        TComponent* Last = FCreated.back();
        FCreated.pop_back();
        delete Last;
    }
}

void TReader::ReadImage()
{
    // A signature starts with a letter, not a zero byte, so it cannot be mistaken for the end
    // marker.
    while (!EndOfList()) {
        ReadSignature();
        ReadComponent(FParent, 0);
    }
    ReadListEnd();
    // Only now are all components made, so a reference may name one that came later in the image.
    ResolveFixups();
}

void TReader::ReadSignature()
{
    if (std::memcmp(ReadBytes(4), "TPF0", 4) != 0)
        throw EReadError("Invalid stream format");
}

void TReader::ReadComponent(TComponent* Parent, int Depth)
{
    // The first level has depth 0, so 32 still passes and 33 raises. The limit keeps the recursion
    // from using up the stack.
    if (Depth > MaxNesting)
        throw EReadError("Components nested too deeply");
    // The byte is only peeked at: below 0xF0 it is the length of the class name and must stay for
    // ReadStr.
    if ((static_cast<uint8_t>(NextValue()) & FilerFlagsMask) == FilerFlagsMask) {
        const uint8_t Flags = ReadByte() & 0x0F;
        if (Flags & (ffInherited | ffInline))
            throw EReadError("Inherited and inline components are not supported");
        if (Flags & ffChildPos)
            ReadInteger(); // the position among the children is the order read
    }
    const std::string ClassName = ReadStr();
    const TClassInfo* Class = FindStreamedClass(ClassName);
    if (!Class || !Class->Create())
        throw EReadError("Class " + ClassName + " not found");
    const std::string Name = ReadStr();

    TComponent* Component = Class->Create()(FOwner);
    // Listed before the name and properties are set, as those steps may throw and the destructor
    // must then find the component.
    FCreated.push_back(Component);
    Component->SetName(Name);
    if (Parent && Class->SetParentProc())
        Class->SetParentProc()(*Component, *Parent);
    // A name starts with its length byte, and vaNull is zero, so a zero where the next name would
    // start ends the list.
    while (!EndOfList())
        ReadProperty(*Component, *Class);
    ReadListEnd();
    while (!EndOfList())
        ReadComponent(Component, Depth + 1);
    ReadListEnd();
}

// A name such as Font.Color walks through the owned objects to the property.
void TReader::ReadProperty(TPersistent& Object, const TClassInfo& Class)
{
    const std::string Path = ReadStr();
    TPersistent* Target = &Object;
    const TClassInfo* TargetClass = &Class;
    std::string_view Rest = Path;
    // For Font.Color the first pass finds Font and moves Target and TargetClass to that object;
    // the second finds no dot and lets Color read its value. The two must move together, as a
    // property is looked up in the class of the object it is applied to.
    for (;;) {
        const size_t Dot = Rest.find('.');
        const std::string_view Name = Rest.substr(0, Dot);
        const TPropInfo* Property = TargetClass->FindProperty(Name);
        if (!Property)
            throw EReadError("Error reading " + Path + ": property " + std::string(Name) + " does not exist");
        if (Dot == std::string_view::npos) {
            Property->ReadValue(*this, *Target);
            return;
        }
        // The assignment runs only for a property that holds an object; a null object raises here,
        // before anything is read into it.
        if (!Property->ObjectClass || !(Target = Property->Object(*Target)))
            throw EReadError("Error reading " + Path + ": " + std::string(Name) + " holds no properties");
        TargetClass = Property->ObjectClass;
        Rest = Rest.substr(Dot + 1);
    }
}

// Nil needs no lookup, so its Resolve runs at once; a name waits in FFixups for ResolveFixups.
void TReader::ReadReference(std::function<void(TComponent*)> Resolve)
{
    if (NextValue() == TValueType::vaNil) {
        ReadValue();
        Resolve(nullptr);
        return;
    }
    FFixups.push_back({ReadIdent(), std::move(Resolve)});
}

// References name components of the root, or Root.Name; anything else (a
// component of another window) stays unset.
void TReader::ResolveFixups()
{
    for (const TFixup& Fixup : FFixups) {
        std::string_view Name = Fixup.Name;
        const size_t Dot = Name.find('.');
        // With a root named Form1, Form1.Edit1 is looked up as Edit1, while Form2.Edit1 is cut to
        // an empty name.
        if (Dot != std::string_view::npos)
            Name = SameText(Name.substr(0, Dot), FOwner->Name()) ? Name.substr(Dot + 1) : std::string_view();
        Fixup.Resolve(FOwner->FindComponent(Name));
    }
    FFixups.clear();
}

void TReader::ReadCollection(TCollection& Collection, const TClassInfo& ItemClass)
{
    CheckValue(TValueType::vaCollection);
    // Emptied only once the tag has been checked, so a wrong tag leaves the old items in place.
    Collection.Clear();
    while (!EndOfList()) {
        const TValueType Next = NextValue();
        if (Next == TValueType::vaInt8 || Next == TValueType::vaInt16 || Next == TValueType::vaInt32)
            ReadInteger(); // the item's position, which the order read gives anyway
        CheckValue(TValueType::vaList);
        TCollectionItem* Item = Collection.Add();
        while (!EndOfList())
            ReadProperty(*Item, ItemClass);
        ReadListEnd();
    }
    ReadListEnd();
}

// Looks at the byte without consuming it. At the end of the data it raises, so a list without an
// end marker gives an error and not an endless loop.
TValueType TReader::NextValue() const
{
    if (FPosition >= FData.size())
        throw EReadError("Stream read error");
    return static_cast<TValueType>(FData[FPosition]);
}

TValueType TReader::ReadValue()
{
    return static_cast<TValueType>(ReadByte());
}

void TReader::CheckValue(TValueType Expected)
{
    if (ReadValue() != Expected)
        throw EReadError("Invalid property value");
}

// Takes an integer of each width, however small the value, and keeps its sign: 0xFF after vaInt8
// gives -1.
int32_t TReader::ReadInteger()
{
    switch (ReadValue()) {
    case TValueType::vaInt8:
        return ReadLittleEndian<int8_t>();
    case TValueType::vaInt16:
        return ReadLittleEndian<int16_t>();
    case TValueType::vaInt32:
        return ReadLittleEndian<int32_t>();
    case TValueType::vaInt64: {
        const int64_t Value = ReadLittleEndian<int64_t>();
        if (Value < INT32_MIN || Value > INT32_MAX)
            throw EReadError("Integer out of range");
        return static_cast<int32_t>(Value);
    }
    default:
        throw EReadError("Invalid property value");
    }
}

bool TReader::ReadBoolean()
{
    const TValueType Value = ReadValue();
    if (Value != TValueType::vaTrue && Value != TValueType::vaFalse)
        throw EReadError("Invalid property value");
    return Value == TValueType::vaTrue;
}

std::string TReader::ReadString()
{
    size_t Length = 0;
    switch (ReadValue()) {
    case TValueType::vaString:
        Length = ReadByte();
        break;
    case TValueType::vaLString:
    case TValueType::vaUTF8String:
        Length = ReadLength(1);
        break;
    case TValueType::vaWString: {
        // ReadLength has shown that two bytes for each unit are left, so doubling the count cannot
        // overflow.
        const size_t Units = ReadLength(2);
        return Utf16ToUtf8(ReadBytes(2 * Units), Units);
    }
    default:
        throw EReadError("Invalid property value");
    }
    const auto* Bytes = reinterpret_cast<const char*>(ReadBytes(Length));
    return std::string(Bytes, Length);
}

std::string TReader::ReadIdent()
{
    switch (ReadValue()) {
    case TValueType::vaIdent:
        return ReadStr();
    case TValueType::vaFalse:
        return "False";
    case TValueType::vaTrue:
        return "True";
    case TValueType::vaNil:
        return "nil";
    case TValueType::vaNull:
        return "Null";
    default:
        throw EReadError("Invalid property value");
    }
}

std::string TReader::ReadStr()
{
    const size_t Length = ReadByte();
    const auto* Bytes = reinterpret_cast<const char*>(ReadBytes(Length));
    return std::string(Bytes, Length);
}

std::span<const uint8_t> TReader::ReadBinary()
{
    CheckValue(TValueType::vaBinary);
    const size_t Length = ReadLength(1);
    return {ReadBytes(Length), Length};
}

uint8_t TReader::ReadByte()
{
    return *ReadBytes(1);
}

// FPosition never passes the size of the data, so the subtraction cannot wrap, while FPosition +
// Count could. A failed read leaves the position where it was.
const uint8_t* TReader::ReadBytes(size_t Count)
{
    if (Count > FData.size() - FPosition)
        throw EReadError("Stream read error");
    const uint8_t* Bytes = FData.data() + FPosition;
    FPosition += Count;
    return Bytes;
}

// Divides the bytes left instead of multiplying the length, which could overflow: with 11 bytes
// left and units of 2, a length of 5 passes and 6 raises. A bad length is thus refused before a
// string is made for it.
size_t TReader::ReadLength(size_t UnitSize)
{
    const int32_t Length = ReadLittleEndian<int32_t>();
    if (Length < 0 || static_cast<size_t>(Length) > (FData.size() - FPosition) / UnitSize)
        throw EReadError("Stream read error");
    return static_cast<size_t>(Length);
}

// Puts the value together byte by byte, so the machine's byte order and alignment do not matter.
// The bits are gathered unsigned and cast last, which restores the sign: FE FF as int16_t is
// 0xFFFE, or -2.
template <class T>
T TReader::ReadLittleEndian()
{
    const uint8_t* Bytes = ReadBytes(sizeof(T));
    std::make_unsigned_t<T> Bits = 0;
    for (size_t I = 0; I < sizeof(T); ++I)
        Bits |= static_cast<std::make_unsigned_t<T>>(static_cast<std::make_unsigned_t<T>>(Bytes[I]) << (8 * I));
    return static_cast<T>(Bits);
}
