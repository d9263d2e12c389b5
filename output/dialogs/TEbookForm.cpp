/*
 * Holds the state behind saving a document as an eBook, without any widgets. The constructor fills
 * the book fields from the entry kept under Key(), or else from the document's properties, and
 * builds the cover list from FindCoverCandidates. The user's edits then change Info, Covers and
 * SelectedCover, while the option setters write straight into the shared options holder. Before
 * export, Validate checks the fields and CoverChoice turns the selection into what the writer
 * needs; RememberFields afterwards stores the fields for the next time. The margin functions at
 * the end work on the same options on their own.
 */
#include "output/dialogs/TEbookForm.h"

#include "document/LayoutRebuild.h"
#include "document/TDoc.h"
#include "document/TInlineCode.h"
#include "document/TPar.h"
#include "document/fields/DocumentFields.h"
#include "document/shapes/TShape.h"
#include "document/tables/TableQueries.h"
#include "embedded/UITextIds.h"
#include "files/FileFailures.h"
#include "foundation/FolderPaths.h"
#include "foundation/ValueEditRules.h"
#include "foundation/settings/TOptionsHolder.h"
#include "foundation/text/IsoDateTime.h"
#include "output/EbookExport.h"

#include <QDateTime>
#include <QImageReader>
#include <QLocale>
#include <QString>

#include <algorithm>

namespace {

constexpr int32_t kMaxCandidates = 10;
constexpr int32_t kCoverPixels = 200;
// The first three bits belong to LoadSave.Flags, the 0x4000 bit to General.FlagsDOn and the 0x80
// bit to General.FlagsDOff; a mask used on another word would change an unrelated option.
constexpr int32_t kFlagSaveMargins = 0x400;
constexpr int32_t kFlagContinuousNotes = 0x800;
constexpr int32_t kFlagEncloseNoteRefs = 0x1000;
constexpr int32_t kFlagsDOnLimitSize = 0x4000;
constexpr int32_t kFlagsDOffManualLists = 0x80;

// Rules are never covers, and a picture fitted to the text width passes whatever its size.
bool QualifiesAsCover(const TShape &shape)
{
    if (shape.IsHorizontalRule())
        return false;
    if (shape.Props.FitToTextWidth)
        return true;
    // Sizes are in twips, 1440 to the inch, so 3000 gives 3000 * 96 / 1440 = 200 pixels and just
    // passes, while 2999 falls short. Both sides must reach the limit.
    const auto [width, height] = shape.ScaledSize();
    return width * 96 / 1440 >= kCoverPixels && height * 96 / 1440 >= kCoverPixels;
}

void SetBit(int32_t &word, int32_t bit, bool on)
{
    word = on ? (word | bit) : (word & ~bit);
}

} // namespace

