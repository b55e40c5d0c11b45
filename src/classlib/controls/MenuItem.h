#pragma once

#include "classlib/core/Component.h"

#include <string>
#include <vector>

// An entry of a menu, and the list of the entries below it. A caption of
// "-" makes a separator line; '&' marks the accelerator character.
class TMenuItem : public TComponent {
public:
    explicit TMenuItem(TComponent* AOwner);
    // Frees the items below it.
    ~TMenuItem() override;

    const std::string& Caption() const { return FCaption; }
    void SetCaption(const std::string& Value) { FCaption = Value; }
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool Value) { FEnabled = Value; }
    bool Visible() const { return FVisible; }
    void SetVisible(bool Value) { FVisible = Value; }
    bool Checked() const { return FChecked; }
    void SetChecked(bool Value) { FChecked = Value; }
    bool IsLine() const { return FCaption == "-"; }

    int Count() const { return static_cast<int>(FItems.size()); }
    TMenuItem* Items(int Index) const;
    TMenuItem* Parent() const { return FParent; }
    // Takes the item over: this item frees it.
    void Add(TMenuItem* Item);
    void Insert(int Index, TMenuItem* Item);
    // Detaches the item; the caller frees it.
    void Remove(TMenuItem* Item);

    // Raises OnClick.
    virtual void Click();
    TNotifyEvent OnClick;

private:
    std::string FCaption;
    bool FEnabled = true;
    bool FVisible = true;
    bool FChecked = false;
    TMenuItem* FParent = nullptr;
    std::vector<TMenuItem*> FItems;
};
