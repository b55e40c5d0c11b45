/*
 * Runs a popup menu from the OnPopup event to the choice of an item. The desktop tracks the menu,
 * the input service is told of the release the menu took, and the item's click is queued.
 */
#include "classlib/controls/PopupMenu.h"

#include "classlib/controls/ApplicationServices.h"
#include "classlib/controls/Desktop.h"
#include "classlib/controls/InputServices.h"
#include "classlib/controls/InvalidOperation.h"
#include "classlib/controls/MenuItem.h"
#include "classlib/core/ComponentRef.h"

TPopupMenu::TPopupMenu(TComponent* AOwner) : TComponent(AOwner), FItems(std::make_unique<TMenuItem>(nullptr)) {}

TPopupMenu::~TPopupMenu() = default;

void TPopupMenu::Popup(int X, int Y)
{
    TApplicationServices* Runner = ApplicationServicesOf(this);
    if (!Runner)
        throw EInvalidOperation("A popup menu needs an application among its owners");
    // An OnPopup handler may free this menu; Self then turns null and no member is touched.
    const TComponentRef<TPopupMenu> Self(this);
    FireEvent(OnPopup, this);
    if (!Self)
        return;
    FPopupPoint = {X, Y};
    const TMenuOutcome Outcome = Desktop().TrackPopupMenu(*FItems, FPopupPoint);
    TComponentRef<TMenuItem> Chosen(Outcome.Chosen);
    Runner->Input().InputTakenByMenu(Outcome.Released);
    if (Chosen)
        Runner->PostCall([Chosen] {
            // The item may have been freed while the call waited in the queue.
            if (Chosen)
                Chosen->Click();
        });
}
