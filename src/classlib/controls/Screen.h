#pragma once

#include "classlib/core/Root.h"
#include "classlib/core/Types.h"

#include <vector>

class TForm;

// The forms of the program, front to back, and the screen they lie on.
class TScreen {
public:
    int FormCount() const { return static_cast<int>(FForms.size()); }
    // Forms(0) is the frontmost.
    TForm* Forms(int Index) const;
    // The form whose window is active, or null. The forms say which is
    // active, so it is defined with them: the screen knows them by name only.
    TForm* ActiveForm() const;
    TRect WorkAreaRect() const;
    // The work area of every screen, the primary's first.
    std::vector<TRect> MonitorWorkAreas() const;

    // Kept by the forms themselves.
    void AddForm(TForm* Form);
    void RemoveForm(TForm* Form);
    void BringToFront(TForm* Form);

private:
    std::vector<TForm*> FForms;
};

// The program's screen, installed with its application (TApplicationScope).
extern TRoot<TScreen> Screen;
