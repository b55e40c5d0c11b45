#pragma once

#include "settings/RegManager.h"
#include "classlib/system/ErrorBox.h"
#include "classlib/system/ScratchRegistry.h"
#include "classlib/system/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// A manager on an INI file in a fresh folder, with an empty registry-style
// store of its own and the error boxes recorded instead of shown.
class SettingsFixture : public ::testing::Test, private TErrorBoxSink {
protected:
    SettingsFixture()
    {
        FPreviousSink = InstallErrorBoxSink(this);
        Manager.SetRegType(TRegType::rtIni);
        Manager.SetIniFileName(IniPath);
    }
    ~SettingsFixture() override
    {
        InstallErrorBoxSink(FPreviousSink);
    }

    // Takes the error boxes back from a sink installed after the fixture's.
    void RecordErrorBoxes() { InstallErrorBoxSink(this); }

    TRegItem* AddItem(const std::string& Name, const std::string& Section, const std::string& Ident,
        const std::string& DefaultValue = "")
    {
        auto* Item = new TRegItem(Manager.RegItems());
        Item->SetName(Name);
        Item->SetSection(Section);
        Item->SetIdent(Ident);
        Item->SetDefaultValue(DefaultValue);
        return Item;
    }

    TTempFolder Folder;
    TScratchRegistry ScratchStore{Folder};
    std::string IniPath = Folder.File("Trayvo.ini");
    TRegManager Manager{nullptr};
    // The texts of the error boxes shown, in order.
    std::vector<std::string> Boxes;

private:
    void ShowError(const std::string& Text) override { Boxes.push_back(Text); }

    TErrorBoxSink* FPreviousSink = nullptr;
};
