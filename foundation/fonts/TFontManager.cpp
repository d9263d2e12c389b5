/*
 * Gives each font face a lasting handle and keeps the fonts and kerning lists measured for a
 * format and height. The constructor registers the installed faces first and the standard ones
 * after them; GetFont later adds the faces that documents name. SelectSharedFont turns a format
 * into a current font, looking at the current one, then the cache, then making it, and
 * GetKerningPairs does the same for kerning with the font selected in the context. Refresh clears
 * and rebuilds the installed state in place and drops everything measured. The single program-wide
 * instance exists between CreateFontManager and DestroyFontManager.
 */
#include "foundation/fonts/TFontManager.h"

#include "embedded/UITextIds.h"
#include "foundation/FolderTrees.h"
#include "foundation/MessageBox.h"
#include "foundation/ModalResult.h"
#include "foundation/ProgramFolders.h"
#include "foundation/fonts/FontCodePoints.h"
#include "foundation/fonts/InstalledFaceCache.h"
#include "foundation/text/UITextCatalogue.h"
#include "platform/DeviceContext.h"
#include "platform/StringCompare.h"
#include "platform/fonts/FontFaces.h"
#include "platform/fonts/FontHandle.h"
#include "platform/fonts/SymbolFaces.h"

#include <algorithm>
#include <array>
#include <initializer_list>

namespace {

constexpr int32_t kFontUnavailableEntry = 7;
// Cannot be mistaken for an entry, whose handles count from 1.
constexpr int32_t kMixedFont = INT32_MIN;

constexpr std::array<std::u16string_view, 5> kScriptSuffixes = {u" CE", u" Cyr", u" Greek", u" Tur",
                                                                u" Baltic"};

// FindFont and Register both shorten names here, so two names that agree in their first 31 units
// share one entry. A name of 40 units is cut to 31, or to 30 when the 31st is the first half of a
// pair. The result is a view into the caller's string.
std::u16string_view FaceName(std::u16string_view name)
{
    if (name.size() <= kMaxFaceNameLength)
        return name;
    // Never cut a surrogate pair in two.
    const bool pairCut =
        name[kMaxFaceNameLength - 1] >= 0xD800 && name[kMaxFaceNameLength - 1] <= 0xDBFF;
    return name.substr(0, kMaxFaceNameLength - (pairCut ? 1 : 0));
}

// The name without a script suffix such as " CE"; empty when it carries none.
std::u16string_view WithoutScriptSuffix(std::u16string_view name)
{
    // Walks back over the last word. For "Arial CE" it stops at 6, just after the space, so the
    // suffix is " CE" and "Arial" is returned. A single word reaches 0 and a trailing space stops
    // the walk at once; both give an empty result.
    size_t start = name.size();
    while (start > 0 && name[start - 1] >= 0x21 && name[start - 1] <= 0x80)
        --start;
    if (start == 0 || start == name.size() || name[start - 1] != u' ')
        return {};
    const std::u16string_view suffix = name.substr(start - 1);
    for (auto known : kScriptSuffixes) {
        if (platform::EqualIgnoreCase(suffix, known))
            return name.substr(0, start - 1);
    }
    return {};
}

platform::FontQuality QualityOf(int32_t textRendering)
{
    if (textRendering == 0)
        return platform::FontQuality::Default;
    // Every value but 0 and 1 ends here, so 2, 3 and 4 make the same font.
    return textRendering == 1 ? platform::FontQuality::NonAntialiased
                              : platform::FontQuality::Antialiased;
}

bool IsClassicSymbolFace(std::u16string_view face)
{
    return platform::SymbolSetOfFace(face) != platform::SymbolSet::None;
}

// A face of the symbol character set: its characters are looked up through the symbol
// encoding, its code-page ranges name the symbol set (some symbol fonts map their
// characters to Unicode but still belong to that set), it has symbols but no Latin
// letters, or it is one of the classic symbol faces.
bool IsSymbolFace(const platform::FontHandle &font, const WideString &face)
{
    constexpr uint32_t kSymbolCodePageBit = 0x80000000;
    // The tests stop at the first that holds. A font may lack the OS/2 table, so it is checked
    // before its ranges are read.
    return font.Metrics().charSet == platform::kSymbolCharSet ||
           (font.Os2() && (font.Os2()->ulCodePageRange[0] & kSymbolCodePageBit) != 0) ||
           platform::HasOnlySymbolCoverage(face) || IsClassicSymbolFace(face);
}

// What registering a face needs of it, read from its font.
InstalledFaceFacts ReadFacts(const WideString &face)
{
    // Creating a font may yield another family in place of the one asked for, hence the comparison
    // of names below. On a mismatch the facts keep their defaults, with drawable false, and the
    // face is not registered as installed.
    const auto font = platform::FontHandle::Create({.face = WideString(FaceName(face))});
    // A face drawn by another family only (a bitmap font) has no outlines here.
    if (!font || !(platform::EqualIgnoreCase(font->Family(), face) ||
                   platform::EqualIgnoreCase(font->Family(), platform::SubstituteFamily(face))))
        return {face};
    const bool symbol = IsSymbolFace(*font, face);
    // A symbol face gets the symbol character set even when its metrics give another one, so that
    // the entry's charSet and symbol flag agree.
    return {face, true, symbol, symbol ? platform::kSymbolCharSet : font->Metrics().charSet,
            font->Metrics().pitchAndFamily};
}

// The fonts kept beside the program in portable mode.
WideString PrivateFontFolder()
{
    return GetProgramLocation().programFolder + u"Fonts";
}

// Owns the one manager; null before CreateFontManager and after DestroyFontManager.
std::unique_ptr<TFontManager> programFontManager;

} // namespace

