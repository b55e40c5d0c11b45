#pragma once

#include "classlib/controls/PassKey.h"
#include "classlib/core/Types.h"

class TApplicationServices;
class TBitmap;
class TControl;
class TWinControl;

// What a control asks of the form it lies on: the form's image and its
// repainting, the form's focus, and the application that runs the form.
// TForm is the one host; a control finds it at the top of its parents, so
// that the control tree need not know the form, which knows it.
class TControlHost {
public:
    virtual ~TControlHost() = default;

    // The image the controls paint on.
    virtual TBitmap& PaintImage(TPassKey<TControl>) = 0;
    // Marks an area of the image (client coordinates) for repainting.
    virtual void InvalidateRect(const TRect& R) = 0;
    // Repaints the invalid area of the image now and shows it.
    virtual void UpdateImage() = 0;

    // The control whose enter notice was the last delivered (null: the form).
    virtual TWinControl* FocusedControl() const = 0;
    // Moves the focus to Control (null: the form itself).
    virtual void FocusControl(TWinControl* Control) = 0;
    // The window is the active one of the desktop.
    virtual bool Active() const = 0;
    // Control is leaving the form or being destroyed: the focus forgets it.
    virtual void ControlRemoved(TControl* Control, TPassKey<TWinControl>) = 0;

    // The application that runs the form.
    virtual TApplicationServices& Runner() const = 0;
};
