#pragma once
// Font faces by name. Documents name faces of another system ("Arial", "Times New
// Roman"); each of those with a metric-compatible family here is drawn with that family.
// Installed families come from fontconfig through the Qt font database, together with the
// symbol fonts shipped outside fontconfig's folders (Symbol, Wingdings, Marlett), which
// are registered on first use. Needs a running QGuiApplication; user-interface thread
// only, as the font database is.
#include "platform/StringTypes.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace platform {

// LOGFONT pitch and family values.
constexpr uint8_t kFixedPitch = 0x01;
constexpr uint8_t kVariablePitch = 0x02;
constexpr uint8_t kFamilyRoman = 0x10;
constexpr uint8_t kFamilySwiss = 0x20;
constexpr uint8_t kFamilyModern = 0x30;
constexpr uint8_t kFamilyScript = 0x40;
constexpr uint8_t kFamilyDecorative = 0x50;
constexpr uint8_t kPitchMask = 0x03;
constexpr uint8_t kFamilyMask = 0xF0;

// Character sets.
constexpr uint8_t kAnsiCharSet = 0;
constexpr uint8_t kDefaultCharSet = 1;
constexpr uint8_t kSymbolCharSet = 2;
constexpr uint8_t kShiftJisCharSet = 128;
constexpr uint8_t kHangulCharSet = 129;
constexpr uint8_t kJohabCharSet = 130;
constexpr uint8_t kGb2312CharSet = 134;
constexpr uint8_t kChineseBig5CharSet = 136;
constexpr uint8_t kGreekCharSet = 161;
constexpr uint8_t kVietnameseCharSet = 163;
constexpr uint8_t kHebrewCharSet = 177;
constexpr uint8_t kArabicCharSet = 178;
constexpr uint8_t kRussianCharSet = 204;
constexpr uint8_t kThaiCharSet = 222;

// The installed family that stands in for a face of another system, empty when the
// face has none. Case-insensitive.
WideString SubstituteFamily(std::u16string_view face);

// Installed families and the faces of other systems whose stand-in is installed, sorted
// case-insensitively. Fontconfig's generic names (Serif, Sans Serif, Monospace) are
// left out: no document names them.
std::vector<WideString> InstalledFaceNames();
bool IsFaceInstalled(std::u16string_view face);

// The families that may draw a face, best first: the face itself when installed, its
// stand-in, then the family for the face's class (Symbol for an unknown face of the
// symbol character set; the monospaced family for a fixed pitch; else by the family
// bits of pitchAndFamily). When the character set is one of a script the class family
// lacks (Chinese, Japanese, Korean, Thai, ...), the family fontconfig chooses for that
// script comes before the class family. Never empty.
std::vector<WideString> FaceCandidates(std::u16string_view face, uint8_t pitchAndFamily,
                                       uint8_t charSet);

// Whether fontconfig finds symbols in the installed family but no Latin letters.
bool HasOnlySymbolCoverage(std::u16string_view family);

// The installed family that draws a character a font of the family lacks: the first of
// fontconfig's fallbacks for the family that has a glyph for it (as text layout would
// use); empty when none has one. Remembered for each family and character.
WideString FallbackFamily(std::u16string_view family, char32_t code);

// An installed family that draws the character: the sans-serif class family when it has
// it, else its fallback for it; empty when none has it. For signs a symbol font lacks,
// whose own fallbacks (if any) are other symbol fonts.
WideString FamilyWithCharacter(char32_t code);

// Forgets the installed list after fonts were added to or removed from the system.
void ReloadInstalledFaces();

// Makes the fonts of a file usable by this process until removed. -1 when the file is
// not a font Qt can load.
int32_t AddFontFile(const WideString &path);
bool RemoveFontFile(int32_t id);

// The folders fonts are installed in (the user's first), for mapping families to files.
std::vector<WideString> FontFolders();

} // namespace platform
