/*
 * Checks that a control stored as a streamed image comes back as new instances, from the ini file
 * and from the registry, and that a bad image changes nothing. The fixture builds a form whose
 * published fields hold a panel, a label and a bevel button. Tests store an image with
 * WriteControl, or plant bytes through StoreImage or the ini file, then call ReadControl and look
 * at fields, names and counts. After a successful read the fields hold the new controls and
 * earlier pointers are stale; after a damaged one the old tree must stand and Boxes must hold one
 * message.
 */
#include "settings/SettingsFixture.h"

#include "classlib/controls/Label.h"
#include "classlib/controls/Panel.h"
#include "classlib/controls/PopupMenu.h"
#include "classlib/controls/support/Harness.h"
#include "classlib/core/Stream.h"
#include "classlib/graphics/Font.h"
#include "classlib/streaming/Properties.h"
#include "classlib/system/IniFile.h"
#include "controls/bevelbutton/CuteButton.h"

namespace {

// A window that keeps its parts in published fields, as stored windows do.
class TFieldForm : public TForm {
public:
    using TForm::TForm;
    static const TClassInfo& ClassInfo();

    TPanel* Panel1 = nullptr;
    TLabel* Label1 = nullptr;
    TCuteButton* CuteButton1 = nullptr;
};

// Ties each component name to the member that holds it, so a read can point the member at the new
// instance. The name must match the one given by SetName, and the member's type limits what it can
// hold. The static is built on the first call and then shared, so the reference stays good.
const TClassInfo& TFieldForm::ClassInfo()
{
    static const TClassInfo Info = TClassInfo::Of<TFieldForm>(&TForm::ClassInfo(), {}).NotCreatable().Fields({
        Field("Panel1", &TFieldForm::Panel1),
        Field("Label1", &TFieldForm::Label1),
        Field("CuteButton1", &TFieldForm::CuteButton1),
    });
    return Info;
}

// Exists for its initialiser, which registers the form's class before the tests run; the value
// itself is not read.
[[maybe_unused]] const bool Registered = RegisterStreamedClass(TFieldForm::ClassInfo());

// Two images are equal only if the properties written and the children match, so tests compare
// these bytes instead of checking each property. The signature and the closing list end make the
// result fit to be stored as it is.
std::vector<uint8_t> ImageOf(const TComponent& Component)
{
    TMemoryStream Stream;
    TWriter Writer(Stream, Component.Owner());
    Writer.WriteSignature();
    Writer.WriteComponent(Component);
    Writer.WriteListEnd();
    return Stream.Bytes();
}

class ControlImage : public SettingsFixture {
protected:
    ControlImage()
    {
        // Errors are collected in Boxes, so a test can count them and read their text.
        RecordErrorBoxes();
        Form->SetBounds(100, 100, 300, 200);
        Form->Show();
        Manager.SetRegDir("Software\\Example");
        AddItem("Image", "Controls", "Panel");

        Form->Panel1 = new TPanel(Form);
        Form->Panel1->SetName("Panel1");
        Form->Panel1->SetParent(Form);
        Form->Panel1->SetBounds(5, 6, 200, 100);
        Form->Panel1->SetCaption("Tray");
        Form->Label1 = new TLabel(Form);
        Form->Label1->SetName("Label1");
        Form->Label1->SetParent(Form->Panel1);
        Form->Label1->SetCaption("Drive");
        Form->CuteButton1 = new TCuteButton(Form);
        Form->CuteButton1->SetName("CuteButton1");
        Form->CuteButton1->SetParent(Form->Panel1);
        Form->CuteButton1->SetCaption("CD  OUT");
        Form->CuteButton1->SetFlat(true);
        Form->CuteButton1->Font()->SetStyle({fsBold, fsItalic});
        // The menu belongs to the form and not to the panel, so the panel's image can only refer
        // to it. A read has to link the new button to this same menu.
        Form->CuteButton1->SetDropDownMenu(Menu);
    }

    TRegFiler* Filer() { return Manager.GetFiler("Image"); }

