/*
 * Gives stream code the text names of the control enumerations and cursor values. Each accessor
 * builds its descriptor on first call and returns that same object from then on, so callers may
 * keep the reference. The enumerations rely on name order alone, while cursors go through a table
 * of pairs.
 */
#include "classlib/controls/ControlPropertyTypes.h"

#include "classlib/controls/ControlTypes.h"

#include <iterator>

namespace {

// Pairs are needed because the values run downwards from 0 to -22 and skip -5, so a position in a
// list could not give them.
const TIdentMapEntry CursorIdents[] = {
    {crDefault, "crDefault"}, {crNone, "crNone"}, {crArrow, "crArrow"}, {crCross, "crCross"},
    {crIBeam, "crIBeam"}, {crSizeNESW, "crSizeNESW"}, {crSizeNS, "crSizeNS"}, {crSizeNWSE, "crSizeNWSE"},
    {crSizeWE, "crSizeWE"}, {crUpArrow, "crUpArrow"}, {crHourGlass, "crHourGlass"}, {crDrag, "crDrag"},
    {crNoDrop, "crNoDrop"}, {crHSplit, "crHSplit"}, {crVSplit, "crVSplit"}, {crMultiDrag, "crMultiDrag"},
    {crSQLWait, "crSQLWait"}, {crNo, "crNo"}, {crAppStart, "crAppStart"}, {crHelp, "crHelp"},
    {crHandPoint, "crHandPoint"}, {crSizeAll, "crSizeAll"},
};

}

const TOrdinalType& AlignmentType()
{
    // Names must stand in enumerator order, as nothing else ties them to values: taCenter is 2,
    // hence third.
    static const TEnumType Type({"taLeftJustify", "taRightJustify", "taCenter"});
    return Type;
}

const TOrdinalType& BevelCutType()
{
    static const TEnumType Type({"bvNone", "bvLowered", "bvRaised", "bvSpace"});
    return Type;
}

const TOrdinalType& BorderStyleType()
{
    static const TEnumType Type({"bsNone", "bsSingle", "bsSizeable", "bsDialog", "bsToolWindow", "bsSizeToolWin"});
    return Type;
}

const TOrdinalType& CursorType()
{
    static const TIdentIntType Type(
        [](int32_t Value, std::string& Ident) { return IntToIdent(Value, Ident, CursorIdents, std::size(CursorIdents)); },
        [](std::string_view Ident, int32_t& Value) { return IdentToInt(Ident, Value, CursorIdents, std::size(CursorIdents)); });
    return Type;
}

const TOrdinalType& DragModeType()
{
    static const TEnumType Type({"dmManual", "dmAutomatic"});
    return Type;
}

const TOrdinalType& TextLayoutType()
{
    static const TEnumType Type({"tlTop", "tlCenter", "tlBottom"});
    return Type;
}
