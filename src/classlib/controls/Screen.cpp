#include "classlib/controls/Screen.h"

#include "classlib/controls/Desktop.h"
#include "classlib/controls/Form.h"
#include "classlib/core/Exceptions.h"

#include <algorithm>

namespace {

TScreen TheScreen;

}

TScreen* Screen = &TheScreen;

TForm* TScreen::Forms(int Index) const
{
    if (Index < 0 || Index >= FormCount())
        RaiseListIndexError(Index);
    return FForms[static_cast<size_t>(Index)];
}

TForm* TScreen::ActiveForm() const
{
    const auto It = std::find_if(FForms.begin(), FForms.end(), [](TForm* F) { return F->Active(); });
    return It == FForms.end() ? nullptr : *It;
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
    RemoveForm(Form);
    FForms.insert(FForms.begin(), Form);
}
