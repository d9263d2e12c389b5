/*
 * Turns pictures that a loaded document refers to into shapes it holds, by editing the inline
 * codes in paragraph text. A link field is followed from its begin code to the anchor of its
 * result, then to a local file or a download; success ends with a new shape, a new anchor and the
 * field's removal. For picture bullets, the shape handles found in the bookmark go to the list
 * levels before the bookmark's text is deleted. Positions are in bytes while a paragraph's length
 * counts characters, so edits here must keep both in step.
 */
#include "files/LinkedPictures.h"

#include "document/TAutoList.h"
#include "document/TDoc.h"
#include "document/TInlineCode.h"
#include "document/fields/DocumentFields.h"
#include "document/fields/FieldCodes.h"
#include "document/fields/FieldNames.h"
#include "document/shapes/PictureFileShapes.h"
#include "document/shapes/TShape.h"
#include "files/PictureDownloads.h"
#include "files/PrivateBookmarks.h"
#include "files/TLoadContext.h"
#include "foundation/FolderPaths.h"
#include "foundation/Urls.h"
#include "foundation/archives/ZipFormat.h"
#include "foundation/pictures/PictureFileTypes.h"
#include "platform/StringCompare.h"
#include "platform/TextCase.h"

#include <QFile>

#include <map>

namespace {

// Reads only the field records, so it needs no field positions; the name matches in any letter
// case.
bool HoldsBookmarkNamed(const TDoc &doc, std::u16string_view name)
{
    for (ObjectHandle h = 1; h <= doc.FieldHandleCount(); ++h)
        if (const TField *field = doc.Field(h);
            field && field->Kind == fkBookmark && platform::EqualIgnoreCase(field->CodeText, name))
            return true;
    return false;
}

constexpr std::u16string_view kBulletsBookmark = u"_PictureBullets";

// Where a field's begin code stands.
struct CodePlace
{
    TPar *Par = nullptr;
    int32_t Pos = -1; // byte position of the begin code
};

CodePlace FindBeginCode(TDoc &doc, ObjectHandle field)
{
    for (int32_t i = 0; i < doc.ParagraphCount(); ++i) {
        TPar *par = doc.ParagraphAt(i);
        const TMemory &text = par->Text();
        // Positions move by whole items, 2 bytes for a UTF-16 unit and kInlineCodeSize for a code,
        // so that bytes inside a code are not taken for the start of another.
        for (int32_t pos = 0; pos + 1 < text.Size();) {
            if (!IsCodeAt(text, pos)) {
                pos += 2;
                continue;
            }
            if (CodeAt(text, pos) == icFieldBegin && CodeValueAt(text, pos) == uint32_t(field))
                return {par, pos};
            pos += kInlineCodeSize;
        }
    }
    return {};
}

// The byte position of the anchor code of the field's first result character, attribute
// codes before it aside; -1 when that character is no picture.
int32_t ResultAnchor(const CodePlace &place)
{
    const TMemory &text = place.Par->Text();
    int32_t pos = place.Pos + kInlineCodeSize;
    while (IsCodeAt(text, pos) && IsAttrCode(CodeAt(text, pos)))
        pos += kInlineCodeSize;
    return IsCodeAt(text, pos) && CodeAt(text, pos) == icObject ? pos : -1;
}

// The first argument of the code that is not a switch.
WideString LinkAddress(const WideString &code)
{
    for (const WideString &token : TokenizeFieldCode(code))
        if (!token.empty() && token[0] != u'\\')
            return token;
    return {};
}

// A picture file beside the document for a relative address that stays inside the
// document's folder; empty otherwise.
WideString LocalPicturePath(const TLoadContext &context, const WideString &address)
{
    const WideString folder = ExtractFilePath(context.OpenedFileName);
    WideString relative = address;
    // Done before the checks, so that an address such as ..\a.png is judged as ../a.png.
    for (char16_t &c : relative)
        if (c == u'\\')
            c = kPathDelimiter;
    TURLComponents url;
    ParseUrl(relative, url);
    if (folder.empty() || !url.Scheme.empty() || !IsSafeZipEntryName(relative))
        return {};
    const WideString path = folder + relative;
    return FileExists(path) ? path : WideString();
}

bool IsWebAddress(const WideString &address)
{
    TURLComponents url;
    ParseUrl(address, url);
    return platform::LowerCaseText(url.Scheme).starts_with(u"http");
}

// The picture file of the address: a local file, or a download made once per address.
WideString PictureFileOf(const TLoadContext &context, const WideString &address,
                         std::map<WideString, WideString> &downloads)
{
    if (!IsWebAddress(address))
        return LocalPicturePath(context, address);
    // The entry is made before the fetch and an empty result stays in it, so three fields with one
    // address cause one attempt even when that fails.
    auto [it, added] = downloads.try_emplace(address);
    if (added)
        it->second = DownloadPicture(address);
    return it->second;
}

void LoadLinkedPicture(TLoadContext &context, ObjectHandle field,
                       std::map<WideString, WideString> &downloads)
{
    TDoc &doc = context.Doc;
    const CodePlace place = FindBeginCode(doc, field);
    if (!place.Par)
        return;
    const int32_t anchor = ResultAnchor(place);
    const auto placeholder =
        anchor < 0 ? kNoHandle : ObjectHandle(CodeValueAt(place.Par->Text(), anchor));
    TShape *current = placeholder == kNoHandle ? nullptr : doc.Shape(placeholder);
    // A result that already holds a real picture is kept; only the field around it goes.
    if (current && !IsBlankPlaceholderPicture(current->Picture())) {
        RemoveLoadedField(doc, field);
        return;
    }
    const WideString file =
        PictureFileOf(context, LinkAddress(doc.Field(field)->CodeText), downloads);
    TShape *shape = file.empty() ? nullptr : doc.CreatePictureShapeFromFile(file, pftDetect, 0);
    // Neither the text nor the placeholder has been changed yet, so without a file or a usable
    // picture the field stays as it was.
    if (!shape)
        return;
    // The creator returns a pointer but the anchor needs a handle. The search runs down from the
    // highest handle and relies on the document holding the new shape.
    ObjectHandle handle = doc.ShapeHandleCount();
    while (doc.Shape(handle) != shape)
        --handle;
    TMemory &text = place.Par->MutableText();
    // Replacing the placeholder swaps one anchor for another, so the length stays. A field without
    // a picture result gains an anchor just after its begin code, which is one character more.
    if (anchor >= 0) {
        doc.RemoveShape(placeholder);
        text.Delete(anchor, kInlineCodeSize);
        InsertInlineCode(text, anchor, icObject, uint32_t(handle));
    } else {
        InsertInlineCode(text, place.Pos + kInlineCodeSize, icObject, uint32_t(handle));
        place.Par->SetLength(place.Par->Length() + 1);
    }
    RemoveLoadedField(doc, field);
}

// Takes the bytes from..to out of the paragraph, keeping its length in step.
void DeleteBytes(TPar &par, int32_t from, int32_t to)
{
    TMemory &text = par.MutableText();
    int32_t chars = 0;
    ParTextItem item;
    // A text run counts half its bytes, a character code 1 and another code 0: a 10-byte run with
    // one code of each kind makes 5 + 1 + 0 = 6. The count has to come before the deletion because
    // it reads those bytes.
    for (int32_t pos = from; pos < to && NextTextItem(text, pos, item);)
        chars += item.IsCode ? (IsCharCode(item.Code) ? 1 : 0) : item.Bytes / 2;
    text.Delete(from, to - from);
    par.SetLength(par.Length() - chars);
}

} // namespace

