/*
 * Publishes the panel's properties and registers its class for streaming while the program starts
 * up. The panel has no behaviour of its own here: its constructor passes the owner on, and the
 * entries it lists are all marked as inherited.
 */
#include "classlib/controls/Panel.h"

#include "classlib/streaming/Properties.h"

namespace {

// Registration may run before other files' globals are ready. That works because ClassInfo builds
// its table at the first call.
[[maybe_unused]] const bool Registered = RegisterStreamedClass(TPanel::ClassInfo());

}

// Defined here, so that a program that makes a panel links its registration.
TPanel::TPanel(TComponent* AOwner) : TCustomPanel(AOwner) {}

const TClassInfo& TPanel::ClassInfo()
{
    // Built once; the ancestor's table is asked for first, as an argument.
    static const TClassInfo Info = TClassInfo::Of<TPanel>(&TCustomPanel::ClassInfo(), {
        Inherited("Tag"),
        Inherited("Left"),
        Inherited("Top"),
        Inherited("Width"),
        Inherited("Height"),
        Inherited("Cursor"),
        Inherited("Hint"),
        Inherited("Alignment"),
        Inherited("BevelInner"),
        Inherited("BevelOuter"),
        Inherited("BevelWidth"),
        Inherited("BorderStyle"),
        Inherited("Caption"),
        Inherited("Color"),
        Inherited("DragMode"),
        Inherited("Enabled"),
        Inherited("Font"),
        Inherited("ParentColor"),
        Inherited("ParentFont"),
        Inherited("ParentShowHint"),
        Inherited("PopupMenu"),
        Inherited("ShowHint"),
        Inherited("TabOrder"),
        Inherited("TabStop"),
        Inherited("Visible"),
    });
    return Info;
}