TFontManager::TFontManager(platform::DeviceContext &measuringContext)
    : measuringContext_(measuringContext)
{
    // Must come before the enumeration, which registers only the faces it finds installed at that
    // moment.
    if (GetProgramLocation().portableMode)
        AddPrivateFonts();
    EnumerateFonts();
    // At this point the registry holds installed faces only, so finding the name means that the
    // font is installed. The GetFont calls below would end that: they make an entry even for a
    // missing face.
    if (const ObjectHandle unicodeFont = FindFont(u"Arial Unicode MS"))
        fallbackFace_ = Font(unicodeFont)->name;
    arial_ = GetFont(u"Arial", 1);
    timesNewRoman_ = GetFont(u"Times New Roman", 1);
    symbol_ = GetFont(u"Symbol", 1);
    wingdings_ = GetFont(u"Wingdings", 1);
}

TFontManager::~TFontManager()
{
    // Fonts leave the measuring context before they are destroyed, so that context must outlive
    // the manager.
    ForgetMeasuredFonts();
    for (int32_t id : privateFonts_)
        platform::RemoveFontFile(id);
}

void TFontManager::AddPrivateFonts()
{
    const WideString folder = PrivateFontFolder();
    for (const char16_t *mask : {u"*.ttf", u"*.ttc", u"*.otf"}) {
        std::vector<WideString> files;
        FindFilesInTree(folder, mask, files, false);
        for (const WideString &file : files) {
            // A negative id means the file was not added. The others are kept for the destructor,
            // which removes the files again.
            const int32_t id = platform::AddFontFile(file);
            if (id >= 0)
                privateFonts_.push_back(id);
        }
    }
}

