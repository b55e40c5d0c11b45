#include "settings/RegFiler.h"

#include "classlib/controls/Form.h"
#include "classlib/core/Convert.h"
#include "classlib/core/Strings.h"
#include "classlib/core/TextUtils.h"
#include "classlib/graphics/Font.h"
#include "classlib/streaming/ClassInfo.h"
#include "classlib/streaming/FilerError.h"
#include "classlib/streaming/Reader.h"
#include "classlib/streaming/Writer.h"
#include "classlib/system/ErrorBox.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

namespace {

// Runs Operation on a back end made for this one call, of the kind RegType
// names; nothing when the entry has no section or no name, or when the back
// end cannot be made. The back end is freed on every path.
template <typename TOperation>
void WithBackEnd(TRegFiler& Filer, TRegType Type, const std::string& Section, const std::string& Ident, TOperation Operation)
{
    if (Section.empty() || Ident.empty())
        return;
    if (Type == TRegType::rtReg) {
        if (const auto Registry = Filer.CreateRegIniFile())
            Operation(*Registry);
    } else if (const auto Ini = Filer.CreateIniFile()) {
        Operation(*Ini);
    }
}

// The style bits that name a font style; a stored number may carry others.
constexpr uint32_t FontStyleBits = 0x0F;

// Stream bytes as text lines of 64 hexadecimal digits (32 bytes).
constexpr size_t BytesPerLine = 32;

using TNamedControls = std::vector<std::pair<TControl*, std::string>>;

std::vector<std::string> StreamLines(const std::vector<uint8_t>& Bytes)
{
    static constexpr char Digits[] = "0123456789ABCDEF";
    std::vector<std::string> Lines;
    for (size_t At = 0; At < Bytes.size(); At += BytesPerLine) {
        std::string Line;
        for (size_t I = At; I < std::min(Bytes.size(), At + BytesPerLine); ++I) {
            Line += Digits[Bytes[I] >> 4];
            Line += Digits[Bytes[I] & 0x0F];
        }
        Lines.push_back(std::move(Line));
    }
    return Lines;
}

// Each pair of digits (a last odd one alone) is a byte by the integer rule,
// 0 when it does not convert. False when one did not.
bool AppendStreamLine(std::vector<uint8_t>& Bytes, std::string_view Line)
{
    bool AllConvert = true;
    for (size_t At = 0; At < Line.size(); At += 2) {
        const std::optional<int32_t> Byte = TryStrToInt("$" + std::string(Line.substr(At, 2)));
        AllConvert = AllConvert && Byte.has_value();
        Bytes.push_back(static_cast<uint8_t>(Byte.value_or(0) & 0xFF));
    }
    return AllConvert;
}

// Control and the controls inside it, each before its own children, with
// the names they had; the names are cleared.
void CollectControlNames(TControl& Control, TNamedControls& Names)
{
    Names.emplace_back(&Control, Control.Name());
    Control.SetName("");
    if (auto* Windowed = dynamic_cast<TWinControl*>(&Control))
        for (int I = 0; I < Windowed->ControlCount(); ++I)
            CollectControlNames(*Windowed->Controls(I), Names);
}

TNamedControls ClearControlNames(TControl& Control)
{
    TNamedControls Names;
    CollectControlNames(Control, Names);
    return Names;
}

void RestoreControlNames(const TNamedControls& Names)
{
    for (const auto& [Control, Name] : Names)
        Control->SetName(Name);
}

// The owner's fields that name components follow the names: those that held
// an old instance now hold the new one of that name, or nothing. A new
// instance that its field cannot hold fails the read before anything moves.
void RepointOwnerFields(TComponent& Owner, const TNamedControls& Old, const std::vector<TComponent*>& New)
{
    const TClassInfo* Class = StreamedClassOf(Owner);
    if (!Class)
        return;
    for (TComponent* Component : New)
        if (const TFieldInfo* Field = Class->FindField(Component->Name()); Field && !Field->Accepts(Component))
            throw EReadError("Field " + Field->Name + " cannot hold a " + Component->ClassName());
    for (const auto& [Control, Name] : Old)
        if (const TFieldInfo* Field = Class->FindField(Name); Field && Field->Get(Owner) == Control)
            Field->Set(Owner, nullptr);
    for (TComponent* Component : New)
        if (const TFieldInfo* Field = Class->FindField(Component->Name()))
            Field->Set(Owner, Component);
}

// The words only a default may use for true; stored values must be numbers.
bool IsTrueDefault(const std::string& DefaultValue)
{
    const std::string Upper = UpperCase(DefaultValue);
    return Upper == "1" || Upper == "TRUE" || Upper == "YES";
}

}