// Works in two passes: a walk over the main text collects candidates, then the bookmark decides
// which one is flagged current. At most one entry ends up flagged.
std::vector<TAvailableCover> FindCoverCandidates(TDoc &doc)
{
    // Done before anything else, since the bookmark's range is read further down.
    UpdateFieldPositions(doc);
    std::vector<TAvailableCover> found;
    for (int32_t p = 0;
         p <= doc.StoryLastPar(spMain) && static_cast<int32_t>(found.size()) < kMaxCandidates;
         ++p) {
        const TPar &par = *doc.ParagraphAt(p);
        // The paragraph flag spares a walk through text that holds no object.
        if (!(par.Flags() & kParHasObject) || IsParInTable(doc, p))
            continue;
        // One walk over the text items: object codes carry their shapes.
        int32_t offset = 0;
        ParTextItem item;
        // The limit is tested here as well as in the outer loop, because one paragraph can hold
        // many pictures.
        for (int32_t pos = 0; NextTextItem(par.Text(), pos, item) &&
                              static_cast<int32_t>(found.size()) < kMaxCandidates;) {
            if (!item.IsCode) {
                // Text is stored as two-byte units, so a run of 10 bytes moves the offset on by 5
                // characters.
                offset += item.Bytes / 2;
                continue;
            }
            // Codes that are not character codes take no position in the text and must not move
            // the offset, or later pictures would get a wrong one.
            if (!IsCharCode(item.Code))
                continue;
            const TShape *shape = item.Code == icObject ? doc.Shape(item.Value) : nullptr;
            if (shape && QualifiesAsCover(*shape)) {
                TAvailableCover entry;
                entry.EntryKind = TAvailableCover::DocumentPicture;
                entry.Shape = item.Value;
                entry.Par = p;
                entry.Offset = offset;
                found.push_back(entry);
            }
            // Counts each character code, also one that is no picture or a picture too small, to
            // keep the offset in step with the paragraph.
            ++offset;
        }
    }
    const ObjectHandle bookmark = FindBookmark(doc, u"_ebook_cover");
    TTextRange range;
    // A missing bookmark, or one whose range cannot be read, leads to the else branch, where the
    // first candidate becomes current.
    if (bookmark != kNoHandle && GetFieldRange(doc, bookmark, range)) {
        const TPar &par = *doc.ParagraphAt(range.Start.Par);
        // Only the bookmark's first paragraph is searched. When the range ends in a later
        // paragraph the end offset does not apply, and the length test below stops the loop. An
        // empty range, say 4 to 4, never enters it, so nothing is flagged.
        for (int32_t offset = range.Start.Offset;
             range.Start.Par != range.End.Par || offset < range.End.Offset; ++offset) {
            if (offset >= par.Length())
                break;
            if (par.CharAt(offset) != kObjectChar)
                continue;
            // The first object character settles the matter: the loop breaks after it even if it
            // has no shape.
            const ObjectHandle handle = doc.ShapeAtPos({range.Start.Par, offset});
            const auto it = std::find_if(found.begin(), found.end(), [&](const TAvailableCover &c) {
                return c.Shape == handle;
            });
            if (it != found.end()) {
                it->Current = true;
            } else if (doc.Shape(handle)) {
                // A bookmarked picture skips the size, table and count tests, so the list can
                // reach 11 entries.
                TAvailableCover entry;
                entry.EntryKind = TAvailableCover::DocumentPicture;
                entry.Shape = handle;
                entry.Par = range.Start.Par;
                entry.Offset = offset;
                entry.Current = true;
                found.insert(found.begin(), entry);
            }
            break;
        }
    } else if (!found.empty()) {
        found.front().Current = true;
    }
    return found;
}

// Builds Info and Covers once. The kept entry wins as a whole: when one exists, the document's
// properties are not consulted, even for fields it leaves empty.
TEbookForm::TEbookForm(TDoc &doc, WideString fileName) : doc_(doc), fileName_(std::move(fileName))
{
    const TOptionsHolder &options = GetOptionsHolder();
    const WideString key = Key();
    const auto &entries = options.EbookMeta.Entries();
    const auto own = std::find_if(entries.begin(), entries.end(),
                                  [&](const TPerDocumentEntry &e) { return e.path == key; });
    if (own != entries.end()) {
        Info = DecodeEbookMeta(own->data);
    } else {
        const TDocProps &props = doc.Properties;
        Info.Title = props.Title;
        if (Info.Title.empty()) {
            const WideString name = ExtractFileName(fileName_);
            // Only the last extension goes: "Notes.v2.epub" gives "Notes.v2". A name without a dot
            // is taken whole.
            const size_t dot = name.rfind(u'.');
            Info.Title = dot == WideString::npos ? name : name.substr(0, dot);
        }
        Info.Author = props.Author;
        Info.Subject = props.Subject;
        Info.Description = props.Description;
        Info.Date = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")).toStdU16String();
        // A document with no entry of its own borrows just the publisher and the rights from the
        // last one saved, as these tend to be the same from book to book.
        const WideString &last = options.LoadSave.Ebook_LastSavedDoc;
        const auto previous =
            std::find_if(entries.begin(), entries.end(),
                         [&](const TPerDocumentEntry &e) { return e.path == last; });
        if (!last.empty() && previous != entries.end()) {
            const TEbookInfo kept = DecodeEbookMeta(previous->data);
            Info.Publisher = kept.Publisher;
            Info.Rights = kept.Rights;
        }
    }
    // The list keeps a fixed frame: a default entry, of kind None, at the front and the
    // LoadFromFile entry at the end. AddCoverFile relies on that last place.
    Covers.push_back({});
    for (const TAvailableCover &candidate : FindCoverCandidates(doc))
        Covers.push_back(candidate);
    TAvailableCover load;
    load.EntryKind = TAvailableCover::LoadFromFile;
    Covers.push_back(load);
    SelectedCover = 0;
    // Leaves out both frame entries. If no candidate is flagged, the selection stays at 0 and the
    // None entry becomes the current one.
    for (size_t i = 1; i + 1 < Covers.size(); ++i)
        if (Covers[i].Current)
            SelectedCover = static_cast<int32_t>(i);
    if (SelectedCover == 0)
        Covers.front().Current = true;
}