    // Stores the bytes unchecked, past WriteControl, which lets tests plant damaged images and
    // even an empty one.
    void StoreImage(const std::vector<uint8_t>& Bytes)
    {
        TMemoryStream Stream;
        Stream.WriteBuffer(Bytes.data(), static_cast<int64_t>(Bytes.size()));
        Filer()->WriteStream(&Stream);
    }

    // The old tree is still there, named as before, and the fields hold it.
    void ExpectOldTreeInPlace(TPanel* Panel, TLabel* Label, TCuteButton* Button, const std::string& What)
    {
        EXPECT_EQ(Form->Panel1, Panel) << What;
        EXPECT_EQ(Form->Label1, Label) << What;
        EXPECT_EQ(Form->CuteButton1, Button) << What;
        EXPECT_EQ(Form->FindComponent("Panel1"), Panel) << What;
        EXPECT_EQ(Form->FindComponent("Label1"), Label) << What;
        EXPECT_EQ(Form->FindComponent("CuteButton1"), Button) << What;
        // The menu, the panel, the label and the button. A component left over from a read that
        // failed halfway would make it more.
        EXPECT_EQ(Form->ComponentCount(), 4) << What;
        EXPECT_EQ(Panel->ControlCount(), 2) << What;
    }

    THarness Harness;
    // Members are set up in this order: the form needs the harness running, and the menu's
    // initialiser uses Form. The form owns the menu and the controls, so nothing here deletes
    // them.
    TFieldForm* Form = new TFieldForm(Application);
    TPopupMenu* Menu = [this] {
        auto* M = new TPopupMenu(Form);
        M->SetName("PopupMenu1");
        return M;
    }();
};

}

TEST_F(ControlImage, APanelWithChildrenIsReplacedByNewInstancesOnBothBackEnds)
{
    for (const TRegType Type : {TRegType::rtIni, TRegType::rtReg}) {
        Manager.SetRegType(Type);
        const std::vector<uint8_t> Before = ImageOf(*Form->Panel1);
        Filer()->WriteControl(Form->Panel1);
        TPanel* Old = Form->Panel1;
        // Makes the live panel differ from the stored one; without this, a read that did nothing
        // would pass the caption check.
        Old->SetCaption("changed since");

        // Old must not be used after this call. The new panel is reached through the form's field,
        // which the read has to update.
        Filer()->ReadControl(Old);
        TPanel* New = Form->Panel1;
        ASSERT_NE(New, nullptr);
        EXPECT_EQ(Form->FindComponent("Panel1"), New);
        EXPECT_EQ(New->Caption(), "Tray");
        EXPECT_EQ(New->Parent(), Form);
        EXPECT_EQ(Form->Label1->Parent(), New);
        EXPECT_EQ(Form->CuteButton1->Parent(), New);
        EXPECT_EQ(Form->CuteButton1->DropDownMenu(), Menu);
        EXPECT_EQ(Form->ComponentCount(), 4); // the menu and three new controls
        EXPECT_EQ(ImageOf(*New), Before) << static_cast<int>(Type);
    }
}

TEST_F(ControlImage, ABevelButtonRoundTripsOnBothBackEnds)
{
    for (const TRegType Type : {TRegType::rtIni, TRegType::rtReg}) {
        Manager.SetRegType(Type);
        // Taken from the field in each pass, because the read in the pass before has replaced the
        // button.
        TCuteButton* Button = Form->CuteButton1;
        Button->SetMarginY(7);
        Button->SetDisabledColor(0x00123456);
        Button->SetEgnoreContClick(true);
        const std::vector<uint8_t> Before = ImageOf(*Button);
        Filer()->WriteControl(Button);
        Button->SetMarginY(1);

        Filer()->ReadControl(Button);
        ASSERT_NE(Form->CuteButton1, nullptr);
        EXPECT_EQ(Form->CuteButton1->MarginY(), 7);
        EXPECT_EQ(Form->CuteButton1->Parent(), Form->Panel1);
        EXPECT_EQ(ImageOf(*Form->CuteButton1), Before) << static_cast<int>(Type);
    }
}

