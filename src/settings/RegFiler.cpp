#include "settings/RegFiler.h"

#include "settings/RegManager.h"
#include "classlib/core/Convert.h"
#include "classlib/core/TextUtils.h"
#include "classlib/system/ErrorBox.h"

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

// The words only a default may use for true; stored values must be numbers.
bool IsTrueDefault(const std::string& DefaultValue)
{
    const std::string Upper = UpperCase(DefaultValue);
    return Upper == "1" || Upper == "TRUE" || Upper == "YES";
}

}

TRegFiler::TRegFiler(TRegManager* Manager) : FManager(Manager) {}

TRegFiler::~TRegFiler()
{
    Bind(nullptr);
}

void TRegFiler::Bind(TRegItem* Item)
{
    if (FItem == Item)
        return;
    if (FItem)
        std::erase(FItem->FFilers, this);
    FItem = Item;
    if (FItem)
        FItem->FFilers.push_back(this);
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
    WithBackEnd(*this, FManager->RegType(), Section, Ident,
        [&](auto& BackEnd) { Result = BackEnd.ReadString(Section, Ident, Default); });
    return Result;
}

void TRegFiler::WriteEntry(const std::string& Section, const std::string& Ident, const std::string& Value)
{
    WithBackEnd(*this, FManager->RegType(), Section, Ident,
        [&](auto& BackEnd) { BackEnd.WriteString(Section, Ident, Value); });
}

void TRegFiler::DeleteEntry(const std::string& Section, const std::string& Ident)
{
    WithBackEnd(*this, FManager->RegType(), Section, Ident, [&](auto& BackEnd) { BackEnd.DeleteKey(Section, Ident); });
}

// The composite values come later; until then they keep nothing.
void TRegFiler::ReadFont(TFont*) {}
void TRegFiler::WriteFont(TFont*) {}
void TRegFiler::ReadStrings(TStrings*) {}
void TRegFiler::WriteStrings(TStrings*) {}
void TRegFiler::ReadStream(TStream*) {}
void TRegFiler::WriteStream(TStream*) {}
void TRegFiler::ReadControl(TWinControl*) {}
void TRegFiler::WriteControl(TControl*) {}

std::unique_ptr<TRegIniFile> TRegFiler::CreateRegIniFile()
{
    if (FManager->RegType() == TRegType::rtReg && !FManager->RegDir().empty())
        return std::make_unique<TRegIniFile>(FManager->RegDir());
    ShowErrorBox("can not create Registry object.");
    return nullptr;
}

std::unique_ptr<TIniFile> TRegFiler::CreateIniFile()
{
    if (FManager->RegType() == TRegType::rtIni && !FManager->IniFileName().empty())
        return std::make_unique<TIniFile>(FManager->IniFileName());
    ShowErrorBox("can not create Inifile object.");
    return nullptr;
}
