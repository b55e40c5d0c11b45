/*
 * Shows a tree of menu items as a modal QMenu and reports the item picked, together with the keys
 * and buttons released meanwhile. AddItems builds the menus and puts the address of each leaf item
 * into its action. While exec runs, a recorder filters the events of the menu and its submenus.
 * The outcome is then put together from the chosen action and the recorder's bits.
 */
#include "classlib/linux/QtPopupMenu.h"

#include "classlib/controls/MenuItem.h"
#include "classlib/linux/QtKeyMap.h"
#include "classlib/system/KeyboardState.h"

#include <QAction>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>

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
        // A check mark needs a checkable action, so only checked items become checkable. Picking
        // one toggles Qt's action, not the TMenuItem.
        Action->setCheckable(Item->Checked());
        Action->setChecked(Item->Checked());
        Action->setData(QVariant::fromValue(static_cast<void*>(Item)));
    }
}

uint16_t ButtonKeyOf(Qt::MouseButton Button)
{
    switch (Button) {
    case Qt::LeftButton: return VK_LBUTTON;
    case Qt::RightButton: return VK_RBUTTON;
    case Qt::MiddleButton: return VK_MBUTTON;
    default: return 0;
    }
}

// Watches the menus for the keys and buttons that go up while they are
// open; a key that goes down again is held once more. Repeats Qt flags say
// nothing of the key.
class TReleaseRecorder : public QObject {
public:
    std::bitset<256> Released;

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override
    {
        switch (Event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            if (const auto* Key = static_cast<QKeyEvent*>(Event); !Key->isAutoRepeat())
                Record(VirtualKeyOf(Key->key(), Key->nativeScanCode()), Event->type() == QEvent::KeyRelease);
            break;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseButtonRelease:
            Record(ButtonKeyOf(static_cast<QMouseEvent*>(Event)->button()), Event->type() == QEvent::MouseButtonRelease);
            break;
        default: break;
        }
        return QObject::eventFilter(Watched, Event);
    }

private:
    void Record(uint16_t Key, bool Up)
    {
        // 0 means no virtual key and is dropped. A release sets the bit and a press clears it, so
        // up followed by down leaves it clear. Codes must stay below 256, or set throws
        // std::out_of_range.
        if (Key)
            Released.set(Key, Up);
    }
};

}

TMenuOutcome QtTrackPopupMenu(const TMenuItem& Items, TPoint Pos)
{
    // Declared before Menu, so it is destroyed after the menus that it filters.
    TReleaseRecorder Recorder;
    QMenu Menu;
    AddItems(Menu, Items);
    Menu.installEventFilter(&Recorder);
    // findChildren searches recursively and so reaches nested submenus, but only those that
    // AddItems has already created.
    for (QMenu* Sub : Menu.findChildren<QMenu*>())
        Sub->installEventFilter(&Recorder);
    const QAction* Chosen = Menu.exec(QPoint(Pos.X, Pos.Y));
    TMenuOutcome Outcome;
    Outcome.Chosen = Chosen ? static_cast<TMenuItem*>(Chosen->data().value<void*>()) : nullptr;
    Outcome.Released = Recorder.Released;
    return Outcome;
}