TRegFiler::TRegFiler(const TRegStoreLocation* Location) : FLocation(Location) {}

TRegFiler::~TRegFiler()
{
    Hold(nullptr);
}

void TRegFiler::Bind(TRegItem* Item, TPassKey<TRegManager>)
{
    Hold(Item);
}

void TRegFiler::Hold(TRegItem* Item)
{
    if (FItem == Item)
        return;
    if (FItem)
        FItem->RemoveHolder(*this);
    FItem = Item;
    if (FItem)
        FItem->AddHolder(*this);
}

void TRegFiler::ItemDestroyed()
{
    FItem = nullptr;
}

std::string TRegFiler::ReadString()
{
    return FItem ? ReadItemEntry(FItem->DefaultValue()) : std::string();
}

void TRegFiler::WriteString(const std::string& Value)
{
    WriteItemEntry(Value);
}

int32_t TRegFiler::ReadInteger()
{
    return FItem ? StrToIntDef(ReadItemEntry(FItem->DefaultValue()), 0) : 0;
}

void TRegFiler::WriteInteger(int32_t Value)
{
    WriteItemEntry(IntToStr(Value));
}

bool TRegFiler::ReadBool()
{
    if (!FItem)
        return false;
    const std::string Default = IsTrueDefault(FItem->DefaultValue()) ? "1" : "0";
    return (StrToIntDef(ReadItemEntry(Default), 0) & 0xFF) != 0;
}

void TRegFiler::WriteBool(bool Value)
{
    WriteItemEntry(Value ? "1" : "0");
}

std::string TRegFiler::ReadItemEntry(const std::string& Default)
{
    return ReadEntry(FItem->Section(), FItem->Ident(), Default);
}

void TRegFiler::WriteItemEntry(const std::string& Value)
{
    if (FItem)
        WriteEntry(FItem->Section(), FItem->Ident(), Value);
}

std::string TRegFiler::ReadEntry(const std::string& Section, const std::string& Ident, const std::string& Default)
{
    std::string Result = Default;
    WithBackEnd(*this, FLocation->RegType(), Section, Ident,
        [&](auto& BackEnd) { Result = BackEnd.ReadString(Section, Ident, Default); });
    return Result;
}

void TRegFiler::WriteEntry(const std::string& Section, const std::string& Ident, const std::string& Value)
{
    WithBackEnd(*this, FLocation->RegType(), Section, Ident,
        [&](auto& BackEnd) { BackEnd.WriteString(Section, Ident, Value); });
}

void TRegFiler::DeleteEntry(const std::string& Section, const std::string& Ident)
{
    WithBackEnd(*this, FLocation->RegType(), Section, Ident, [&](auto& BackEnd) { BackEnd.DeleteKey(Section, Ident); });
}

