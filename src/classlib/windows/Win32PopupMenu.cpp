#include "classlib/windows/Win32PopupMenu.h"

#include "classlib/controls/MenuItem.h"
#include "classlib/windows/Win32Text.h"
#include "classlib/windows/Win32Api.h"

#include <stdexcept>
#include <vector>

namespace {

// A popup menu and the items behind its command numbers (the number is the
// index plus one; 0 is "nothing chosen").
class TMenuHandle {
public:
    TMenuHandle() : FMenu(CreatePopupMenu())
    {
        if (!FMenu)
            throw std::runtime_error("Windows could not make a popup menu");
    }
    // Destroying the menu destroys its submenus with it.
    ~TMenuHandle() { DestroyMenu(FMenu); }
    TMenuHandle(const TMenuHandle&) = delete;
    TMenuHandle& operator=(const TMenuHandle&) = delete;

    HMENU Menu() const { return FMenu; }

private:
    HMENU FMenu;
};

void AddItems(HMENU Menu, const TMenuItem& Items, std::vector<TMenuItem*>& Commands)
{
    for (int I = 0; I < Items.Count(); ++I) {
        TMenuItem* Item = Items.Items(I);
        if (!Item->Visible())
            continue;
        if (Item->IsLine()) {
            AppendMenuW(Menu, MF_SEPARATOR, 0, nullptr);
            continue;
        }
        const std::wstring Caption = WideFromUtf8(Item->Caption());
        const UINT Enabled = Item->Enabled() ? MF_ENABLED : MF_GRAYED;
        if (Item->Count() > 0) {
            const HMENU Sub = CreatePopupMenu();
            AddItems(Sub, *Item, Commands);
            AppendMenuW(Menu, MF_POPUP | Enabled, reinterpret_cast<UINT_PTR>(Sub), Caption.c_str());
            continue;
        }
        Commands.push_back(Item);
        AppendMenuW(Menu, MF_STRING | Enabled | (Item->Checked() ? MF_CHECKED : MF_UNCHECKED), Commands.size(), Caption.c_str());
    }
}

}

TMenuOutcome Win32TrackPopupMenu(const TMenuItem& Items, TPoint Pos, HWND__* Owner)
{
    const TMenuHandle Menu;
    std::vector<TMenuItem*> Commands;
    AddItems(Menu.Menu(), Items, Commands);
    // A menu closes on a click elsewhere only while its owner is in the
    // foreground; the posted message lets it close at once when dismissed.
    SetForegroundWindow(Owner);
    const auto Chosen = static_cast<size_t>(
        TrackPopupMenu(Menu.Menu(), TPM_RETURNCMD | TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RIGHTBUTTON, Pos.X, Pos.Y, 0, Owner, nullptr));
    PostMessageW(Owner, WM_NULL, 0, 0);
    TMenuOutcome Outcome;
    Outcome.Chosen = Chosen > 0 && Chosen <= Commands.size() ? Commands[Chosen - 1] : nullptr;
    // The thread's key state follows the input messages taken from its
    // queue, the menu's included: a key up in it had its release taken, and
    // one still down sends its release later.
    for (int Key = 1; Key < 256; ++Key)
        Outcome.Released[Key] = GetKeyState(Key) >= 0;
    return Outcome;
}
