/*
 * Answers accessibility clients through a COM object for a form's client area and raises window
 * events when its controls change. AnswerGetObject makes one TClientAccessible per request and
 * hands it over through LresultFromObject; the client's later calls carry child ids, which
 * ControlOf resolves against a freshly flattened control tree. AccessibleChanged numbers the
 * controls by the same flattening, so the id in an event and the id in a call mean the same
 * control. Ids are positions, not identities: they shift when controls come, go or change their
 * order.
 */
#include "classlib/windows/Win32Accessible.h"

#include "classlib/controls/Accessible.h"
#include "classlib/controls/Control.h"
#include "classlib/core/ComponentRef.h"
#include "classlib/windows/Win32Text.h"

#include <string>
#include <vector>

#include "classlib/windows/Win32Api.h"

#include <oleacc.h>

namespace {

// The form and every control inside it, depth first, each level in tab
// order; a control's child id is its index here.
std::vector<TControl*> Flattened(TControl& Root)
{
    std::vector<TControl*> All{&Root};
    // Children go in right behind their parent, so the loop reaches them before the parent's
    // siblings. The list grows while it is walked, which is why the size is read anew on each pass
    // and positions are used instead of iterators, which an insertion would invalidate. A form F
    // with A and B, where A holds A1, goes from F to F, A, B to F, A, A1, B, giving the ids 0 to
    // 3.
    for (size_t I = 0; I < All.size(); ++I) {
        const std::vector<TControl*> Children = AccessibleChildren(*All[I]);
        All.insert(All.begin() + static_cast<std::ptrdiff_t>(I) + 1, Children.begin(), Children.end());
    }
    return All;
}

long MsaaRole(TAccessibleRole Role)
{
    switch (Role) {
    case arPushButton: return ROLE_SYSTEM_PUSHBUTTON;
    case arLink: return ROLE_SYSTEM_LINK;
    case arStaticText: return ROLE_SYSTEM_STATICTEXT;
    case arImage: return ROLE_SYSTEM_GRAPHIC;
    case arWindow: return ROLE_SYSTEM_CLIENT;
    case arDialog: return ROLE_SYSTEM_DIALOG;
    default: return ROLE_SYSTEM_PANE;
    }
}

long MsaaState(TAccessibleStates States)
{
    long State = 0;
    if (States.Contains(asFocusable))
        State |= STATE_SYSTEM_FOCUSABLE;
    if (States.Contains(asFocused))
        State |= STATE_SYSTEM_FOCUSED;
    if (States.Contains(asPressed))
        State |= STATE_SYSTEM_PRESSED;
    // MSAA flags the exceptions, so enabled and visible are tested the other way round. A control
    // that is enabled, visible and focusable yields STATE_SYSTEM_FOCUSABLE alone.
    if (!States.Contains(asEnabled))
        State |= STATE_SYSTEM_UNAVAILABLE;
    if (!States.Contains(asVisible))
        State |= STATE_SYSTEM_INVISIBLE;
    if (States.Contains(asDefault))
        State |= STATE_SYSTEM_DEFAULT;
    return State;
}

HRESULT Number(long Value, VARIANT* Out)
{
    if (!Out)
        return E_INVALIDARG;
    Out->vt = VT_I4;
    Out->lVal = Value;
    return S_OK;
}

// Empty text gives S_FALSE with a null string, the COM way to say that there is no value. A string
// that is returned belongs to the caller, who frees it with SysFreeString.
HRESULT Text(const std::string& Value, BSTR* Out)
{
    if (!Out)
        return E_INVALIDARG;
    *Out = nullptr;
    if (Value.empty())
        return S_FALSE;
    const std::wstring Wide = WideFromUtf8(Value);
    *Out = SysAllocStringLen(Wide.data(), static_cast<UINT>(Wide.size()));
    return *Out ? S_OK : E_OUTOFMEMORY;
}

// The form's client area. Clients may keep it after the form has gone; it
// then answers that it is no longer connected.
class TClientAccessible final : public IAccessible {
public:
    TClientAccessible(HWND Window, TFormWindowHost& Host) : FWindow(Window), FHost(Host), FForm(&Host.AccessibleRoot()) {}

    // IAccessible derives from IDispatch and that from IUnknown, so one pointer serves all three
    // ids. The pointer handed out carries a reference of its own, which the caller must release.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID Id, void** Out) override
    {
        if (!Out)
            return E_POINTER;
        if (IsEqualIID(Id, IID_IUnknown) || IsEqualIID(Id, IID_IDispatch) || IsEqualIID(Id, IID_IAccessible)) {
            *Out = static_cast<IAccessible*>(this);
            AddRef();
            return S_OK;
        }
        *Out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++FReferences; }
    ULONG STDMETHODCALLTYPE Release() override
    {
        // The count is copied because the member is gone after the delete.
        const ULONG Left = --FReferences;
        if (Left == 0)
            delete this;
        return Left;
    }

