#pragma once
// The program-wide font registry and the cache of measured fonts. Character formats name
// their face by the registry handle of a TRegFont entry, never by a name, so the registry
// also keeps faces that only a document names, and it never shrinks: handles stay valid
// for the whole run. Layout and painting take widths, metrics and kerning from the
// current TSharedFont and TKerningPairs. User-interface thread only.
#include "foundation/HandleTable.h"
#include "foundation/fonts/FontKey.h"
#include "foundation/fonts/TKerningPairs.h"
#include "foundation/fonts/TSharedFont.h"
#include "platform/StringCompare.h"
#include "platform/StringTypes.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace platform {
class DeviceContext;
}

constexpr size_t kMaxFaceNameLength = 31;
constexpr size_t kMaxSharedFonts = 128;

struct TRegFont
{
    WideString name;
    int32_t charSet = 1; // 1 default, 2 symbol
    int32_t pitchAndFamily = 0;
    bool installed = false;
    bool usable = false; // installed, so text can be drawn with the face itself
    bool symbol = false;
    // The code points the face covers, read on first need; forgotten by a refresh.
    std::optional<std::vector<uint32_t>> codePoints;
};

struct TFontListEntry
{
    WideString name;
    ObjectHandle font = kNoHandle;
};

class TFontManager
{
public:
    // Fonts are measured in the measuring context (the service bitmap's). In portable
    // mode the font files in "Fonts" beside the program are made usable first; then the
    // installed faces and "Arial", "Times New Roman", "Symbol" and "Wingdings" are
    // registered.
    explicit TFontManager(platform::DeviceContext &measuringContext);
    ~TFontManager();
    TFontManager(const TFontManager &) = delete;
    TFontManager &operator=(const TFontManager &) = delete;

    // Registers the installed faces; entries already marked installed keep their values.
    void EnumerateFonts();
    // The entry of the name, made when absent. A name carrying one of the script
    // suffixes " CE", " Cyr", " Greek", " Tur", " Baltic" finds the entry of the name
    // without it. pitchAndFamily (as a LOGFONT has it) is what a document says of the
    // face; it chooses the stand-in of a face that is not installed. Never fails.
    ObjectHandle GetFont(std::u16string_view name, int32_t charSet, int32_t pitchAndFamily = 0);
    // The entry of exactly this name (case-insensitive); kNoHandle when absent.
    ObjectHandle FindFont(std::u16string_view name) const;
    TRegFont *Font(ObjectHandle font) const { return registry_.Get(font); }
    // Whether the entry is flagged a symbol font: of the symbol character set, a face
    // whose font holds symbols only, or a classic symbol face.
    bool IsSymbolFont(ObjectHandle font) const;

    // The favourites that are registered, in their order, then (unless only favourites
    // are listed) every other installed face alphabetically.
    std::vector<TFontListEntry> FillFontList() const;
    // For font boxes. A name that is not registered is confirmed by the user first (No
    // gives false); then font becomes its entry. An empty name is refused unless font
    // is the mixed value. focusControl, when given, focuses the box before a message.
    bool ValidateFontName(int32_t &font, const WideString &name,
                          const std::function<void()> &focusControl);

    // After fonts were installed or removed: the entries keep their handles, their flags
    // are computed again, and every measured font and kerning list is dropped.
    void Refresh();

    // Makes the font for the format and height current, counting one use, and selects
    // it into dc when select is set. A context other than the measuring one must select
    // the font again after any later call here.
    TSharedFont &SelectSharedFont(FontAttrs attrs, int32_t height, bool select,
                                  platform::DeviceContext *dc);
    TSharedFont *CurrentFont() const { return current_; }
    // Makes the kerning pairs for the format and height current, read from the font
    // selected in dc, which must be that one.
    TKerningPairs &GetKerningPairs(FontAttrs attrs, int32_t height, platform::DeviceContext &dc);
    // Keeps the 128 most used fonts, and the current one.
    void TrimSharedFontCache();
    size_t SharedFontCount() const { return cache_.size(); }

    // Whether the face's 'cmap' covers the code (see FontCodePoints).
    bool FontHasChar(std::u16string_view face, uint32_t code) const;
    // The code points of a registered face, read once.
    const std::vector<uint32_t> &CodePoints(ObjectHandle font);

    ObjectHandle ArialFont() const { return arial_; }
    // The face of the default character format.
    ObjectHandle DefaultFont() const { return timesNewRoman_; }
    ObjectHandle SymbolFont() const { return symbol_; }
    ObjectHandle WingdingsFont() const { return wingdings_; }
    // "Arial Unicode MS" when installed, else empty.
    const WideString &FallbackFace() const { return fallbackFace_; }

    // Set by the options holder: "FavFonts", the favourites-only bit of "Flags" and
    // "TxtRender" (0 default quality, 1 no antialiasing, 2 to 4 antialiased).
    std::vector<WideString> favourites{u"Arial", u"Calibri", u"Times New Roman", u"Verdana"};
    bool favouritesOnly = false;
    int32_t textRendering = 4;

    // The missing-fonts notice: faces missing now, already reported, dismissed.
    std::vector<WideString> missingFonts;
    std::vector<WideString> reportedMissingFonts;
    std::vector<WideString> dismissedMissingFonts;
    // Run by Refresh: drops queued missing-font notices, lays out every open document
    // and refreshes the symbol dialog. Connected by the program at start-up.
    std::function<void()> afterRefresh;

private:
    void AddPrivateFonts();
    ObjectHandle Register(std::u16string_view name, int32_t charSet, int32_t pitchAndFamily);
    void ForgetMeasuredFonts();
    void Release(const TSharedFont &font);

    platform::DeviceContext &measuringContext_;
    HandleTable<TRegFont, HandleTableGrowth::NeverShrinks> registry_;
    // A registry made from a document's font table may be large, so lookups and
    // insertions must not grow with its size.
    std::map<WideString, ObjectHandle, platform::IgnoreCaseLess> names_;
    std::vector<std::unique_ptr<TSharedFont>> cache_; // newest first until trimmed
    TSharedFont *current_ = nullptr;
    std::vector<std::unique_ptr<TKerningPairs>> kerningCache_;
    TKerningPairs *currentPairs_ = nullptr;
    std::vector<int32_t> privateFonts_;
    ObjectHandle arial_ = kNoHandle;
    ObjectHandle timesNewRoman_ = kNoHandle;
    ObjectHandle symbol_ = kNoHandle;
    ObjectHandle wingdings_ = kNoHandle;
    WideString fallbackFace_;
};

// The program's font manager, made by UtilsStartUp after the service bitmap.
TFontManager &FontManager();
bool FontManagerExists();
void CreateFontManager(platform::DeviceContext &measuringContext);
void DestroyFontManager();
// Whether the program's registry flags the font a symbol font; false while there is no
// font manager.
bool IsProgramSymbolFont(ObjectHandle font);
