/*
 * Turns a paste source into a windowless temporary document and a report on what it holds.
 * GetPasteSource first flags the document with the kind of place it will go to, then SourceLoader
 * fills it from a file, RTF bytes or the clipboard, and last the result is searched for tables and
 * fields. Failure shows as Info.Nothing, which callers test before inserting. Each call builds a
 * new document, so a paste mode can load the same source once per target.
 */
#include "editing/paste/PasteContent.h"

#include "document/PasteTargetFlags.h"
#include "document/TDoc.h"
#include "document/TDocFormat.h"
#include "document/fields/DocumentFields.h"
#include "document/fields/FieldNames.h"
#include "document/tables/TableQueries.h"
#include "editing/paste/InsertDocument.h"
#include "editing/paste/PasteServices.h"
#include "editing/paste/PastedPicture.h"
#include "foundation/DispatcherFlags.h"
#include "foundation/pictures/PictureFileTypes.h"
#include "platform/ClipboardFormats.h"

#include <optional>
#include <string>

namespace {

using namespace platform;

// Formats whose bytes go to the document loaders; LoadClipboard treats the others as pictures.
bool IsTextLike(int32_t format)
{
    return format == cfUnicodeText || format == cfRichText || format == cfHtml ||
           format == cfFileGroupDescriptor;
}

// Fills the content given to it for the length of one call. It keeps references to the target, the
// request and the result, so it must not outlive them.
class SourceLoader
{
public:
    SourceLoader(TDoc &target, const TPasteData &data, bool plainText, PasteContent &content)
        : target_(target), data_(data), plainText_(plainText), content_(content)
    {
    }

    // RTF made by the program also takes the second branch; LoadClipboard sends it off before it
    // touches the clipboard.
    void Load()
    {
        if (data_.Source == psFile)
            LoadFile();
        else
            LoadClipboard();
    }

private:
    TDoc &Doc() { return *content_.Doc; }
    TPasteSourceInfo &Info() { return content_.Info; }

    void LoadFile()
    {
        // Decided by the file name, so a picture file does not reach the document loader. Its
        // format is reported as a bitmap, which makes the paste keep the target's page settings.
        if (IsPictureFileName(data_.FileName)) {
            Info().Format = cfDib;
            const bool made = AddPastedPicture(Doc(), target_, data_.FileName, 0);
            TakePicture(made);
            if (made)
                GetPasteLoaders().FileInserted(data_.FileName, true);
            return;
        }
        int32_t format = data_.FileFormat;
        int32_t paragraphs = 0;
        if (!GetPasteLoaders().LoadFile(Doc(), data_.FileName, format, paragraphs)) {
            Info().Nothing = true;
            return;
        }
        Info().ParagraphCount = paragraphs;
        if (!DocDispatcherFlag(ddfPastingOwnContent))
            GetPasteLoaders().FileInserted(data_.FileName, false);
        // Formats from dfText up count as plain text and will be typed. Those below are reported
        // as RTF, which lets the paste take over the file's page settings.
        const bool text = format >= dfText;
        Info().Format = text ? cfUnicodeText : cfRichText;
        content_.PlainText = content_.PlainText || text;
    }

    // A named format that is not on offer is passed over rather than failing. For plain text the
    // order is text, then RTF, then HTML; HTML is returned unchecked, and if it is absent the load
    // ends as nothing.
    int32_t ChooseFormat() const
    {
        const ClipboardSource &clipboard = GetClipboardSource();
        if (data_.ClipboardFormat != 0 && clipboard.HasFormat(data_.ClipboardFormat))
            return data_.ClipboardFormat;
        if (plainText_) {
            const int32_t text = clipboard.GetTextFormat();
            if (text > 0)
                return text;
            return clipboard.HasFormat(cfRichText) ? cfRichText : cfHtml;
        }
        return clipboard.GetBestFormat();
    }

    void LoadClipboard()
    {
        if (data_.Source == psRtfData) {
            Info().Format = cfRichText;
            // The bytes are only viewed here, not copied.
            if (data_.Data)
                LoadBytes(std::string_view(reinterpret_cast<const char *>(data_.Data->Data()),
                                           static_cast<size_t>(data_.Data->Size())),
                          cfRichText);
            else
                Info().Nothing = true;
            return;
        }
        int32_t format = ChooseFormat();
        if (IsTextLike(format)) {
            const std::optional<std::string> bytes = GetClipboardSource().GetData(format);
            if (bytes && LoadBytes(*bytes, format)) {
                Info().Format = format;
                return;
            }
            // A picture may stand in for unreadable text only when the caller named no format.
            // TakePicture then sets Nothing afresh from the picture's outcome.
            if (!GetClipboardSource().HasFormat(cfDib) || data_.ClipboardFormat != 0) {
                Info().Nothing = true;
                // Recorded on failure as well, because PasteContentOf looks at it to decide on a
                // second try as plain text.
                Info().Format = format;
                return;
            }
            format = cfDib;
        }
        Info().Format = format;
        LoadPicture(format);
    }