// Computed anew at each call, so once a document gets a path, its fields are looked up under that
// path and no longer under the eBook's name.
WideString TEbookForm::Key() const
{
    const WideString path = doc_.GetFilePath();
    return path.empty() ? fileName_ : path;
}

// The picture is really decoded, not just judged by its extension; on failure the list and the
// selection stay as they were.
bool TEbookForm::AddCoverFile(const WideString &fileName)
{
    if (QImageReader(QString::fromStdU16String(fileName)).read().isNull())
        return false;
    TAvailableCover entry;
    entry.EntryKind = TAvailableCover::PictureFile;
    entry.FileName = fileName;
    const size_t last = Covers.size() - 1;
    // At most one loaded file is kept. With None, A, B and the load entry, last is 3: the first
    // file goes in at 3 and the load entry moves to 4. For a second file last is 4, so entry 3 is
    // overwritten and selected again.
    if (last >= 1 && Covers[last - 1].EntryKind == TAvailableCover::PictureFile) {
        Covers[last - 1] = entry;
        SelectedCover = static_cast<int32_t>(last - 1);
    } else {
        Covers.insert(Covers.begin() + static_cast<std::ptrdiff_t>(last), entry);
        SelectedCover = static_cast<int32_t>(last);
    }
    return true;
}

// A default-constructed choice means "no change" here. It is returned for an index outside the
// list, for the current entry and for the load entry, which is an action rather than a cover.
TEpubCoverChoice TEbookForm::CoverChoice() const
{
    TEpubCoverChoice choice;
    if (SelectedCover < 0 || SelectedCover >= static_cast<int32_t>(Covers.size()))
        return choice;
    const TAvailableCover &entry = Covers[static_cast<size_t>(SelectedCover)];
    if (entry.Current)
        return choice; // the document's own choice stands
    switch (entry.EntryKind) {
    case TAvailableCover::None:
        choice.Choice = TEpubCoverChoice::None;
        break;
    case TAvailableCover::DocumentPicture:
        choice.Choice = TEpubCoverChoice::Picture;
        choice.Shape = entry.Shape;
        choice.Par = entry.Par;
        break;
    case TAvailableCover::PictureFile:
        choice.Choice = TEpubCoverChoice::File;
        choice.FileName = entry.FileName;
        break;
    case TAvailableCover::LoadFromFile:
        break;
    }
    return choice;
}

bool TEbookForm::SaveMargins() const
{
    return GetOptionsHolder().LoadSave.Flags & kFlagSaveMargins;
}
void TEbookForm::SetSaveMargins(bool on)
{
    SetBit(GetOptionsHolder().LoadSave.Flags, kFlagSaveMargins, on);
}
int32_t TEbookForm::FontSave() const
{
    // Clamped on reading too, so a stored value outside 0 to 2 still gives a usable choice; 7
    // reads as 2.
    return std::clamp(GetOptionsHolder().LoadSave.EbookFntSave, 0, 2);
}
void TEbookForm::SetFontSave(int32_t choice)
{
    GetOptionsHolder().LoadSave.EbookFntSave = std::clamp(choice, 0, 2);
}
bool TEbookForm::ContinuousNotes() const
{
    return GetOptionsHolder().LoadSave.Flags & kFlagContinuousNotes;
}
void TEbookForm::SetContinuousNotes(bool on)
{
    SetBit(GetOptionsHolder().LoadSave.Flags, kFlagContinuousNotes, on);
}
bool TEbookForm::EncloseNoteRefs() const
{
    return GetOptionsHolder().LoadSave.Flags & kFlagEncloseNoteRefs;
}
void TEbookForm::SetEncloseNoteRefs(bool on)
{
    SetBit(GetOptionsHolder().LoadSave.Flags, kFlagEncloseNoteRefs, on);
}
bool TEbookForm::ManualLists() const
{
    // Despite sitting in FlagsDOff, a set bit reads as true, and the setter follows the same
    // sense.
    return GetOptionsHolder().General.FlagsDOff & kFlagsDOffManualLists;
}
void TEbookForm::SetManualLists(bool on)
{
    SetBit(GetOptionsHolder().General.FlagsDOff, kFlagsDOffManualLists, on);
}
bool TEbookForm::LimitSize() const
{
    return GetOptionsHolder().General.FlagsDOn & kFlagsDOnLimitSize;
}
void TEbookForm::SetLimitSize(bool on)
{
    SetBit(GetOptionsHolder().General.FlagsDOn, kFlagsDOnLimitSize, on);
}

