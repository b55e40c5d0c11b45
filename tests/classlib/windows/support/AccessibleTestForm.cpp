/*
 * Builds a small form with a button and a link on the headless harness and passes a test's calls
 * on to them. The harness types stay inside this source, behind TParts, so users of the header see
 * only a forward declaration.
 */
#include "classlib/windows/support/AccessibleTestForm.h"

#include "classlib/controls/Form.h"
#include "classlib/controls/Label.h"
#include "classlib/controls/support/Harness.h"
#include "classlib/controls/support/RecordingControl.h"

struct TAccessibleTestForm::TParts {
    THarness H;
    TForm* Form = nullptr;
    TRecordingControl* Button = nullptr;
    TLabel* Link = nullptr;
};

// Log is declared before FParts in the class, so it exists before the controls are made and
// outlives the parts.
TAccessibleTestForm::TAccessibleTestForm() : FParts(std::make_unique<TParts>())
{
    TParts& P = *FParts;
    P.Form = P.H.NewForm(200, 100);
    P.Form->SetCaption("Tray");
    P.Button = new TRecordingControl(P.Form, Log, "Button");
    P.Button->SetParent(P.Form);
    P.Button->SetBounds(10, 10, 80, 25);
    P.Button->SetCaption("CD &OUT");
    P.Button->SetHint("Drive Open");
    P.Button->SetTabStop(true);
    P.Button->SetAccessibleRole(arPushButton);
    P.Link = new TLabel(P.Form);
    P.Link->SetParent(P.Form);
    P.Link->SetAutoSize(false);
    P.Link->SetBounds(10, 50, 60, 17);
    P.Link->SetCaption("home");
    P.Link->SetAccessibleRole(arLink);
    P.Link->OnClick = [this](TObject*) { Log.push_back("Link.OnClick"); };
}

// Defined here because destroying FParts needs the complete TParts.
TAccessibleTestForm::~TAccessibleTestForm() = default;

TFormWindowHost& TAccessibleTestForm::Host()
{
    return FParts->Form->WindowHost();
}

void TAccessibleTestForm::ProcessMessages()
{
    FParts->H.ProcessMessages();
}

void TAccessibleTestForm::FocusButton()
{
    FParts->Button->SetFocus();
}

void TAccessibleTestForm::DisableLink()
{
    FParts->Link->SetEnabled(false);
}

// Must come once, and after the last use of Host, FocusButton and DisableLink, which reach the
// form or its controls through pointers that are not cleared here.
void TAccessibleTestForm::FreeForm()
{
    delete FParts->Form;
}