TEST_F(ControlImage, TheSettingsManagerImageRoundTripsThroughTheStoreOnBothBackEnds)
{
    // A manager is itself a component, so it can serve as the image's content. Its own type and
    // directory are just data here; the fixture's Manager decides where the image goes.
    TRegManager Stored(Form);
    Stored.SetName("RegManager1");
    Stored.SetRegType(TRegType::rtIni);
    Stored.SetRegDir("Software\\Trayvo");
    for (const char* Name : {"Form1Left", "Form1Top"}) {
        auto* Item = new TRegItem(Stored.RegItems());
        Item->SetName(Name);
        Item->SetSection("Form\\Form1");
    }
    const std::vector<uint8_t> Image = ImageOf(Stored);
    for (const TRegType Type : {TRegType::rtIni, TRegType::rtReg}) {
        Manager.SetRegType(Type);
        StoreImage(Image);
        TMemoryStream Back;
        Filer()->ReadStream(&Back);
        ASSERT_EQ(Back.Bytes(), Image);
        // The copy is read into the same form and bears the name RegManager1, so the original
        // gives the name up first. It takes it back only after the block, when the reader and its
        // copy are gone.
        Stored.SetName("");
        {
            TReader Reader(Back.Bytes(), Form, nullptr);
            Reader.ReadImage();
            auto* Copy = dynamic_cast<TRegManager*>(Reader.Components().front());
            ASSERT_NE(Copy, nullptr);
            EXPECT_EQ(Copy->RegDir(), "Software\\Trayvo");
            ASSERT_EQ(Copy->RegItems()->Count(), 2);
            EXPECT_EQ(Copy->RegItems()->GetItem(1)->Name(), "Form1Top");
            EXPECT_EQ(ImageOf(*Copy), Image);
        } // not committed: the reader frees its copy
        Stored.SetName("RegManager1");
    }
}

TEST_F(ControlImage, ADamagedImageLeavesTheOldControlInPlace)
{
    TPanel* Panel = Form->Panel1;
    TLabel* Label = Form->Label1;
    TCuteButton* Button = Form->CuteButton1;
    const std::vector<uint8_t> Good = ImageOf(*Panel);
    std::vector<std::pair<std::string, std::vector<uint8_t>>> Images = {
        {"garbage", {'T', 'P', 'F', '0', 0xFF, 0x00, 0x13}},
        {"unknown class", {'T', 'P', 'F', '0', 4, 'T', 'B', 'a', 'd', 1, 'X', 0, 0, 0}},
        {"a huge length", {'T', 'P', 'F', '0', 6, 'T', 'P', 'a', 'n', 'e', 'l', 1, 'X', 7, 'C', 'a', 'p', 't', 'i', 'o', 'n',
                              12, 0xFF, 0xFF, 0xFF, 0x7F, 'a'}},
    };
    // A cut at 4 leaves the signature alone. A cut at size - 1 loses only the byte that ends the
    // list, so even an image with its whole component present counts as damaged without it.
    for (size_t Cut : {size_t{4}, Good.size() / 3, Good.size() / 2, Good.size() - 1})
        Images.emplace_back("cut at " + std::to_string(Cut), std::vector<uint8_t>(Good.begin(), Good.begin() + static_cast<long>(Cut)));
    // Each round adds 9 bytes: a length, six letters, an empty name and the end of the properties.
    // The next panel thus starts as a child of the last, 1000 levels down, and none is ever
    // closed.
    std::vector<uint8_t> Deep = {'T', 'P', 'F', '0'};
    for (int I = 0; I < 1000; ++I)
        Deep.insert(Deep.end(), {6, 'T', 'P', 'a', 'n', 'e', 'l', 0, 0});
    Images.emplace_back("deep nesting", Deep);
    // A label where the window keeps a panel: its field cannot hold it.
    std::vector<uint8_t> Retyped = Good;
    // Offset 5 skips the four signature bytes and the length of the class name. Both names have
    // six letters, so the length stays right and only the class changes.
    std::copy_n("TLabel", 6, Retyped.begin() + 5);
    Images.emplace_back("a class its field cannot hold", Retyped);

    // Panel, Label and Button serve for all the cases because no read here may replace them; a
    // case that did would fail the checks of its own round.
    for (const auto& [What, Image] : Images) {
        StoreImage(Image);
        Boxes.clear();
        Filer()->ReadControl(Panel);
        ExpectOldTreeInPlace(Panel, Label, Button, What);
        EXPECT_EQ(Boxes.size(), 1u) << What;
    }
}