void TFontManager::EnumerateFonts()
{
    std::vector<WideString> faces = platform::InstalledFaceNames();
    // A leading '@' marks the vertical-writing variant of a face that is also listed under its
    // plain name.
    std::erase_if(faces,
                  [](const WideString &face) { return face.empty() || face.front() == u'@'; });
    std::vector<WideString> fontFolders = platform::FontFolders();
    // The stamps must cover this folder as well; otherwise a font changed in it would leave
    // outdated facts in use.
    if (GetProgramLocation().portableMode)
        fontFolders.push_back(PrivateFontFolder());
    for (const InstalledFaceFacts &face :
         LoadInstalledFaces(InstalledFaceCacheFile(), fontFolders, faces, ReadFacts)) {
        // An entry that exists but is not installed, made for a document or cleared by Refresh, is
        // filled in below and keeps its handle. Of two listed names that lead to one entry, the
        // first wins.
        const TRegFont *known = Font(FindFont(face.name));
        if (known && known->installed)
            continue;
        // Register's character set and pitch are placeholders here; the facts replace them in the
        // next lines, for a new entry and an old one alike.
        TRegFont &entry = *Font(Register(face.name, platform::kDefaultCharSet, 0));
        entry.symbol = face.symbol;
        entry.charSet = face.charSet;
        entry.pitchAndFamily = face.pitchAndFamily;
        entry.installed = entry.usable = true;
    }
}

ObjectHandle TFontManager::FindFont(std::u16string_view name) const
{
    const auto at = names_.find(FaceName(name));
    return at != names_.end() ? at->second : kNoHandle;
}

ObjectHandle TFontManager::Register(std::u16string_view name, int32_t charSet,
                                    int32_t pitchAndFamily)
{
    name = FaceName(name);
    // Finds either the name itself or the place where it belongs, so the insertion below needs no
    // second search. An existing entry is returned untouched, with its first spelling and its own
    // character set.
    const auto at = names_.lower_bound(name);
    if (at != names_.end() && platform::EqualIgnoreCase(at->first, name))
        return at->second;
    auto entry = std::make_unique<TRegFont>();
    entry->name = WideString(name);
    entry->charSet = charSet;
    entry->pitchAndFamily = pitchAndFamily;
    // Judged without opening a font, from the character set and the name alone; EnumerateFonts
    // puts the font's own facts in place for installed faces.
    entry->symbol = charSet == platform::kSymbolCharSet || IsClassicSymbolFace(name);
    const ObjectHandle handle = registry_.Add(std::move(entry));
    names_.emplace_hint(at, WideString(name), handle);
    return handle;
}

ObjectHandle TFontManager::GetFont(std::u16string_view name, int32_t charSet,
                                   int32_t pitchAndFamily)
{
    // The full name goes first, so a face really called "Arial CE" wins over "Arial". If neither
    // is registered, the new entry carries the full name, suffix included.
    ObjectHandle found = FindFont(name);
    const std::u16string_view base = WithoutScriptSuffix(FaceName(name));
    if (!found && !base.empty())
        found = FindFont(base);
    if (!found)
        return Register(name, charSet, pitchAndFamily);
    // A face that is not installed is drawn by a stand-in of its class: the first
    // document that gives the class keeps it for the face.
    TRegFont &entry = *Font(found);
    // Zero stands for not yet known. If one document gives 0 and later ones 34 and 18, the entry
    // takes 34 and keeps it.
    if (!entry.installed && entry.pitchAndFamily == 0)
        entry.pitchAndFamily = pitchAndFamily;
    return found;
}

bool TFontManager::IsSymbolFont(ObjectHandle font) const
{
    const TRegFont *entry = Font(font);
    return entry && entry->symbol;
}

std::vector<TFontListEntry> TFontManager::FillFontList() const
{
    std::vector<TFontListEntry> list;
    // A favourite needs only an entry, not an installed font, and is listed in the spelling of the
    // registry rather than that of the favourites.
    for (const WideString &favourite : favourites) {
        if (const ObjectHandle font = FindFont(favourite))
            list.push_back({Font(font)->name, font});
    }
    if (favouritesOnly)
        return list;
    const auto isFavourite = [this](const WideString &name) {
        return std::any_of(favourites.begin(), favourites.end(), [&name](const WideString &f) {
            return platform::EqualIgnoreCase(f, name);
        });
    };
    // The map is ordered without regard to case, which makes this part alphabetical without a
    // sort.
    for (const auto &[name, font] : names_) {
        if (Font(font)->installed && !isFavourite(name))
            list.push_back({name, font});
    }
    return list;
}