    // Sets Nothing itself on failure, and PlainText for anything but RTF and HTML.
    bool LoadBytes(std::string_view bytes, int32_t format)
    {
        int32_t docFormat = dfRtf;
        if (format == cfHtml) {
            docFormat = kHtmlLoadMode;
        } else if (format != cfRichText) {
            docFormat = dfText;
            // The clipboard's text ends with a zero unit.
            while (bytes.size() >= 2 && bytes[bytes.size() - 1] == 0 &&
                   bytes[bytes.size() - 2] == 0)
                bytes.remove_suffix(2);
            content_.PlainText = true;
        }
        int32_t paragraphs = 0;
        if (bytes.empty() ||
            !GetPasteLoaders().LoadBytes(Doc(), bytes, docFormat, target_, paragraphs)) {
            Info().Nothing = true;
            return false;
        }
        Info().ParagraphCount = paragraphs;
        return true;
    }

    // Another program's picture bytes go the picture-file road: PNG and JPEG kept as they
    // are, the rest made PNG by our own codecs.
    void LoadPicture(int32_t format)
    {
        // Other formats give no bytes and so end as nothing.
        const std::optional<std::string> bytes =
            format == cfDib || format == cfBitmap || format == cfEnhMetafile
                ? GetClipboardSource().GetData(format)
                : std::nullopt;
        TakePicture(bytes && AddPastedPictureBytes(Doc(), target_, *bytes));
    }

    void TakePicture(bool made)
    {
        Info().Nothing = !made;
        Info().TakeCaretFormat = made;
    }

    TDoc &target_;
    const TPasteData &data_;
    bool plainText_;
    PasteContent &content_;
};

// Must run before loading, so that the loaders find the flags set. A footnote target sets both the
// story flag and the note flag; a main text target sets neither.
void SetTargetFlags(TDoc &temp, TDoc &target, int32_t targetPar, bool keepTables)
{
    const TStoryPart story = target.StoryOfPar(targetPar);
    temp.SetStateFlag(sfInsertingIntoStory, story != spMain);
    temp.SetStateFlag(sfInsertingIntoHeaderFooter, story == spHeadersFooters);
    temp.SetStateFlag(sfInsertingIntoNote, story == spFootnotes || story == spEndnotes);
    temp.SetStateFlag(sfInsertingIntoCell, IsParInTable(target, targetPar));
    temp.SetStateFlag(sfNoTables, !keepTables);
}

void NoteTables(const TDoc &temp, TPasteSourceInfo &info)
{
    // Pictures leave the count at 0 and stop here too.
    if (info.ParagraphCount <= 1)
        return;
    const int32_t last = temp.MainCount() - 1;
    for (int32_t i = 0; i <= last && !info.HoldsTable; ++i)
        info.HoldsTable = IsParInTable(temp, i);
    if (IsParInTable(temp, 0)) {
        TTextRange table;
        GetTableRange(temp, 0, table);
        // One paragraph may follow the table: with seven paragraphs last is 6, so a table ending
        // in paragraph 5 or 6 counts as whole, and one ending in 4 does not.
        info.WholeTable = table.End.Par >= last - 1;
    }
}

// The fields whose result depends on the document or the moment they are in: a clip's
// show what they showed where the clip was made.
constexpr uint8_t kClipUpdatedFieldTypes[] = {
    ftStyleRef,    ftTitle,        ftSubject,  ftAuthor,    ftKeywords, ftComments,
    ftLastSavedBy, ftCreateDate,   ftSaveDate, ftPrintDate, ftNumPages, ftNumWords,
    ftNumChars,    ftFileName,     ftDate,     ftTime,      ftPage,     ftPageRef,
    ftSection,     ftSectionPages, ftFileSize, ftNoteRef,
};

// Gives the listed types that really occur in the clip, so a clip without such fields causes no
// update at all.
TFieldTypeSet ClipFieldTypesIn(TDoc &temp)
{
    UpdateFieldPositions(temp);
    TFieldTypeSet all;
    for (uint8_t type : kClipUpdatedFieldTypes)
        all.Add(type);
    TFieldTypeSet found;
    for (ObjectHandle handle : temp.FieldRegistry().Fields()) {
        const TField *field = temp.Field(handle);
        if (field && field->Kind == fkCode && all.Contains(field->Type))
            found.Add(field->Type);
    }
    return found;
}

} // namespace

PasteContent GetPasteSource(TDoc &target, const TPasteData &data, bool plainText, int32_t targetPar,
                            bool keepTables)
{
    PasteContent content;
    content.Doc = NewDocumentWithoutWindow();
    content.PlainText = plainText;
    content.FromClipboard = data.Source == psClipboard;
    SetTargetFlags(*content.Doc, target, targetPar, keepTables);
    SourceLoader(target, data, plainText, content).Load();
    TDoc &temp = *content.Doc;
    // A load can succeed and still leave an empty document; that counts as nothing too.
    if (HoldsNothing(temp))
        content.Info.Nothing = true;
    if (!content.Info.Nothing)
        NoteTables(temp, content.Info);
    // Fields from other sources keep the results they came with, as their type set stays empty.
    if (!content.Info.Nothing && DocDispatcherFlag(ddfPastingOwnContent))
        content.FieldTypesToUpdate = ClipFieldTypesIn(temp);
    return content;
}