    // No type information, name lookup or Invoke is offered, so clients have to call the
    // IAccessible methods directly rather than by name.
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* Count) override
    {
        if (Count)
            *Count = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override
    {
        return E_NOTIMPL;
    }

    // The parent of a client area is the window object around it, for which Windows supplies the
    // accessible object.
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** Parent) override
    {
        if (!FForm)
            return CO_E_OBJNOTCONNECTED;
        return AccessibleObjectFromWindow(FWindow, static_cast<DWORD>(OBJID_WINDOW), IID_IDispatch,
                                          reinterpret_cast<void**>(Parent));
    }
    // The flattened list starts with the form itself, which is not its own child: four entries are
    // reported as 3 children.
    HRESULT STDMETHODCALLTYPE get_accChildCount(long* Count) override
    {
        if (!FForm)
            return CO_E_OBJNOTCONNECTED;
        *Count = static_cast<long>(Flattened(*FForm.Get()).size()) - 1;
        return S_OK;
    }
    // S_FALSE with a null pointer tells the client that the child exists but has no object of its
    // own, so its properties are asked of this object with the child's id.
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT Child, IDispatch** Out) override
    {
        *Out = nullptr;
        return ControlOf(Child) ? S_FALSE : E_INVALIDARG;
    }
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT Child, BSTR* Name) override
    {
        const TControl* Control = ControlOf(Child);
        return Control ? Text(DescribeAccessible(*Control).Name, Name) : Missing();
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT, BSTR*) override { return DISP_E_MEMBERNOTFOUND; }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT Child, BSTR* Description) override
    {
        const TControl* Control = ControlOf(Child);
        return Control ? Text(DescribeAccessible(*Control).Description, Description) : Missing();
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT Child, VARIANT* Role) override
    {
        const TControl* Control = ControlOf(Child);
        return Control ? Number(MsaaRole(DescribeAccessible(*Control).Role), Role) : Missing();
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT Child, VARIANT* State) override
    {
        const TControl* Control = ControlOf(Child);
        return Control ? Number(MsaaState(DescribeAccessible(*Control).States), State) : Missing();
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT, BSTR*) override { return DISP_E_MEMBERNOTFOUND; }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR*, VARIANT, long*) override { return DISP_E_MEMBERNOTFOUND; }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT, BSTR*) override { return DISP_E_MEMBERNOTFOUND; }
    // The search starts at 1 and so leaves out the form: when no control inside it has the focus,
    // the answer is VT_EMPTY with S_FALSE.
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* Focus) override
    {
        if (!FForm)
            return CO_E_OBJNOTCONNECTED;
        Focus->vt = VT_EMPTY;
        const std::vector<TControl*> All = Flattened(*FForm.Get());
        for (size_t I = 1; I < All.size(); ++I)
            if (DescribeAccessible(*All[I]).States.Contains(asFocused)) {
                Focus->vt = VT_I4;
                Focus->lVal = static_cast<long>(I);
                return S_OK;
            }
        return S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* Selection) override
    {
        Selection->vt = VT_EMPTY;
        return DISP_E_MEMBERNOTFOUND;
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT Child, BSTR* Action) override
    {
        const TControl* Control = ControlOf(Child);
        if (!Control)
            return Missing();
        // The first action counts as the default. accDoDefaultAction picks it the same way, so the
        // name read here is the action run there as long as the control's list stays the same.
        const std::vector<std::string> Actions = AccessibleActions(*Control);
        return Actions.empty() ? DISP_E_MEMBERNOTFOUND : Text(Actions.front(), Action);
    }
    HRESULT STDMETHODCALLTYPE accSelect(long, VARIANT) override { return DISP_E_MEMBERNOTFOUND; }
    // MSAA wants the size of the rectangle, not its right and bottom edges.
    HRESULT STDMETHODCALLTYPE accLocation(long* Left, long* Top, long* Width, long* Height, VARIANT Child) override
    {
        const TControl* Control = ControlOf(Child);
        if (!Control)
            return Missing();
        const TRect Bounds = DescribeAccessible(*Control).Bounds;
        *Left = Bounds.Left;
        *Top = Bounds.Top;
        *Width = Bounds.Width();
        *Height = Bounds.Height();
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE accNavigate(long, VARIANT, VARIANT* End) override
    {
        End->vt = VT_EMPTY;
        return DISP_E_MEMBERNOTFOUND;
    }
    // The innermost visible control under the point: the last of the
    // flattened list, since a control comes after those it lies on.
    HRESULT STDMETHODCALLTYPE accHitTest(long X, long Y, VARIANT* Hit) override
    {
        if (!FForm)
            return CO_E_OBJNOTCONNECTED;
        Hit->vt = VT_EMPTY;
        const std::vector<TControl*> All = Flattened(*FForm.Get());
        for (size_t I = All.size(); I-- > 0;) {
            const TAccessibleDescription D = DescribeAccessible(*All[I]);
            if (D.States.Contains(asVisible) && D.Bounds.Contains({static_cast<int>(X), static_cast<int>(Y)})) {
                Hit->vt = VT_I4;
                Hit->lVal = static_cast<long>(I);
                return S_OK;
            }
        }
        return S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT Child) override
    {
        TControl* Control = ControlOf(Child);
        if (!Control)
            return Missing();
        const std::vector<std::string> Actions = AccessibleActions(*Control);
        if (Actions.empty())
            return DISP_E_MEMBERNOTFOUND;
        return PostAccessibleAction(*Control, Actions.front()) ? S_OK : E_FAIL;
    }
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT, BSTR) override { return E_NOTIMPL; }

