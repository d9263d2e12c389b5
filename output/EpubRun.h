#pragma once
// The state of one writing run of the ePub writer, shared by the package writer, the
// chapter writer and the writers of tables and pictures. Everything here lives for one run.
#include "document/TCharAttrs.h"
#include "document/TParAttrs.h"
#include "foundation/HandleTable.h"
#include "foundation/TFrequencyMemList.h"
#include "output/EpubWriter.h"
#include "platform/StringTypes.h"

#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <unordered_map>
#include <vector>

class TDoc;
class TShape;

// A character record of a slot's table: the 23 character attributes and the paragraph's
// line spacing in 240ths when that spacing is a multiple.
struct TEpubCharRecord
{
    TCharAttrs Attrs;
    int32_t LineHeight;
};
static_assert(sizeof(TEpubCharRecord) == 96);

struct TEpubSlot
{
    TFrequencyMemList Pars{sizeof(TParAttrs)};
    TFrequencyMemList Chars{sizeof(TEpubCharRecord)};
    std::vector<TEpubCharRecord> CharRecords; // in table order, for the rules
    std::vector<TParAttrs> ParRecords;
    TEpubCharRecord Base{};
    bool HasBase = false;
};

struct TEpubChapter
{
    AnsiString Name; // "001.html", "notes.html", "#" while merged, "001.html#ncx12" after
    int32_t FirstPar = 0;
    int64_t Size = 0;
    WideString Label;
};

struct TEpubManifestItem
{
    AnsiString Id;
    AnsiString Href;
    AnsiString MediaType;
};

struct TEpubGlyph
{
    TCharAttrs Key;
    char16_t Code = 0;
    AnsiString FileName;
};

struct TEpubSettings
{
    bool SaveMargins = false;
    bool ContinuousNotes = false;
    bool EncloseNoteRefs = false;
    bool ManualLists = false;
    bool LimitSize = true;
    int32_t FontSave = 1; // 0 don't save, 1 save, 2 save and embed
    int32_t MarginUnit = 2;
    AnsiString Margins[4]; // left, right, top, bottom
    std::vector<WideString> EmbedExceptions;
};

struct TEpubRun
{
    TDoc &Doc;
    const TEbookInfo &Info;
    TEpubSettings Settings;
    AnsiString Folder; // UTF-8 path with a trailing "/"
    AnsiString Language;
    AnsiString Identifier;
    int32_t Limit = kEpubNoLimit;

    // Preparation results.
    ObjectHandle CoverShape = kNoHandle;
    int32_t CoverPar = -1;
    bool CoverFullPage = false;
    WideString CoverFile;                  // a cover page of its own from a picture file
    std::set<ObjectHandle> FullPageShapes; // made full-page by the preparation
    ObjectHandle TocTarget = kNoHandle;    // bookmark fields
    int32_t TocTargetPar = -1;             // the table of contents without a bookmark
    ObjectHandle StartTarget = kNoHandle;

    // Cutting.
    std::vector<TEpubChapter> Chapters;
    std::set<int32_t> FullPagePars;
    std::set<int32_t> HeadingAnchors;
    std::vector<int32_t> FileOfPar; // index of the real chapter file holding each paragraph
    int32_t MinHeading = 1;
    int32_t SoftSplits = 0;

    // Fields.
    std::unordered_map<ObjectHandle, int32_t> FieldNumber;
    std::unordered_map<ObjectHandle, int32_t> NoteNumbers;
    // The reference marks the printed pages show, read when notes are not numbered
    // continuously.
    std::unordered_map<ObjectHandle, WideString> NoteTexts;

    // Formats.
    std::array<TEpubSlot, 10> Slots;
    TFrequencyMemList ListItems{48};
    std::vector<int32_t> ListItemOf; // per paragraph: its list-item record, -1 for none
    // The open HTML lists of the range being written: ordered or not, and the number format.
    struct OpenList
    {
        bool Ordered = false;
        int32_t Format = 0;
    };
    std::vector<OpenList> OpenLists;
    int32_t LastListNumber = 0;
    std::vector<AnsiString> CellStyles;
    std::vector<AnsiString> RuleStyles;
    std::vector<AnsiString> FontRules;
    std::vector<AnsiString> FontFiles;

    // Pictures.
    int32_t PictureCounter = 0;
    // The pictures written, by size and CRC-32 of their bytes: a new picture is compared
    // only with those alike in both, latest first.
    std::multimap<std::pair<size_t, uint32_t>, AnsiString> WrittenPictures;
    std::vector<TEpubGlyph> Glyphs;
    std::vector<TEpubManifestItem> PictureItems;

    // Writing.
    int32_t CurrentChapter = -1;
    bool InCoverChapter = false;
    int32_t CurrentPar = 0;
    std::vector<AnsiString> PendingAnchors;
    std::vector<AnsiString> Lines;
    int64_t TotalSize = 0;
    int64_t LargestSize = 0;

    TEpubRun(TDoc &doc, const TEbookInfo &info) : Doc(doc), Info(info) {}
};

// Formats (EpubFormats.cpp).
int32_t EpubSlotOfPar(const TDoc &doc, int32_t par);
// Heading number 1-9 of the paragraph's style, 0 for body text.
int32_t EpubHeadingNumber(const TDoc &doc, int32_t par);
int32_t EpubSlotBaseSize(const TEpubRun &run, int32_t par);
void CollectEpubFormats(TEpubRun &run);

// Chapter files and their paragraphs (EpubChapterFile.cpp, EpubParagraphs.cpp).
bool IsEpubSkippedPar(TEpubRun &run, int32_t par);
// Writes the chapter file of entry k; returns its size in bytes.
int64_t WriteEpubChapterFile(TEpubRun &run, size_t k);
void WriteEpubParagraphs(TEpubRun &run, int32_t last);
// The link "%s#a%d" to a bookmark or note field from the current file.
AnsiString EpubFieldLink(TEpubRun &run, ObjectHandle field, bool fromPackage);

// XHTML text (EpubXhtmlText.cpp).
AnsiString EpubAttr(std::u16string_view text);
AnsiString EpubText(std::u16string_view text);

// The style sheet and its declarations (EpubStyleSheet.cpp).
AnsiString EpubStyleSheet(TEpubRun &run, bool afterChapters);
AnsiString EpubBorderEntry(const char *name, int32_t type, int32_t color);
AnsiString EpubBorders(const int32_t types[4], const int32_t colors[4]);
AnsiString EpubPadding(int32_t top, int32_t right, int32_t bottom, int32_t left);
int32_t EpubAddStyle(std::vector<AnsiString> &list, const AnsiString &text);

// Tables and pictures (EpubTables.cpp).
void WriteEpubTable(TEpubRun &run);
// The img markup of a picture shape (not a horizontal line) of paragraph par.
AnsiString WriteEpubPicture(TEpubRun &run, TShape &shape, int32_t par, bool inTable);
AnsiString WriteEpubSymbolGlyph(TEpubRun &run, char16_t code, const TCharAttrs &format);
