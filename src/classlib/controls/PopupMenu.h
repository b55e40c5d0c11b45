#pragma once

#include "classlib/core/Component.h"
#include "classlib/core/Types.h"

#include <memory>

class TMenuItem;

// A menu that pops up at a point and runs its own modal loop.
class TPopupMenu : public TComponent {
public:
    explicit TPopupMenu(TComponent* AOwner);
    ~TPopupMenu() override;

    // The root of the menu's items.
    TMenuItem* Items() const { return FItems.get(); }

    // Opens the menu with its top-left corner at (X, Y) on the screen and
    // returns only after it has closed, chosen or dismissed. The menu takes
    // the release of the button or key that is held while it opens. The
    // chosen item's OnClick runs from the message queue once Popup has
    // returned, as the menu's command message does.
    virtual void Popup(int X, int Y);
    TPoint PopupPoint() const { return FPopupPoint; }

    // A right-button release on a control using this menu opens it.
    bool AutoPopup() const { return FAutoPopup; }
    void SetAutoPopup(bool Value) { FAutoPopup = Value; }

    // Raised before the menu opens.
    TNotifyEvent OnPopup;

private:
    std::unique_ptr<TMenuItem> FItems;
    TPoint FPopupPoint;
    bool FAutoPopup = true;
};