// A font is four entries: face name, size in points, colour text and style
// bits. Each read falls back to what the font has, so a missing entry leaves
// that attribute as it was.
void TRegFiler::ReadFont(TFont* Font)
{
    if (!Font || !FItem)
        return;
    const std::string Section = FItem->Section();
    const std::string Ident = FItem->Ident();
    const std::string Name = Font->Name();
    const std::string Size = IntToStr(Font->Size());
    const std::string Color = ColorToString(Font->Color());
    const std::string Style = IntToStr(static_cast<int32_t>(Font->Style().Bits()));
    InOneBatch([&] {
        Font->SetName(ReadEntry(Section, Ident + "_FontName", Name));
        Font->SetSize(StrToIntDef(ReadEntry(Section, Ident + "_FontSize", Size), Font->Size()));
        Font->SetColor(StringToColor(ReadEntry(Section, Ident + "_FontColor", Color)));
        const int32_t Bits = StrToIntDef(ReadEntry(Section, Ident + "_FontStyle", Style), 0);
        Font->SetStyle(TFontStyles::FromBits(static_cast<uint32_t>(Bits) & FontStyleBits));
    });
}

void TRegFiler::WriteFont(TFont* Font)
{
    if (!Font || !FItem)
        return;
    const std::string Section = FItem->Section();
    const std::string Ident = FItem->Ident();
    const std::string Name = Font->Name();
    const std::string Size = IntToStr(Font->Size());
    const std::string Color = ColorToString(Font->Color());
    const std::string Style = IntToStr(static_cast<int32_t>(Font->Style().Bits()));
    InOneBatch([&] {
        WriteEntry(Section, Ident + "_FontName", Name);
        WriteEntry(Section, Ident + "_FontSize", Size);
        WriteEntry(Section, Ident + "_FontColor", Color);
        WriteEntry(Section, Ident + "_FontStyle", Style);
    });
}

// The list's notifications are held back while it is refilled, so that its
// owner sees one change.
void TRegFiler::ReadStrings(TStrings* Strings)
{
    if (!Strings || !FItem)
        return;
    Strings->BeginUpdate();
    try {
        Strings->Clear();
        for (const std::string& S : ReadEntryList(FItem->Section(), FItem->Ident(), "_ItemCount", "_Item").Values)
            Strings->Add(S);
    } catch (...) {
        Strings->EndUpdate();
        throw;
    }
    Strings->EndUpdate();
}

void TRegFiler::WriteStrings(TStrings* Strings)
{
    if (!Strings || !FItem)
        return;
    std::vector<std::string> Values;
    for (int I = 0; I < Strings->Count(); ++I)
        Values.push_back(Strings->Strings(I));
    WriteEntryList(FItem->Section(), FItem->Ident(), "_ItemCount", "_Item", Values);
}

// The stored bytes are appended at Stream's position. In the registry they
// are one binary value; in an INI file, lines of hexadecimal digits.
void TRegFiler::ReadStream(TStream* Stream)
{
    if (!Stream || !FItem)
        return;
    const std::string Section = FItem->Section();
    const std::string Ident = FItem->Ident();
    std::vector<uint8_t> Bytes;
    if (FLocation->RegType() == TRegType::rtReg) {
        const auto Registry = CreateRegIniFile();
        if (!Registry)
            return;
        Registry->OpenKey(Section, true);
        if (Registry->ValueExists(Ident)) {
            const std::vector<std::byte> Data = Registry->ReadBinaryData(Ident);
            Bytes.assign(reinterpret_cast<const uint8_t*>(Data.data()), reinterpret_cast<const uint8_t*>(Data.data()) + Data.size());
            FStreamDamaged = FStreamDamaged || Bytes.empty();
        }
        Registry->CloseKey();
    } else {
        // Only a check that the file is known: the entries go through the primitives.
        const auto Available = CreateIniFile();
        if (!Available)
            return;
        const TEntryList Lines = ReadEntryList(Section, Ident, "_c", "_d");
        for (const std::string& Line : Lines.Values)
            if (!AppendStreamLine(Bytes, Line))
                FStreamDamaged = true;
        FStreamDamaged = FStreamDamaged || (Lines.Claimed && Bytes.empty());
    }
    Stream->WriteBuffer(Bytes.data(), static_cast<int64_t>(Bytes.size()));
}