// Images that hold no control, or whose lines are not all hexadecimal digits
// (as hand-edited entries may be), are damaged too: the box names the entry
// and the old tree stays, with its names and its fields.
TEST_F(ControlImage, ImagesWithoutAControlOrWithNonHexLinesShowTheEntryAndKeepTheOldTree)
{
    TPanel* Panel = Form->Panel1;
    TLabel* Label = Form->Label1;
    TCuteButton* Button = Form->CuteButton1;
    Filer()->WriteControl(Panel);
    const std::string Good = ReadBytes(IniPath);
    const std::string Line = TIniFile(IniPath).ReadString("Controls", "Panel_d0", "");
    // An empty Count keeps the stored one. Two digits make a byte, so substr(0, 10) keeps five
    // bytes and the sixth is spoilt, while substr(12) goes on with the seventh. 5450463000 is TPF0
    // and a 0: a valid frame with nothing in it.
    const struct {
        const char* What;
        std::string Count;
        std::string Line0;
    } Cases[] = {
        {"only the end of the list", "1", "00"},
        {"a signature and the end of the list", "1", "5450463000"},
        {"zz", "", Line.substr(0, 10) + "zz" + Line.substr(12)},
        {"-1", "", Line.substr(0, 10) + "-1" + Line.substr(12)},
        {"blanks", "", Line.substr(0, 10) + "  " + Line.substr(12)},
        {"a last odd digit that is none", "", Line + "x"},
    };
    for (const auto& Case : Cases) {
        // Each case starts again from the good file, so the edits of the case before do not add
        // up.
        WriteBytes(IniPath, Good);
        if (!Case.Count.empty())
            TIniFile(IniPath).WriteString("Controls", "Panel_c", Case.Count);
        TIniFile(IniPath).WriteString("Controls", "Panel_d0", Case.Line0);
        Boxes.clear();
        Filer()->ReadControl(Panel);
        ExpectOldTreeInPlace(Panel, Label, Button, Case.What);
        ASSERT_EQ(Boxes.size(), 1u) << Case.What;
        EXPECT_NE(Boxes[0].find("[Controls] Panel"), std::string::npos) << Boxes[0];
    }
}

// Entries that are there but hold no bytes are damaged too: a count of lines
// that are missing or empty, a count that is no number of lines, and in the
// registry an empty value. A count past the bound shows its own box alone.
TEST_F(ControlImage, StoredEntriesWithoutBytesShowTheEntryAndKeepTheOldTree)
{
    TPanel* Panel = Form->Panel1;
    TLabel* Label = Form->Label1;
    TCuteButton* Button = Form->CuteButton1;
    Filer()->WriteControl(Panel);
    const std::string Line = TIniFile(IniPath).ReadString("Controls", "Panel_d0", "");
    // Line is a good first line, so in the entries with the counts x and -1 the count alone is at
    // fault.
    const std::string Files[] = {
        "[Controls]\nPanel_c=5\n",
        "[Controls]\nPanel_c=2\nPanel_d0=\nPanel_d1=\"\"\n",
        "[Controls]\nPanel_c=x\nPanel_d0=" + Line + "\n",
        "[Controls]\nPanel_c=-1\nPanel_d0=" + Line + "\n",
        "[Controls]\nPanel_c=\n",
        "[Controls]\nPanel_c=70000\n",
    };
    for (const std::string& File : Files) {
        WriteBytes(IniPath, File);
        Boxes.clear();
        Filer()->ReadControl(Panel);
        ExpectOldTreeInPlace(Panel, Label, Button, File);
        ASSERT_EQ(Boxes.size(), 1u) << File;
        EXPECT_NE(Boxes[0].find("[Controls] Panel"), std::string::npos) << Boxes[0];
    }

    // Nothing has been stored in the registry yet, and a missing value is no damage: the read
    // shows no box. Only after the empty value is written does the same read complain.
    Manager.SetRegType(TRegType::rtReg);
    Boxes.clear();
    Filer()->ReadControl(Panel);
    EXPECT_TRUE(Boxes.empty());
    StoreImage({});
    Filer()->ReadControl(Panel);
    ExpectOldTreeInPlace(Panel, Label, Button, "an empty registry value");
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_NE(Boxes[0].find("[Controls] Panel"), std::string::npos) << Boxes[0];
}

