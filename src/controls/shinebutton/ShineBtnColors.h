#pragma once

#include "classlib/controls/ControlTypes.h"
#include "classlib/core/Persistent.h"
#include "classlib/graphics/Color.h"

class TClassInfo;

// The colours of a shine button's face and frame in one group of states: a
// plain face or a gradient from Color to GradColor, and the three frame
// colours. Every change is reported through OnColorsChange, which the owning
// button binds to its repaint.
class TShineBtnColors : public TPersistent {
public:
    // Stored-default markers: a stored form leaves out a value that still
    // holds its marker. Color has none and is always stored.
    static constexpr TColor DefaultHighlight = clBtnHighlight;
    static constexpr TColor DefaultShadow = clBtnShadow;
    static constexpr TColor DefaultDarkShadow = clWindowFrame;
    static constexpr TColor DefaultGradColor = 0x00FF0000;
    static constexpr bool DefaultGradVertical = false;
    static constexpr bool DefaultGradation = false;

    TShineBtnColors() = default;
    // The owner hears nothing of the set's end.
    ~TShineBtnColors() override;

    TColor Highlight() const { return FHighlight; }
    void SetHighlight(TColor Value);
    TColor Shadow() const { return FShadow; }
    void SetShadow(TColor Value);
    TColor DarkShadow() const { return FDarkShadow; }
    void SetDarkShadow(TColor Value);
    TColor GradColor() const { return FGradColor; }
    void SetGradColor(TColor Value);
    bool GradVertical() const { return FGradVertical; }
    void SetGradVertical(bool Value);
    bool Gradation() const { return FGradation; }
    void SetGradation(bool Value);
    TColor Color() const { return FColor; }
    void SetColor(TColor Value);

    // Copies all seven values of another colour set, then one notice. Any
    // other source, null included, raises EConvertError and copies nothing.
    void Assign(const TPersistent* Source) override;

    // The published values, in stored order; written under the owning
    // button's property name, as Colors.Color.
    static const TClassInfo& ClassInfo();

    // Receives the colour set as Sender; not a stored value.
    TNotifyEvent OnColorsChange;

protected:
    // Copies the seven values into another colour set and raises its notice.
    void AssignTo(TPersistent* Dest) const override;

private:
    template <class T>
    void Store(T& Field, T Value);
    void CopyValuesTo(TShineBtnColors& Dest) const;
    void Changed();

    TColor FColor = clBtnFace;
    TColor FHighlight = DefaultHighlight;
    TColor FShadow = DefaultShadow;
    TColor FDarkShadow = DefaultDarkShadow;
    TColor FGradColor = DefaultGradColor;
    bool FGradVertical = DefaultGradVertical;
    bool FGradation = DefaultGradation;
};