private:
    // The control a child id names (CHILDID_SELF: the form), or null.
    TControl* ControlOf(const VARIANT& Child) const
    {
        // Only VT_I4 ids are accepted. With four entries the ids 0 to 3 are valid and 4 gives
        // null. The pointer is meant for the current call only, as the tree is flattened again for
        // the next one.
        if (!FForm || Child.vt != VT_I4 || Child.lVal < 0)
            return nullptr;
        const std::vector<TControl*> All = Flattened(*FForm.Get());
        return static_cast<size_t>(Child.lVal) < All.size() ? All[static_cast<size_t>(Child.lVal)] : nullptr;
    }
    // Tells the two reasons for a null control apart: a bad id while the form lives, or a form
    // that has gone.
    HRESULT Missing() const { return FForm ? E_INVALIDARG : CO_E_OBJNOTCONNECTED; }

    // Starts at one for the creator, which gives that reference up in AnswerGetObject.
    ULONG FReferences = 1;
    HWND FWindow;
    // Alive as long as the form is: the form holds it.
    TFormWindowHost& FHost;
    TComponentRef<TControl> FForm;
};

}

TWin32Accessible::TWin32Accessible(HWND Window, TFormWindowHost& Host) : FWindow(Window), FHost(Host)
{
    // A thread that joined already, in this or another apartment, stays so.
    FJoinedCom = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
}

TWin32Accessible::~TWin32Accessible()
{
    // CoInitializeEx also succeeds, with S_FALSE, on a thread already in such an apartment, and
    // each success needs its own CoUninitialize. A refusal because of another apartment kind must
    // not be balanced.
    if (FJoinedCom)
        CoUninitialize();
}

intptr_t TWin32Accessible::AnswerGetObject(uintptr_t WParam, intptr_t LParam)
{
    // Object ids are signed 32-bit values and OBJID_CLIENT is negative, so only the low half of a
    // 64-bit LParam is compared; its upper half need not be sign-extended.
    if (static_cast<LONG>(LParam) != OBJID_CLIENT)
        return 0;
    if (!FWatch)
        FWatch.emplace(FHost, *this);
    auto* Client = new TClientAccessible(FWindow, FHost);
    // LresultFromObject takes the references it needs, so the creator's one is dropped right after
    // it. If the call fails, that Release frees the object.
    const LRESULT Answer = LresultFromObject(IID_IAccessible, WParam, Client);
    Client->Release();
    return Answer;
}

void TWin32Accessible::AccessibleChanged(TControl& Control, TAccessibleChange Change)
{
    const std::vector<TControl*> All = Flattened(FHost.AccessibleRoot());
    // Stays at the form's id when the control is not in the list, so the event then speaks for the
    // form.
    long Id = CHILDID_SELF;
    for (size_t I = 0; I < All.size(); ++I)
        if (All[I] == &Control)
            Id = static_cast<long>(I);
    // Any change other than focus and states goes out as a name change.
    const DWORD Event = Change == TAccessibleChange::Focus    ? EVENT_OBJECT_FOCUS
                        : Change == TAccessibleChange::States ? EVENT_OBJECT_STATECHANGE
                                                              : EVENT_OBJECT_NAMECHANGE;
    // The event carries only window, object and child id; a client that wants details comes back
    // with WM_GETOBJECT for this window.
    NotifyWinEvent(Event, FWindow, OBJID_CLIENT, Id);
}