void ApplyPictureBulletsBookmark(TLoadContext &context)
{
    TDoc &doc = context.Doc;
    // Located by name first: only a file with the bookmark pays for locating fields.
    if (!HoldsBookmarkNamed(doc, kBulletsBookmark))
        return;
    UpdateFieldPositions(doc);
    const ObjectHandle bookmark = FindBookmark(doc, kBulletsBookmark);
    const CodePlace place = bookmark == kNoHandle ? CodePlace() : FindBeginCode(doc, bookmark);
    if (!place.Par)
        return;
    std::vector<ObjectHandle> pictures;
    const TMemory &text = place.Par->Text();
    int32_t end = -1;
    ParTextItem item;
    // Collects anchors in text order up to the end code that carries this bookmark's handle, so
    // end codes of other fields in the range do not stop it. The end then lies just behind that
    // code, or stays -1 when the paragraph has none.
    for (int32_t pos = place.Pos + kInlineCodeSize; end < 0 && NextTextItem(text, pos, item);) {
        if (item.IsCode && item.Code == icObject)
            pictures.push_back(ObjectHandle(item.Value));
        else if (item.IsCode && item.Code == icFieldEnd && item.Value == uint32_t(bookmark))
            end = item.Pos + kInlineCodeSize;
    }
    for (ObjectHandle h = 1; h <= doc.ListHandleCount(); ++h)
        if (TAutoList *list = doc.List(h))
            for (int32_t i = 0; i < list->UsedLevelCount(); ++i) {
                TListLevel &level = list->Levels[i];
                // The index counts from 0 in the order found, so 2 names the third picture. An
                // index beyond the pictures found leaves the level unchanged.
                if (level.HasPictureIndex && level.PictureIndex >= 0 &&
                    size_t(level.PictureIndex) < pictures.size())
                    level.PictureBullet = pictures[size_t(level.PictureIndex)];
            }
    // The range goes with its anchors; one that runs on past its paragraph loses its
    // first paragraph's part.
    DeleteBytes(*place.Par, place.Pos, end < 0 ? place.Par->Text().Size() : end);
    RemoveLoadedField(doc, bookmark);
}

void LoadLinkedPictures(TLoadContext &context)
{
    TDoc &doc = context.Doc;
    std::map<WideString, WideString> downloads;
    // The count is taken once at the start, so removing fields during the walk does not alter its
    // bounds.
    for (ObjectHandle h = doc.FieldHandleCount(); h >= 1; --h) {
        const TField *field = doc.Field(h);
        if (field && field->Kind == fkCode && field->Type == ftIncludePicture)
            LoadLinkedPicture(context, h, downloads);
    }
    // Deleted only now because several fields can share a download. Local picture files are not
    // entered in the map and so are not deleted.
    for (const auto &[address, file] : downloads)
        if (!file.empty())
            QFile::remove(QString::fromStdU16String(file));
}