// The whole of Stream is stored, from its start whatever its position; it is
// left at its end.
void TRegFiler::WriteStream(TStream* Stream)
{
    if (!Stream || !FItem)
        return;
    const std::string Section = FItem->Section();
    const std::string Ident = FItem->Ident();
    TMemoryStream Buffer;
    if (FLocation->RegType() == TRegType::rtReg) {
        const auto Registry = CreateRegIniFile();
        if (!Registry)
            return;
        Registry->OpenKey(Section, true);
        Buffer.CopyFrom(*Stream, 0);
        Registry->WriteBinaryData(Ident, Buffer.Memory(), Buffer.Bytes().size());
        Registry->CloseKey();
        return;
    }
    Buffer.CopyFrom(*Stream, 0);
    WriteEntryList(Section, Ident, "_c", "_d", StreamLines(Buffer.Bytes()));
}

// A read replaces the control: the image is read whole into new instances
// first, and only then is the old tree freed. Until then the old tree has
// given up its names, so that the new instances can take them; any fault in
// the image gives them back and leaves the old control in place.
//
// A control without an owner is left alone, as the new instances would be
// owned by the control that is freed; so is a form, which WriteControl
// never stores.
void TRegFiler::ReadControl(TWinControl* Control)
{
    if (!Control || !FItem || !Control->Owner() || dynamic_cast<TForm*>(Control))
        return;
    TMemoryStream Image;
    FStreamDamaged = false;
    ReadStream(&Image);
    if (Image.Size() == 0 && !FStreamDamaged)
        return;
    if (FStreamDamaged || !ReplaceControl(*Control, Image.Bytes()))
        ShowErrorBox("[" + FItem->Section() + "] " + FItem->Ident() + " holds a damaged control image.");
}

// A damaged image, or one without a control, gives the old tree its names
// back and leaves it in place.
bool TRegFiler::ReplaceControl(TWinControl& Control, std::span<const uint8_t> Image)
{
    TComponent* Owner = Control.Owner();
    const TNamedControls Names = ClearControlNames(Control);
    try {
        TReader Reader(Image, Owner, Control.Parent());
        Reader.ReadImage();
        if (Reader.Components().empty())
            throw EReadError("The image holds no control");
        RepointOwnerFields(*Owner, Names, Reader.Components());
        Reader.Commit();
    } catch (const std::exception&) {
        RestoreControlNames(Names);
        return false;
    }
    delete &Control;
    return true;
}

// The image holds Control and the controls inside it that its owner owns.
void TRegFiler::WriteControl(TControl* Control)
{
    if (!Control || !FItem || dynamic_cast<TForm*>(Control))
        return;
    TMemoryStream Image;
    TWriter Writer(Image, Control->Owner() ? Control->Owner() : Control);
    Writer.WriteSignature();
    Writer.WriteComponent(*Control);
    Writer.WriteListEnd();
    Image.SetPosition(0);
    WriteStream(&Image);
}

// A missing item reads as empty text.
TRegFiler::TEntryList TRegFiler::ReadEntryList(const std::string& Section, const std::string& Ident,
    const std::string& CountSuffix, const std::string& ItemSuffix)
{
    TEntryList List;
    InOneBatch([&] {
        const std::string CountIdent = Ident + CountSuffix;
        const std::string Text = ReadEntry(Section, CountIdent, "0");
        const std::optional<int32_t> Count = TryStrToInt(Text);
        if (Count.value_or(0) > MaxListCount) {
            ShowErrorBox("[" + Section + "] " + CountIdent + "=" + Text + " counts more than " + IntToStr(MaxListCount)
                + " entries and is read as none.");
            return;
        }
        List.Claimed = Count.value_or(1) != 0;
        for (int32_t I = 0; I < Count.value_or(0); ++I)
            List.Values.push_back(ReadEntry(Section, Ident + ItemSuffix + IntToStr(I), ""));
    });
    return List;
}

