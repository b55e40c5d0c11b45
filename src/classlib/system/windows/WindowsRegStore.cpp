/*
 * Reads and writes registry keys and values through ids. FPaths turns an id into a path, and FIds
 * turns a path, folded to upper case, back into its id. FindKey and CreateKey hand out ids through
 * IdOf; ReadValue, WriteValue and DeleteValue look them up in FPaths, so an id is good only for
 * the store object that gave it. Errors that do not simply count as "not there" end in Fail, which
 * throws.
 */
#include "classlib/system/windows/WindowsRegStore.h"

#include "classlib/system/RegistryException.h"
#include "classlib/system/windows/WindowsText.h"

#include <windows.h>

#include <algorithm>

namespace {

// An open key, closed on every path.
class TKey {
public:
    TKey() = default;
    ~TKey()
    {
        if (FKey)
            ::RegCloseKey(FKey);
    }
    TKey(const TKey&) = delete;
    TKey& operator=(const TKey&) = delete;

    // For a call that stores a handle here. Use it once per TKey: a second handle would overwrite
    // the first, which would then never be closed.
    HKEY* Out() { return &FKey; }
    HKEY Get() const { return FKey; }

private:
    HKEY FKey = nullptr;
};

// Below HKEY_CURRENT_USER; the root itself is opened as an empty path.
LSTATUS OpenKey(const std::wstring& Path, REGSAM Access, TKey& Key)
{
    return ::RegOpenKeyExW(HKEY_CURRENT_USER, Path.c_str(), 0, Access, Key.Out());
}

// Used only for the keys of FIds; FPaths keeps the spelling that came first, which is what error
// messages show.
std::wstring Folded(std::wstring Path)
{
    // The registry compares names by their upper case.
    if (!Path.empty())
        ::CharUpperBuffW(Path.data(), static_cast<DWORD>(Path.size()));
    return Path;
}

}

TWindowsRegStore::TWindowsRegStore() = default;

// The root's path is empty, so its children get no leading backslash: "A" below the root is "A",
// and "B" below that is "A\B". An id outside FPaths makes at() throw.
std::wstring TWindowsRegStore::ChildPath(TKeyId Parent, std::string_view Name) const
{
    const std::wstring& Base = FPaths.at(static_cast<size_t>(Parent));
    return Base.empty() ? WideFromUtf8(Name) : Base + L'\\' + WideFromUtf8(Name);
}

// A new id is the index its path is about to get in FPaths: with only the root there, the first
// new key becomes 1. Paths are never removed, so an id keeps its meaning even when the key is
// deleted.
TRegStore::TKeyId TWindowsRegStore::IdOf(const std::wstring& Path)
{
    const auto [Entry, Added] = FIds.try_emplace(Folded(Path), static_cast<TKeyId>(FPaths.size()));
    if (Added)
        FPaths.push_back(Path);
    return Entry->second;
}

std::optional<TRegStore::TKeyId> TWindowsRegStore::FindKey(TKeyId Parent, std::string_view Name)
{
    const std::wstring Path = ChildPath(Parent, Name);
    TKey Key;
    // Opening only proves that the key exists; Key closes it on return. Other errors, such as
    // denied access, throw rather than pass for a missing key.
    if (const LSTATUS Result = OpenKey(Path, KEY_QUERY_VALUE, Key); Result != ERROR_SUCCESS) {
        if (Result == ERROR_FILE_NOT_FOUND)
            return std::nullopt;
        Fail("cannot open the key \"" + Utf8FromWide(Path) + "\"", Result);
    }
    return IdOf(Path);
}

TRegStore::TKeyId TWindowsRegStore::CreateKey(TKeyId Parent, std::string_view Name)
{
    const std::wstring Path = ChildPath(Parent, Name);
    TKey Key;
    // This call opens the key if it already exists, and creates missing keys along the path too.
    const LSTATUS Result = ::RegCreateKeyExW(HKEY_CURRENT_USER, Path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                                             KEY_QUERY_VALUE, nullptr, Key.Out(), nullptr);
    if (Result != ERROR_SUCCESS)
        Fail("cannot create the key \"" + Utf8FromWide(Path) + "\"", Result);
    return IdOf(Path);
}

