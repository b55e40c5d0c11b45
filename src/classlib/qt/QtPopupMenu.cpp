/*
 * Shows a tree of menu items as a modal QMenu and returns the item picked. AddItems fills one menu
 * per level of the tree and calls itself for submenus. Each leaf's address travels in its action's
 * data and is cast back after exec.
 */
#include "classlib/qt/QtPopupMenu.h"

#include "classlib/controls/MenuItem.h"

#include <QAction>
#include <QMenu>

namespace {

void AddItems(QMenu& Menu, const TMenuItem& Items)
{
    for (int I = 0; I < Items.Count(); ++I) {
        TMenuItem* Item = Items.Items(I);
        if (!Item->Visible())
            continue;
        if (Item->IsLine()) {
            Menu.addSeparator();
            continue;
        }
        const QString Caption = QString::fromStdString(Item->Caption());
        if (Item->Count() > 0) {
            QMenu* Sub = Menu.addMenu(Caption);
            Sub->setEnabled(Item->Enabled());
            AddItems(*Sub, *Item);
            continue;
        }
        QAction* Action = Menu.addAction(Caption);
        Action->setEnabled(Item->Enabled());
        Action->setCheckable(Item->Checked());
        Action->setChecked(Item->Checked());
        Action->setData(QVariant::fromValue(static_cast<void*>(Item)));
    }
}

}

TMenuItem* QtTrackPopupMenu(const TMenuItem& Items, TPoint Pos)
{
    QMenu Menu;
    AddItems(Menu, Items);
    const QAction* Chosen = Menu.exec(QPoint(Pos.X, Pos.Y));
    // The action belongs to Menu, so its data is read before Menu is destroyed on return.
    return Chosen ? static_cast<TMenuItem*>(Chosen->data().value<void*>()) : nullptr;
}