// Stops at the first failure, so the caller has a single control to focus. Only the title is
// required; an empty date or empty custom data passes.
std::optional<TEbookCheckFailure> TEbookForm::Validate() const
{
    if (Info.Title.empty())
        return TEbookCheckFailure{efTitle, {kTextThisValueCannotBeBlank, {}}};
    if (!Info.Date.empty() && !IsValidEbookDate(Info.Date))
        return TEbookCheckFailure{efDate, {kTextPublicationDateMustBeInThe, {}}};
    if (!Info.CustomData.empty() && !IsAcceptableCustomData(Info.CustomData))
        return TEbookCheckFailure{efCustomData, {kTextCustomDataMustBeWellFormed, {}}};
    if (SelectedCover >= 0 && SelectedCover < static_cast<int32_t>(Covers.size())) {
        const TAvailableCover &entry = Covers[static_cast<size_t>(SelectedCover)];
        // The file was readable when it was added but may have been moved or deleted since, so its
        // existence is tested again. Field -1 points to the cover list.
        if (entry.EntryKind == TAvailableCover::PictureFile && !FileExists(entry.FileName))
            return TEbookCheckFailure{-1, {kTextCannotOpenFile, {entry.FileName}}};
    }
    return std::nullopt;
}

void TEbookForm::RememberFields() const
{
    TOptionsHolder &options = GetOptionsHolder();
    // One key serves both the entry and the last-saved mark; the constructor finds the previous
    // publisher and rights by matching the two.
    const WideString key = Key();
    options.EbookMeta.Set({key, EncodeEbookMeta(Info)});
    options.LoadSave.Ebook_LastSavedDoc = key;
}

// An empty stored text becomes "0.5", whatever the unit, and the unit is held within 0 to 5.
TEbookMargins LoadEbookMargins()
{
    const TLoadSaveOptions &ls = GetOptionsHolder().LoadSave;
    TEbookMargins margins;
    margins.Unit = std::clamp(ls.EbookMargUnit, 0, 5);
    // The order top, left, right, bottom must match the one in StoreEbookMargins and the index
    // FirstInvalidMargin returns.
    const AnsiString *texts[4] = {&ls.EbookMargT, &ls.EbookMargL, &ls.EbookMargR, &ls.EbookMargB};
    for (int i = 0; i < 4; ++i)
        margins.Texts[i] = QString::fromStdString(texts[i]->empty() ? AnsiString("0.5") : *texts[i])
                               .toStdU16String();
    return margins;
}

int32_t FirstInvalidMargin(const TEbookMargins &margins)
{
    for (int i = 0; i < 4; ++i) {
        QString text = QString::fromStdU16String(margins.Texts[i]).trimmed();
        text.replace(u',', u'.');
        bool ok = false;
        const double value = text.toDouble(&ok);
        if (!ok || value < 0)
            return i;
    }
    return -1;
}

// Stores the texts without testing them, so FirstInvalidMargin should have returned -1 beforehand.
// Trimming and the comma rule are the same as there, so what was checked is what is kept.
void StoreEbookMargins(const TEbookMargins &margins)
{
    TLoadSaveOptions &ls = GetOptionsHolder().LoadSave;
    ls.EbookMargUnit = std::clamp(margins.Unit, 0, 5);
    AnsiString *texts[4] = {&ls.EbookMargT, &ls.EbookMargL, &ls.EbookMargR, &ls.EbookMargB};
    for (int i = 0; i < 4; ++i) {
        QString text = QString::fromStdU16String(margins.Texts[i]).trimmed();
        text.replace(u',', u'.');
        *texts[i] = text.toStdString();
    }
}