// Whenever this returns false, font keeps its old value. An accepted empty name leaves the mixed
// value in place too.
bool TFontManager::ValidateFontName(int32_t &font, const WideString &name,
                                    const std::function<void()> &focusControl)
{
    if (name.empty()) {
        if (font == kMixedFont)
            return true;
        if (focusControl)
            focusControl();
        ShowInfoMessage(GetUIText(kTextThisValueCannotBeBlank));
        return false;
    }
    // Asks about names without an entry, not about missing fonts: a face registered for a document
    // passes without a question, installed or not.
    if (!FindFont(name)) {
        if (focusControl)
            focusControl();
        if (ShowMessageBoxOnceFmtW(GetUIText(kTextTheFontIsUnavailableOnThisSystemUse), name,
                                   mtWarning, kFontUnavailableEntry) == mrNo)
            return false;
    }
    font = GetFont(name, 0);
    return true;
}

void TFontManager::Refresh()
{
    // The flags must be cleared before EnumerateFonts, which skips entries still marked installed.
    // Faces that are gone then stay unmarked but keep their entries. Code points are dropped
    // because another font may now draw the face.
    for (ObjectHandle handle = 1; handle <= registry_.HandleCount(); ++handle) {
        TRegFont &entry = *Font(handle);
        entry.installed = entry.usable = false;
        entry.codePoints.reset();
    }
    platform::ReloadInstalledFaces();
    EnumerateFonts();
    // Comes before afterRefresh so that the new layout measures with fresh fonts. References
    // obtained earlier from SelectSharedFont or GetKerningPairs are invalid from here on.
    ForgetMeasuredFonts();
    if (afterRefresh)
        afterRefresh();
}

// To be called before a cached font is destroyed, so that the measuring context does not keep a
// handle to it. Other contexts are not touched.
void TFontManager::Release(const TSharedFont &font)
{
    if (font.Handle() && measuringContext_.SelectedFont() == font.Handle())
        measuringContext_.SelectFont(nullptr);
}

void TFontManager::ForgetMeasuredFonts()
{
    for (const auto &font : cache_)
        Release(*font);
    cache_.clear();
    // Both current pointers point into the lists cleared here and would dangle if they were kept.
    current_ = nullptr;
    kerningCache_.clear();
    currentPairs_ = nullptr;
}

// The reference stays good while other fonts are added, since the cache holds pointers and
// inserting moves only those. TrimSharedFontCache may free the font once it is no longer current.
TSharedFont &TFontManager::SelectSharedFont(FontAttrs attrs, int32_t height, bool select,
                                            platform::DeviceContext *dc)
{
    if (!current_ || !current_->Matches(attrs, height)) {
        const auto found = std::find_if(cache_.begin(), cache_.end(), [&](const auto &font) {
            return font.get() != current_ && font->Matches(attrs, height);
        });
        if (found != cache_.end()) {
            current_ = found->get();
        } else {
            // A format without a face is in the default font, as every writer saves it.
            const ObjectHandle faceHandle = attrs[kFontAttrFace];
            const TRegFont *face = Font(faceHandle != kNoHandle ? faceHandle : DefaultFont());
            platform::FontDescription description;
            // Fixed when the font is made. Matches is asked about attributes and height only, so a
            // cached font keeps its quality after textRendering changes, until it is dropped.
            description.quality = QualityOf(textRendering);
            if (face) {
                description.face = face->name;
                description.charSet = uint8_t(face->charSet);
                description.pitchAndFamily = uint8_t(face->pitchAndFamily);
            }
            cache_.insert(cache_.begin(),
                          std::make_unique<TSharedFont>(attrs, height, std::move(description)));
            current_ = cache_.front().get();
        }
    }
    // Skips the selection when the context already holds the font; a null dc is allowed even with
    // select set.
    if (select && dc && dc->SelectedFont() != current_->Handle())
        dc->SelectFont(current_->Handle());
    // Counts repeated calls for the current font as well; TrimSharedFontCache ranks the fonts by
    // this number.
    current_->CountUse();
    return *current_;
}

