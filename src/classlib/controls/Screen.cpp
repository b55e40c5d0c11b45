/*
 * Keeps the list of forms front to back and passes questions about work areas on to the desktop. A
 * new form is added at the back, and BringToFront moves it to index 0. The list does not own the
 * forms.
 */
#include "classlib/controls/Screen.h"

#include "classlib/controls/Desktop.h"
#include "classlib/core/Exceptions.h"

#include <algorithm>

constinit TRoot<TScreen> Screen("screen");

TForm* TScreen::Forms(int Index) const
{
    if (Index < 0 || Index >= FormCount())
        RaiseListIndexError(Index);
    return FForms[static_cast<size_t>(Index)];
}

TRect TScreen::WorkAreaRect() const
{
    return Desktop().WorkArea();
}

std::vector<TRect> TScreen::MonitorWorkAreas() const
{
    return Desktop().WorkAreas();
}

void TScreen::AddForm(TForm* Form)
{
    FForms.push_back(Form);
}

void TScreen::RemoveForm(TForm* Form)
{
    FForms.erase(std::remove(FForms.begin(), FForms.end(), Form), FForms.end());
}

void TScreen::BringToFront(TForm* Form)
{
    // Taking the form out first keeps it from being listed twice: {A, B, C} with C becomes {C, A,
    // B}.
    RemoveForm(Form);
    FForms.insert(FForms.begin(), Form);
}
