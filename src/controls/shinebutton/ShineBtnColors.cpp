/*
 * Keeps seven face and frame values and raises OnColorsChange when they change. The single setters
 * go through Store, which stays silent when the value is the same, while whole-set copies write
 * the fields directly and give one notice at the end, even if nothing differed. Both routes write
 * first and notify last, so a handler reads the new state.
 */
#include "controls/shinebutton/ShineBtnColors.h"

#include "classlib/graphics/ColorType.h"
#include "classlib/streaming/Properties.h"

TShineBtnColors::~TShineBtnColors()
{
    OnColorsChange = nullptr;
}

// With FGradation false, SetGradation(true) stores and notifies once; a second SetGradation(true)
// returns at the comparison, so it causes no notice.
template <class T>
void TShineBtnColors::Store(T& Field, T Value)
{
    if (Field == Value)
        return;
    Field = Value;
    Changed();
}

void TShineBtnColors::SetHighlight(TColor Value)
{
    Store(FHighlight, Value);
}

void TShineBtnColors::SetShadow(TColor Value)
{
    Store(FShadow, Value);
}

void TShineBtnColors::SetDarkShadow(TColor Value)
{
    Store(FDarkShadow, Value);
}

void TShineBtnColors::SetGradColor(TColor Value)
{
    Store(FGradColor, Value);
}

void TShineBtnColors::SetGradVertical(bool Value)
{
    Store(FGradVertical, Value);
}

void TShineBtnColors::SetGradation(bool Value)
{
    Store(FGradation, Value);
}

void TShineBtnColors::SetColor(TColor Value)
{
    Store(FColor, Value);
}

void TShineBtnColors::Assign(const TPersistent* Source)
{
    // The cast also yields null for a null Source, which then takes the base class path below.
    if (const auto* Colors = dynamic_cast<const TShineBtnColors*>(Source)) {
        Colors->CopyValuesTo(*this);
        Changed();
        return;
    }
    TPersistent::Assign(Source);
}

void TShineBtnColors::AssignTo(TPersistent* Dest) const
{
    if (auto* Colors = dynamic_cast<TShineBtnColors*>(Dest)) {
        // Dest's own handler is left alone by the copy, so the notice reaches Dest's listener, not
        // this set's.
        CopyValuesTo(*Colors);
        Colors->Changed();
        return;
    }
    TPersistent::AssignTo(Dest);
}

// Bypasses the setters, which could give up to seven notices with half-copied states between them;
// callers must call Changed on the destination afterwards. A new field has to be added here too,
// or copies lose it.
void TShineBtnColors::CopyValuesTo(TShineBtnColors& Dest) const
{
    Dest.FColor = FColor;
    Dest.FHighlight = FHighlight;
    Dest.FShadow = FShadow;
    Dest.FDarkShadow = FDarkShadow;
    Dest.FGradColor = FGradColor;
    Dest.FGradVertical = FGradVertical;
    Dest.FGradation = FGradation;
}

void TShineBtnColors::Changed()
{
    FireEvent(OnColorsChange, this);
}

// Declared in this order; Color has no stored default, so it is always written.
const TClassInfo& TShineBtnColors::ClassInfo()
{
    // Built once, on the first call, and shared by all later ones.
    static const TClassInfo Info = TClassInfo::Of<TShineBtnColors>(nullptr, {
        OrdinalProp("Highlight", ColorType(), &TShineBtnColors::Highlight, &TShineBtnColors::SetHighlight, DefaultHighlight),
        OrdinalProp("Shadow", ColorType(), &TShineBtnColors::Shadow, &TShineBtnColors::SetShadow, DefaultShadow),
        OrdinalProp("DarkShadow", ColorType(), &TShineBtnColors::DarkShadow, &TShineBtnColors::SetDarkShadow, DefaultDarkShadow),
        OrdinalProp("GradColor", ColorType(), &TShineBtnColors::GradColor, &TShineBtnColors::SetGradColor, DefaultGradColor),
        OrdinalProp("GradVertical", BooleanType(), &TShineBtnColors::GradVertical, &TShineBtnColors::SetGradVertical, DefaultGradVertical),
        OrdinalProp("Gradation", BooleanType(), &TShineBtnColors::Gradation, &TShineBtnColors::SetGradation, DefaultGradation),
        OrdinalProp("Color", ColorType(), &TShineBtnColors::Color, &TShineBtnColors::SetColor, NoDefault),
    });
    return Info;
}