// Entries past the new count are deleted, the last first, so that no stale
// entry is left; an empty list removes the count as well.
//
// An old count that is no count of a list (edited by hand: past the bound,
// no number, negative) says nothing of the items there. An INI batch
// deletes every one up to the bound at little cost. The registry-style store
// opens itself for each deletion, which would take minutes, so there only
// the count is replaced: an item left past the end is never read, as a
// list long enough to reach it writes it first.
void TRegFiler::WriteEntryList(const std::string& Section, const std::string& Ident, const std::string& CountSuffix,
    const std::string& ItemSuffix, const std::vector<std::string>& Values)
{
    const std::string CountIdent = Ident + CountSuffix;
    const std::string ItemIdent = Ident + ItemSuffix;
    if (Values.size() > static_cast<size_t>(MaxListCount)) {
        ShowErrorBox("[" + Section + "] " + CountIdent + "=" + std::to_string(Values.size()) + " counts more than "
            + IntToStr(MaxListCount) + " entries and is not written.");
        return;
    }
    InOneBatch([&] {
        CheckIniEntries(Section, CountIdent, ItemIdent, Values);
        const std::optional<int32_t> Stored = TryStrToInt(ReadEntry(Section, CountIdent, "0"));
        const bool Counts = Stored && *Stored >= 0 && *Stored <= MaxListCount;
        const int32_t OldCount = Counts ? *Stored : (FBatch ? MaxListCount : 0);
        const auto Count = static_cast<int32_t>(Values.size());
        for (int32_t I = OldCount - 1; I >= Count; --I)
            DeleteEntry(Section, ItemIdent + IntToStr(I));
        if (Count == 0 && (OldCount > 0 || !Counts))
            DeleteEntry(Section, CountIdent);
        if (Count > 0) {
            WriteEntry(Section, CountIdent, IntToStr(Count));
            for (int32_t I = 0; I < Count; ++I)
                WriteEntry(Section, ItemIdent + IntToStr(I), Values[static_cast<size_t>(I)]);
        }
    });
}

// Only the INI file refuses texts: a line break, or text its encoding cannot hold.
void TRegFiler::CheckIniEntries(const std::string& Section, const std::string& CountIdent, const std::string& ItemIdent,
    const std::vector<std::string>& Values)
{
    if (Values.empty() || !FBatch || FBatch->FileName() != FLocation->IniFileName() || Section.empty())
        return;
    FBatch->CheckWrite(Section, CountIdent, IntToStr(static_cast<int32_t>(Values.size())));
    for (size_t I = 0; I < Values.size(); ++I)
        FBatch->CheckWrite(Section, ItemIdent + IntToStr(static_cast<int32_t>(I)), Values[I]);
}

std::unique_ptr<TRegIniFile> TRegFiler::CreateRegIniFile()
{
    if (FLocation->RegType() == TRegType::rtReg && !FLocation->RegDir().empty())
        return std::make_unique<TRegIniFile>(FLocation->RegDir());
    ShowErrorBox("can not create Registry object.");
    return nullptr;
}

std::unique_ptr<TIniFile> TRegFiler::CreateIniFile()
{
    if (FLocation->RegType() != TRegType::rtIni || FLocation->IniFileName().empty()) {
        ShowErrorBox("can not create Inifile object.");
        return nullptr;
    }
    if (FBatch && FBatch->FileName() == FLocation->IniFileName())
        return std::make_unique<TIniFile>(*FBatch);
    return std::make_unique<TIniFile>(FLocation->IniFileName());
}

void TRegFiler::InOneBatch(const std::function<void()>& Operation)
{
    if (FBatch || FLocation->RegType() != TRegType::rtIni || FLocation->IniFileName().empty()) {
        Operation();
        return;
    }
    TIniBatch Batch(FLocation->IniFileName());
    FBatch = &Batch;
    try {
        Operation();
    } catch (...) {
        FBatch = nullptr;
        try {
            Batch.Commit();
        } catch (const EIniFileException&) {
            // The first error is the one to report.
        }
        throw;
    }
    FBatch = nullptr;
    Batch.Commit();
}