// An image of more lines than a read takes is not written: the box names
// the entry, and the image stored before stays and still reads.
TEST_F(ControlImage, AnImagePastTheBoundIsRefusedAndTheStoredOneStays)
{
    TPanel* Panel = Form->Panel1;
    Filer()->WriteControl(Panel);
    const std::string Stored = ReadBytes(IniPath);
    // The caption has 32 characters for each line allowed and the rest of the image comes on top,
    // which takes it past the bound.
    Panel->SetCaption(std::string(static_cast<size_t>(TRegFiler::MaxListCount) * 32, 'x'));
    Filer()->WriteControl(Panel);
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_NE(Boxes[0].find("[Controls] Panel_c="), std::string::npos) << Boxes[0].substr(0, 200);
    // The file is the same byte for byte, so the refusal must come before any line of the new
    // image is written.
    EXPECT_EQ(ReadBytes(IniPath), Stored);
    Filer()->ReadControl(Panel);
    // Still the one box from the refused write; the read adds none.
    EXPECT_EQ(Boxes.size(), 1u);
    ASSERT_NE(Form->Panel1, nullptr);
    EXPECT_EQ(Form->Panel1->Caption(), "Tray");
}

// Such lines read as streams keep their lenient rule: a pair that is not
// hexadecimal is a 0 byte, without a word.
TEST_F(ControlImage, NonHexLinesStillReadAsStreams)
{
    // The line is taken in pairs: 61, zz, -1, two blanks and 6G. Only the first is hexadecimal, so
    // the bytes are 0x61 and four zeros; 6G gives 0 and not 6.
    WriteBytes(IniPath, "[Controls]\nPanel_c=1\nPanel_d0=61zz-1  6G\n");
    TMemoryStream Stream;
    Filer()->ReadStream(&Stream);
    EXPECT_EQ(Stream.Bytes(), (std::vector<uint8_t>{0x61, 0, 0, 0, 0}));
    EXPECT_TRUE(Boxes.empty());
}

TEST_F(ControlImage, FieldsOfOldControlsThatTheImageLacksAreCleared)
{
    Form->Label1->SetParent(Form); // written apart from the panel, so not in its image
    Filer()->WriteControl(Form->Panel1);
    // The label is back under the panel before the read, so it goes with the old tree although the
    // image has no successor for it. Its field must then be null and not point to the freed label.
    Form->Label1->SetParent(Form->Panel1);
    Filer()->ReadControl(Form->Panel1);
    EXPECT_EQ(Form->Label1, nullptr);
    EXPECT_EQ(Form->FindComponent("Label1"), nullptr);
    ASSERT_NE(Form->CuteButton1, nullptr);
    EXPECT_EQ(Form->CuteButton1->Parent(), Form->Panel1);
}

TEST_F(ControlImage, FormsUnownedControlsAndEmptyStoresAreLeftAlone)
{
    Filer()->WriteControl(Form);
    // Not even a file is made when the control is a form.
    EXPECT_TRUE(Folder.Names().empty());

    TPanel* Panel = Form->Panel1;
    Filer()->ReadControl(Panel);
    ExpectOldTreeInPlace(Panel, Form->Label1, Form->CuteButton1, "nothing stored");

    // With an image now in the store, the next read is turned down because of the form and not for
    // want of data.
    Filer()->WriteControl(Panel);
    Filer()->ReadControl(Form);
    EXPECT_EQ(Form->Panel1, Panel);

    // It has no owner in which a new instance could take its place, and it lives on the stack, so
    // the read must neither replace nor free it.
    TPanel Unowned(nullptr);
    Unowned.SetName("Loose");
    Filer()->ReadControl(&Unowned);
    EXPECT_EQ(Unowned.Name(), "Loose");
}
