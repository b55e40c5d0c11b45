/*
 * Turns backslash paths into key ids of the store and reads or writes values at the key last
 * opened. OpenKey resolves the whole path before it sets FCurrentKey, the state that the value
 * calls work on. FindKey and CreateKey share WalkPath and differ in the step they pass to it.
 * Writes store a type with the data, which ReadString and ReadBinaryData check.
 */
#include "classlib/system/Registry.h"

#include <algorithm>

namespace {

using TKeyId = TRegStore::TKeyId;

// With a Size of 0 Buffer is not touched, so it may then be null.
std::string BytesOf(const void* Buffer, size_t Size)
{
    return Size == 0 ? std::string() : std::string(static_cast<const char*>(Buffer), Size);
}

}

TRegistry::TRegistry() : FStore(OpenUserRegStore()) {}

TRegistry::~TRegistry() = default;

bool TRegistry::OpenKey(const std::string& Key, bool CanCreate)
{
    std::optional<TKeyId> Found = FindKey(Key);
    if (!Found && CanCreate)
        Found = CreateKey(Key);
    if (!Found)
        return false;
    FCurrentKey = *Found;
    return true;
}

void TRegistry::CloseKey()
{
    FCurrentKey = TRegStore::RootKey;
}

// An empty path yields the starting key itself; the walk ends at the first step that finds
// nothing.
std::optional<TKeyId> TRegistry::WalkPath(std::string_view Path, const TKeyStep& Step) const
{
    std::optional<TKeyId> Key = Path.starts_with('\\') ? TRegStore::RootKey : FCurrentKey;
    // Empty names, from doubled or trailing backslashes, are skipped.
    for (size_t Start = 0; Key && Start < Path.size();) {
        // In "Ab\C" the first name ends at 2 and the next starts at 3; there find gives npos,
        // which min cuts to the path's size, 4.
        const size_t End = std::min(Path.find('\\', Start), Path.size());
        if (End > Start)
            Key = Step(*Key, Path.substr(Start, End - Start));
        Start = End + 1;
    }
    return Key;
}

std::optional<TKeyId> TRegistry::FindKey(std::string_view Path)
{
    return WalkPath(Path, [this](TKeyId Parent, std::string_view Name) { return FStore->FindKey(Parent, Name); });
}

TKeyId TRegistry::CreateKey(std::string_view Path)
{
    std::optional<TKeyId> Key;
    // One write spans the whole walk, so that a failure midway leaves no half-made path where the
    // store can undo it.
    FStore->Write([&] {
        Key = WalkPath(Path, [this](TKeyId Parent, std::string_view Name) { return FStore->CreateKey(Parent, Name); });
    });
    // A creating step gives an id or raises, so the walk cannot stop early and leave Key empty.
    return *Key;
}

bool TRegistry::ValueExists(const std::string& Name)
{
    return FStore->ReadValue(FCurrentKey, Name).has_value();
}

int TRegistry::GetDataSize(const std::string& Name)
{
    const std::optional<TRegValue> Value = FStore->ReadValue(FCurrentKey, Name);
    return Value ? static_cast<int>(Value->Data.size()) : -1;
}

std::optional<std::string> TRegistry::TryReadString(const std::string& Name)
{
    std::optional<TRegValue> Value = FStore->ReadValue(FCurrentKey, Name);
    if (!Value)
        return std::nullopt;
    // An empty value reads as empty text whatever its type.
    if (Value->Type != TRegDataType::rdString && !Value->Data.empty())
        InvalidType(Name);
    return std::move(Value->Data);
}

std::string TRegistry::ReadString(const std::string& Name)
{
    return TryReadString(Name).value_or(std::string());
}

void TRegistry::WriteString(const std::string& Name, const std::string& Value)
{
    FStore->WriteValue(FCurrentKey, Name, {TRegDataType::rdString, Value});
}

std::vector<std::byte> TRegistry::ReadBinaryData(const std::string& Name)
{
    const std::optional<TRegValue> Value = FStore->ReadValue(FCurrentKey, Name);
    if (!Value)
        return {};
    // Unlike in TryReadString, an empty value of another type raises here too.
    if (Value->Type != TRegDataType::rdBinary)
        InvalidType(Name);
    const auto* Data = reinterpret_cast<const std::byte*>(Value->Data.data());
    return {Data, Data + Value->Data.size()};
}

void TRegistry::WriteBinaryData(const std::string& Name, const void* Buffer, size_t Size)
{
    FStore->WriteValue(FCurrentKey, Name, {TRegDataType::rdBinary, BytesOf(Buffer, Size)});
}

bool TRegistry::DeleteValue(const std::string& Name)
{
    return FStore->DeleteValue(FCurrentKey, Name);
}

void TRegistry::InvalidType(const std::string& Name) const
{
    throw ERegistryException(
        "Invalid data type for '" + Name + "' in the registry store \"" + FStore->Name() + "\".");
}
