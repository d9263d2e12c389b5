// File names and the modified state of a document.
#include "document/DocumentPlaces.h"
#include "document/InterfaceUpdates.h"
#include "document/OpenDocuments.h"
#include "document/ParagraphGroups.h"
#include "document/PlainTextStack.h"
#include "document/TDoc.h"
#include "foundation/FolderPaths.h"
#include "foundation/text/CharClasses.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string_view>

namespace {

constexpr int32_t kUntitledCounterLimit = 100; // the counter runs 1..99
constexpr size_t kMaxSuggestedPath = 256;
constexpr size_t kMaxSuggestedName = 100;
constexpr int32_t kUntitledFolderKind = 2;

// One counter serves all documents in the process. It stays within 1 to 99, and
// MakeUntitledFileName advances it although that method is const.
int32_t untitledCounter = 1;

// The TDocFormat value is the index, so the order here must follow the enum: dfDocx is 2 and gives
// ".docx".
constexpr std::array<std::u16string_view, 7> kFormatExtensions = {
    u".rtf", u".doc", u".docx", u".odt", u".cod", u".wri", u".txt"};

std::u16string_view ExtensionOfFormat(int32_t format)
{
    // Falls back to ".rtf" for values without an extension of their own, such as dfDetect (7) or
    // the -1 a failed load leaves.
    if (format < 0 || format >= static_cast<int32_t>(kFormatExtensions.size()))
        return kFormatExtensions[dfRtf];
    return kFormatExtensions[format];
}

WideString Trim(const WideString &text)
{
    auto isBlank = [](WideChar ch) { return ch <= u' '; };
    auto first = std::find_if_not(text.begin(), text.end(), isBlank);
    auto last = std::find_if_not(text.rbegin(), text.rend(), isBlank).base();
    // In text that is all blank, first ends up at the end and last at the beginning, so the
    // comparison fails and the result is empty.
    return first < last ? WideString(first, last) : WideString();
}

// The extension of a path's file name, dot included; empty when it has none.
WideString ExtensionOf(const WideString &path)
{
    WideString name = ExtractFileName(path);
    size_t dot = name.rfind(u'.');
    return dot == WideString::npos ? WideString() : name.substr(dot);
}

WideString UntitledName(int32_t n, int32_t format)
{
    char digits[16];
    // The precision pads to at least two digits: 7 gives "Doc07", 120 gives "Doc120".
    std::snprintf(digits, sizeof(digits), "Doc%.2d", n);
    WideString name(digits, digits + std::char_traits<char>::length(digits));
    return name + WideString(ExtensionOfFormat(format));
}

} // namespace

int32_t UntitledNameCounter()
{
    return untitledCounter;
}

void SetUntitledNameCounter(int32_t counter)
{
    // Keeps a counter handed in from outside within range: 0 becomes 1 and 250 becomes 99.
    untitledCounter = std::clamp(counter, 1, kUntitledCounterLimit - 1);
}

void TDoc::SetModified(bool modified)
{
    // Returning early on an unchanged state spares a user interface update for each repeated call.
    if (modified_ == static_cast<uint8_t>(modified))
        return;
    modified_ = modified;
    GetInterfaceUpdates().RequestUIUpdate();
}

bool TDoc::IsModifiedOrUntitled() const
{
    return Modified() || StateFlag(sfNeverSaved);
}

bool TDoc::IsTemplate() const
{
    return !StateFlag(sfNeverSaved) && GetDocumentPlaces().IsInTemplatesFolder(path_);
}

WideString TDoc::GetFilePath() const
{
    if (StateFlag(sfRevoveZedu))
        return GetDocumentPlaces().RevoveZeduFilePath();
    return path_;
}

WideString TDoc::MakeUntitledFileName() const
{
    WideString folder =
        IncludeTrailingBackslash(GetDocumentPlaces().LastUsedFolder(kUntitledFolderKind));
    // The first 100 attempts use the shared counter, which covers all of 1 to 99 wherever it
    // starts. After that the attempt number itself is used (Doc100, Doc101 and so on), so the
    // search ends however many documents are open. The counter also moves on when a name is
    // accepted, so the next call starts with another one.
    for (int32_t attempt = 0;; ++attempt) {
        int32_t n = attempt < kUntitledCounterLimit ? untitledCounter : attempt;
        WideString path = folder + UntitledName(n, format_);
        if (++untitledCounter == kUntitledCounterLimit)
            untitledCounter = 1;
        if (!GetOpenDocuments().IsOpenDocumentPath(path))
            return path;
    }
}

WideString TDoc::SuggestNameFromText(const WideString &fallback, bool asIs) const
{
    WideString text;
    for (int32_t i = 0; i < MainCount() && text.empty(); ++i) {
        const TPar &par = *ParagraphAt(i);
        if (par.Length() <= 1)
            continue;
        // The sentence may begin or end in another paragraph. Such an end is replaced by this
        // paragraph's own boundary, because the offsets are used on this paragraph's plain text
        // only.
        TTextRange sentence = GetParagraphGroups().GetSentenceAt(*this, {i, 0, 0, 0});
        int32_t start =
            sentence.Start.Par == i ? std::clamp(sentence.Start.Offset, 0, par.Length()) : 0;
        int32_t end = sentence.End.Par == i ? std::clamp(sentence.End.Offset, start, par.Length())
                                            : par.Length();
        ScopedPlainText plain(par);
        text.assign(plain.Text() + start, plain.Text() + end);
    }
    while (!text.empty() && (text.back() == u'.' || text.back() == u'!' || text.back() == u'?'))
        text.pop_back();
    text = ReplaceInvalidNameChars(text, asIs);
    if (text.empty())
        return fallback;
    if (asIs)
        return text;
    WideString folder = ExtractFilePath(fallback);
    WideString extension = ExtensionOf(fallback);
    // The subtraction is capped so that the unsigned result cannot wrap. A folder of 200 units and
    // ".docx" leave 51 for the name; a folder of 20 leaves 231, and the limit of 100 applies.
    size_t room = kMaxSuggestedPath - std::min(kMaxSuggestedPath, folder.size() + extension.size());
    // Cutting the text can leave a blank at its new end, so it is cleaned and trimmed a second
    // time.
    text = ReplaceInvalidNameChars(text.substr(0, std::min(room, kMaxSuggestedName)), false);
    return folder + text + extension;
}

WideString ReplaceInvalidNameChars(const WideString &text, bool keepInvalid)
{
    WideString cleaned = text;
    for (WideChar &ch : cleaned) {
        // Bad characters turn into spaces before the trim, so they vanish at the ends but still
        // separate words inside. Control characters are replaced even with keepInvalid.
        if (ch < u' ' || (!keepInvalid && IsInCharClass(ccInvalidNameChars, ch)))
            ch = u' ';
    }
    return Trim(cleaned);
}
