/*
 * Maps a form's border style and title-bar icons to Win32 style bits, adding them step by step and
 * returning early where the remaining buttons cannot apply.
 */
#include "classlib/windows/Win32WindowStyle.h"

#include "classlib/windows/Win32Api.h"

bool BorderIsSizeable(TFormBorderStyle Style)
{
    return Style == bsSizeable || Style == bsSizeToolWin;
}

TWindowStyle WindowStyleFor(TFormBorderStyle Style, TBorderIcons Icons)
{
    TWindowStyle Result;
    // A borderless form ignores Icons and gets WS_POPUP alone.
    if (Style == bsNone) {
        Result.Style = WS_POPUP;
        return Result;
    }
    Result.Style = WS_CAPTION;
    if (BorderIsSizeable(Style))
        Result.Style |= WS_THICKFRAME;
    if (Style == bsDialog)
        Result.ExStyle |= WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE;
    if (Style == bsToolWindow || Style == bsSizeToolWin)
        Result.ExStyle |= WS_EX_TOOLWINDOW;
    if (!Icons.Contains(biSystemMenu))
        return Result;
    Result.Style |= WS_SYSMENU;
    if (Style == bsDialog)
        return Result;
    if (Icons.Contains(biMinimize))
        Result.Style |= WS_MINIMIZEBOX;
    // With all three icons, bsToolWindow gets the minimise box only, bsSizeToolWin both.
    if (Icons.Contains(biMaximize) && BorderIsSizeable(Style))
        Result.Style |= WS_MAXIMIZEBOX;
    return Result;
}