std::optional<TRegValue> TWindowsRegStore::ReadValue(TKeyId Key, std::string_view Name)
{
    TKey Open;
    if (OpenKey(FPaths.at(static_cast<size_t>(Key)), KEY_QUERY_VALUE, Open) != ERROR_SUCCESS)
        return std::nullopt;
    const std::wstring ValueName = WideFromUtf8(Name);
    // The value may change size between the two calls.
    for (;;) {
        DWORD Type = 0;
        DWORD Size = 0;
        LSTATUS Result = ::RegQueryValueExW(Open.Get(), ValueName.c_str(), nullptr, &Type, nullptr, &Size);
        if (Result == ERROR_FILE_NOT_FOUND)
            return std::nullopt;
        std::string Data(Size, '\0');
        if (Result == ERROR_SUCCESS)
            Result = ::RegQueryValueExW(Open.Get(), ValueName.c_str(), nullptr, &Type,
                                        reinterpret_cast<BYTE*>(Data.data()), &Size);
        // The value grew after its size was asked for: start again with the new size.
        if (Result == ERROR_MORE_DATA)
            continue;
        if (Result == ERROR_FILE_NOT_FOUND)
            return std::nullopt;
        if (Result != ERROR_SUCCESS)
            Fail("cannot read the value \"" + std::string(Name) + "\"", Result);
        // The second call sets Size to the bytes it really stored, which may be fewer than the
        // first call announced.
        Data.resize(Size);
        if (Type == REG_BINARY)
            return TRegValue{TRegDataType::rdBinary, std::move(Data)};
        if (Type != REG_SZ && Type != REG_EXPAND_SZ)
            return TRegValue{TRegDataType::rdUnknown, std::move(Data)};
        // UTF-16 up to the terminating null that the value may or may not hold.
        std::wstring Text(Data.size() / sizeof(wchar_t), L'\0');
        // Whole UTF-16 units only: of 7 bytes, 3 units are copied and the odd byte is dropped.
        Data.copy(reinterpret_cast<char*>(Text.data()), Text.size() * sizeof(wchar_t));
        // Without a null, find gives npos and min keeps the full length.
        Text.resize(std::min(Text.find(L'\0'), Text.size()));
        return TRegValue{TRegDataType::rdString, Utf8FromWide(Text)};
    }
}

void TWindowsRegStore::WriteValue(TKeyId Key, std::string_view Name, const TRegValue& Value)
{
    TKey Open;
    // Unlike ReadValue, a key that cannot be opened is an error here, and it is not created again.
    if (const LSTATUS Result = OpenKey(FPaths.at(static_cast<size_t>(Key)), KEY_SET_VALUE, Open); Result != ERROR_SUCCESS)
        Fail("cannot open the key \"" + Utf8FromWide(FPaths.at(static_cast<size_t>(Key))) + "\"", Result);
    const std::wstring ValueName = WideFromUtf8(Name);
    LSTATUS Result;
    if (Value.Type == TRegDataType::rdString) {
        const std::wstring Text = WideFromUtf8(Value.Data);
        // The size is in bytes and includes the terminating null: "ab" is stored as 6 bytes.
        Result = ::RegSetValueExW(Open.Get(), ValueName.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(Text.c_str()),
                                  static_cast<DWORD>((Text.size() + 1) * sizeof(wchar_t)));
    } else {
        Result = ::RegSetValueExW(Open.Get(), ValueName.c_str(), 0, REG_BINARY,
                                  reinterpret_cast<const BYTE*>(Value.Data.data()), static_cast<DWORD>(Value.Data.size()));
    }
    if (Result != ERROR_SUCCESS)
        Fail("cannot write the value \"" + std::string(Name) + "\"", Result);
}

bool TWindowsRegStore::DeleteValue(TKeyId Key, std::string_view Name)
{
    TKey Open;
    if (OpenKey(FPaths.at(static_cast<size_t>(Key)), KEY_SET_VALUE, Open) != ERROR_SUCCESS)
        return false;
    const LSTATUS Result = ::RegDeleteValueW(Open.Get(), WideFromUtf8(Name).c_str());
    if (Result == ERROR_FILE_NOT_FOUND)
        return false;
    if (Result != ERROR_SUCCESS)
        Fail("cannot delete the value \"" + std::string(Name) + "\"", Result);
    return true;
}

// When Work throws, the values it has already written stay.
void TWindowsRegStore::Write(const std::function<void()>& Work)
{
    Work();
}

void TWindowsRegStore::Fail(const std::string& What, long Error) const
{
    throw ERegistryException("The registry store \"" + FName + "\" " + What + ": " + WindowsErrorText(static_cast<unsigned long>(Error)) + ".");
}

std::unique_ptr<TRegStore> OpenUserRegStore()
{
    return std::make_unique<TWindowsRegStore>();
}