TKerningPairs &TFontManager::GetKerningPairs(FontAttrs attrs, int32_t height,
                                             platform::DeviceContext &dc)
{
    if (currentPairs_ && currentPairs_->Matches(attrs, height))
        return *currentPairs_;
    // New lists are appended, so searching from the back meets the latest first.
    const auto found =
        std::find_if(kerningCache_.rbegin(), kerningCache_.rend(),
                     [&](const auto &pairs) { return pairs->Matches(attrs, height); });
    if (found != kerningCache_.rend()) {
        currentPairs_ = found->get();
    } else {
        // The selected font is used only here, when the list is made. A wrong font in dc would
        // therefore stay with this format and height until ForgetMeasuredFonts.
        kerningCache_.push_back(std::make_unique<TKerningPairs>(attrs, height, dc.SelectedFont()));
        currentPairs_ = kerningCache_.back().get();
    }
    return *currentPairs_;
}

void TFontManager::TrimSharedFontCache()
{
    // Sorts even when nothing has to go, which puts the most used fonts where the search in
    // SelectSharedFont meets them first.
    std::stable_sort(cache_.begin(), cache_.end(),
                     [](const auto &a, const auto &b) { return a->UseCount() > b->UseCount(); });
    if (cache_.size() <= kMaxSharedFonts)
        return;
    // Saves the current font if it lies beyond the limit. With 130 fonts and the current one last,
    // it moves to index 128, one font is freed and 129 remain; if it is among the first 128, two
    // are freed.
    const auto firstFreed =
        std::stable_partition(cache_.begin() + kMaxSharedFonts, cache_.end(),
                              [this](const auto &font) { return font.get() == current_; });
    for (auto it = firstFreed; it != cache_.end(); ++it)
        Release(**it);
    cache_.erase(firstFreed, cache_.end());
}

bool TFontManager::FontHasChar(std::u16string_view face, uint32_t code) const
{
    // Opens the font on each call and needs no entry for the face; CodePoints keeps its result.
    // The binary search relies on the codes being in ascending order.
    const auto font = platform::FontHandle::Create({.face = WideString(face)});
    bool found = false;
    const std::vector<uint32_t> codes = FontCodePoints(font ? font->Cmap() : nullptr, found);
    return std::binary_search(codes.begin(), codes.end(), code);
}

const std::vector<uint32_t> &TFontManager::CodePoints(ObjectHandle handle)
{
    // Static so that the reference returned for an unknown handle stays valid.
    static const std::vector<uint32_t> none;
    TRegFont *entry = Font(handle);
    if (!entry)
        return none;
    // An empty list still counts as read, so a face without code points is not opened again.
    // Refresh resets the list, which ends the life of references returned earlier.
    if (!entry->codePoints) {
        const auto font =
            platform::FontHandle::Create({.face = entry->name,
                                          .charSet = uint8_t(entry->charSet),
                                          .pitchAndFamily = uint8_t(entry->pitchAndFamily)});
        bool found = false;
        entry->codePoints = FontCodePoints(font ? font->Cmap() : nullptr, found);
    }
    return *entry->codePoints;
}

// Has no check of its own: code that may run before start-up or after shutdown must ask
// FontManagerExists first.
TFontManager &FontManager()
{
    return *programFontManager;
}

bool FontManagerExists()
{
    return programFontManager != nullptr;
}

void CreateFontManager(platform::DeviceContext &measuringContext)
{
    // The pointer is set after the constructor has finished, so during the first creation
    // FontManagerExists still gives false.
    programFontManager = std::make_unique<TFontManager>(measuringContext);
}

void DestroyFontManager()
{
    programFontManager.reset();
}

bool IsProgramSymbolFont(ObjectHandle font)
{
    return FontManagerExists() && FontManager().IsSymbolFont(font);
}
