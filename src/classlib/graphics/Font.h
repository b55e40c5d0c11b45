#pragma once

#include "classlib/core/EnumSet.h"
#include "classlib/core/Persistent.h"
#include "classlib/graphics/Color.h"

#include <cstdint>
#include <memory>
#include <string>

enum TFontStyle { fsBold, fsItalic, fsUnderline, fsStrikeOut };

// A set of font styles: bit 0 bold, bit 1 italic, bit 2 underline, bit 3
// strike-out.
using TFontStyles = TEnumSet<TFontStyle>;

using TFontCharset = uint8_t;
inline constexpr TFontCharset ANSI_CHARSET = 0;
inline constexpr TFontCharset DEFAULT_CHARSET = 1;
inline constexpr TFontCharset SYMBOL_CHARSET = 2;
inline constexpr TFontCharset SHIFTJIS_CHARSET = 128;

enum TFontPitch { fpDefault, fpVariable, fpFixed };

// Logical-font description: the fields of a platform font request. Text
// fields hold the bytes of the Windows ANSI code page (Shift-JIS for the
// Japanese faces).
struct TLogFont {
    int32_t lfHeight = 0;
    int32_t lfWidth = 0;
    int32_t lfEscapement = 0;
    int32_t lfOrientation = 0;
    int32_t lfWeight = 0;
    uint8_t lfItalic = 0;
    uint8_t lfUnderline = 0;
    uint8_t lfStrikeOut = 0;
    uint8_t lfCharSet = 0;
    uint8_t lfOutPrecision = 0;
    uint8_t lfClipPrecision = 0;
    uint8_t lfQuality = 0;
    uint8_t lfPitchAndFamily = 0;
    char lfFaceName[32] = {};
};

inline constexpr int32_t FW_NORMAL = 400;
inline constexpr int32_t FW_MEDIUM = 500;
inline constexpr int32_t FW_BOLD = 700;
inline constexpr uint8_t DEFAULT_PITCH = 0;
inline constexpr uint8_t FIXED_PITCH = 1;
inline constexpr uint8_t VARIABLE_PITCH = 2;

// The text engine's font for a TFont, made on first use and dropped on change.
class TFontResource;
class TClassInfo;

// The screen's pixels per inch, used to turn point sizes into pixel heights:
// the text engine's.
int ScreenPixelsPerInch();

// A font: face, height, colour, style, character set and pitch. Height is in
// pixels: negative gives the character height, positive the cell height. Size
// is in points at the font's PixelsPerInch.
class TFont : public TPersistent {
public:
    TFont();
    ~TFont() override;

    const std::string& Name() const { return FName; }
    void SetName(const std::string& Value);
    int Height() const { return FHeight; }
    void SetHeight(int Value);
    // -round(Height * 72 / PixelsPerInch), halves away from zero.
    int Size() const;
    // Sets Height to -round(Value * PixelsPerInch / 72), unless the font has
    // that size already: then its height stays.
    void SetSize(int Value);
    TColor Color() const { return FColor; }
    void SetColor(TColor Value);
    TFontStyles Style() const { return FStyle; }
    void SetStyle(TFontStyles Value);
    TFontCharset Charset() const { return FCharset; }
    void SetCharset(TFontCharset Value);
    TFontPitch Pitch() const { return FPitch; }
    void SetPitch(TFontPitch Value);
    int PixelsPerInch() const { return FPixelsPerInch; }
    void SetPixelsPerInch(int Value);
    // 400 normal, 700 bold; a description may ask for others (500 medium).
    // Setting Style sets it back to 400 or 700.
    int Weight() const { return FWeight; }

    // Takes over a logical-font description: face name decoded from the
    // ANSI code page, height, weight, italic, underline, strike-out, character
    // set and pitch. One change notice.
    void SetLogFont(const TLogFont& LogFont);

    // Copies another TFont (all attributes but PixelsPerInch), then one change
    // notice; other sources raise the assignment error.
    void Assign(const TPersistent* Source) override;

    // The published properties, in stored order.
    static const TClassInfo& ClassInfo();

    TNotifyEvent OnChange;

    // The text engine's font for this one at PixelRatio device pixels per
    // logical pixel, made on first use.
    const TFontResource& Resource(double PixelRatio = 1) const;

private:
    // A change of the face: the engine's fonts go, then the change notice.
    void Changed();
    // The change notice alone, for what the engine's fonts do not hold (the colour).
    void Notify();

    std::string FName;
    int FHeight = -11;
    int FPixelsPerInch = 96;
    TColor FColor = clWindowText;
    TFontStyles FStyle;
    int FWeight = FW_NORMAL;
    TFontCharset FCharset = DEFAULT_CHARSET;
    TFontPitch FPitch = fpDefault;
    mutable std::shared_ptr<TFontResource> FResource;
    // The font for the last other ratio asked for: a form paints at one.
    mutable std::shared_ptr<TFontResource> FScaledResource;
    mutable double FScaledRatio = 1;
};

// The face the text engine really uses for Font, after substitutions ("Liberation
// Serif" for "Times New Roman").
std::string ResolvedFontName(const TFont& Font);
