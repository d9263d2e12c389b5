/*
 * Finds out whether a document survives a save in a given format and what extension its name then
 * gets. CheckSaveFormat first turns down formats that cannot be written, then lets
 * WouldLoseFormatting look through the document and asks the user only if something would be
 * dropped. For a lossy format the scan measures each paragraph against the first, so a text in one
 * uniform format passes whatever that format is. That the question was put is remembered in
 * sfFormatLossAnswered, which the save commands clear when the following dialog is cancelled.
 */
#include "files/SaveFormatCheck.h"

#include "document/TDoc.h"
#include "document/shapes/TShape.h"
#include "embedded/UITextIds.h"
#include "files/DocumentLoader.h"
#include "files/FileCommandFlags.h"
#include "files/FileCommandHost.h"
#include "files/FileFailures.h"
#include "files/ParCodeWalk.h"
#include "files/WriterRegistry.h"
#include "foundation/FolderPaths.h"
#include "foundation/text/TextArgs.h"
#include "platform/Unicode.h"

#include <array>

namespace {

constexpr std::array<std::u16string_view, 7> extensions = {u".rtf", u".doc", u".docx", u".odt",
                                                           u".cod", u".wri", u".txt"};
constexpr int kFormatLossEntry = 3; // the optional message of the format-loss question
constexpr int kLastComparedCharAttr = caKerning;

bool IsLosslessFormat(int32_t format)
{
    return format == dfRtf || format == dfDoc || format == dfDocx || format == dfEncrypted;
}

// The DOC writer leaves out a picture of no kind it stores: a document holding one is asked
// about like a lossy save, so that nothing is dropped without a word.
bool DocWriterWouldDropContent(const TDoc &doc)
{
    // Pictures of no kind the writer stores are left out.
    for (ObjectHandle h = 1; h <= doc.ShapeHandleCount(); ++h)
        if (const TShape *shape = doc.Shape(h); shape && !(shape->Flags & kShapeRemoved) &&
                                                !shape->IsHorizontalRule() &&
                                                shape->Picture().ImageKind == gkNone)
            return true;
    return false;
}

// Compares the formats of one paragraph after another with those of the first.
class FormatComparison
{
public:
    // False as soon as something in the paragraph has no place in plain text.
    bool Add(TPar &par)
    {
        TCharAttrs chars;
        par.GetCharFormatAt(0, chars);
        // The first paragraph only sets the reference, yet its inline codes are checked below like
        // those of the others.
        if (!first_) {
            parAttrs_ = par.Attrs();
            charAttrs_ = chars;
            first_ = true;
        } else if (!SameParAttrs(par.Attrs()) || !SameCharAttrs(chars))
            return false;
        bool plain = true;
        // An attribute code must repeat the reference value, though codes above caKerning are
        // ignored. Of the special characters only the paragraph mark is plain, and a code of
        // another kind fails the paragraph.
        ForEachInlineCode(par, [&](uint8_t code, uint32_t value, int32_t) {
            if (IsAttrCode(code))
                plain = plain && (code > kLastComparedCharAttr ||
                                  static_cast<int32_t>(value) == charAttrs_[code]);
            else if (code == icSpecialChar)
                plain = plain && ((value & 0xFF) == scParMark);
            else
                plain = false;
        });
        return plain;
    }

private:
    bool SameParAttrs(const TParAttrs &attrs) const
    {
        for (int n = 0; n < kParAttrsFieldCount; ++n)
            if (n != pfWidowControl && GetParAttr(attrs, n) != GetParAttr(parAttrs_, n))
                return false;
        return true;
    }
    bool SameCharAttrs(const TCharAttrs &attrs) const
    {
        for (int n = 0; n <= kLastComparedCharAttr; ++n)
            if (attrs[n] != charAttrs_[n])
                return false;
        return true;
    }

    bool first_ = false;
    TParAttrs parAttrs_{};
    TCharAttrs charAttrs_{};
};

AnsiString FormatLossQuestion(const TDoc &doc, int32_t format)
{
    const AnsiString file = platform::WideToUtf8(doc.Path());
    const AnsiString name(DocFormatName(format));
    return "\"" + file + "\" contains formatting which will be lost as a result of saving as \"" +
           name + "\".\n\nPress \"Yes\" to save in format \"" + name +
           "\".\n\nPress \"No\" to select another format.";
}

} // namespace

bool IsSavableFormat(int32_t format)
{
    const bool savable = format == dfRtf || format == dfDoc || format == dfDocx ||
                         format == dfEncrypted || format == dfText;
    return savable && CanWriteFormat(format, false);
}

std::u16string_view FormatExtension(int32_t format)
{
    // The format indexes the table directly, so the order of the extensions must follow the format
    // values; with seven entries, 7 is the first value that falls back to .rtf.
    return format >= 0 && format < static_cast<int32_t>(extensions.size()) ? extensions[format]
                                                                           : extensions[dfRtf];
}

WideString WithFormatExtension(const WideString &name, int32_t format)
{
    // A dot counts only inside the file name and not as its first character: report.txt becomes
    // report.rtf for RTF, while in C:\docs.v2\report the dot at 7 lies before the name's start at
    // 11, so the extension is just added.
    const size_t start = name.size() - ExtractFileName(name).size();
    const size_t dot = name.rfind(u'.');
    const WideString stem = dot == WideString::npos || dot <= start ? name : name.substr(0, dot);
    return stem + WideString(FormatExtension(format));
}

bool WouldLoseFormatting(TDoc &doc, const TTextRange *range, int32_t format)
{
    // Tested before the lossless formats, to which DOC belongs; the shapes of the whole document
    // count even when a range is given.
    if (format == dfDoc && DocWriterWouldDropContent(doc))
        return true;
    if (IsLosslessFormat(format))
        return false;
    const int32_t first = range ? range->Start.Par : 0;
    // The last paragraph is included, and whole paragraphs are compared, wherever in them the
    // range starts or ends.
    const int32_t last = range ? range->End.Par : doc.ParagraphCount() - 1;
    FormatComparison comparison;
    for (int32_t i = first; i <= last && i < doc.ParagraphCount(); ++i)
        if (!comparison.Add(*doc.ParagraphAt(i)))
            return true;
    return false;
}

bool CheckSaveFormat(TDoc &doc, const TTextRange *range, int32_t format)
{
    if (!IsSavableFormat(format)) {
        GetFileCommandHost().Tell(FormatUIText(kTextThisVersionOfQuillmarDoesntSupport,
                                               {AnsiString(DocFormatName(format))}),
                                  mtInformation);
        return true;
    }
    // An earlier question spares both the scan and a second one. The flag is set only for the
    // whole document, so an answer about a range does not settle later saves.
    if (doc.StateFlag(sfFormatLossAnswered) || !WouldLoseFormatting(doc, range, format))
        return false;
    if (range == nullptr)
        doc.SetStateFlag(sfFormatLossAnswered, true);
    return GetFileCommandHost().AskOnce(FormatLossQuestion(doc, format), kFormatLossEntry) == mrNo;
}
