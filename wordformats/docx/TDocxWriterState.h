#pragma once
// The state of one run of the DOCX writer, shared by everything it writes: the parts
// being built, the package's counters and media, the styles' ids and effective formats,
// and where the body writing stands.
#include "document/TCharAttrs.h"
#include "document/TParAttrs.h"
#include "document/TTextPos.h"
#include "files/TSaveContext.h"
#include "files/xml/TXML.h"
#include "foundation/HandleTable.h"

#include <array>
#include <cstdint>
#include <map>
#include <vector>

// A paragraph style index naming no style: its formats are the fallback ones.
constexpr int32_t kNoDocxStyle = -1;

// The Default content types, by index.
enum TDocxDefaultType : int32_t
{
    dtEmf = 0,
    dtJpeg,
    dtPng,
    dtRels,
    dtSvg,
    dtWmf,
    dtXml,
    DocxDefaultTypeCount
};

// A media file of the package: its placeholder in the parts' folder and the file whose
// bytes the packing stores under it.
struct TDocxMedia
{
    WideString Target;
    WideString Source;
    int64_t Size = 0;
};

// Where a bookmark end can stand in the story being written so that a reader keeps it
// there: a reader puts an end met before any character of its paragraph into the
// paragraph before.
struct TDocxEndPlaces
{
    TXML *LastText = nullptr;          // the last "w:p" holding a character
    std::vector<TXML *> Blank;         // those written after it without any
    bool CurrentHasCharacters = false; // the "w:p" being written
};

struct TDocxWriterState
{
    explicit TDocxWriterState(TSaveContext &context) : Context(context) {}
    TDocxWriterState(const TDocxWriterState &) = delete;
    TDocxWriterState &operator=(const TDocxWriterState &) = delete;

    TSaveContext &Context;
    WideString Folder;     // the parts' temporary folder, with a trailing "/"
    TXML *Parts = nullptr; // its children are the part roots
    TXML *ContentTypes = nullptr;
    TXML *Document = nullptr;
    TXML *CurrentPart = nullptr;                  // receives the relationships of pictures
    std::map<const TXML *, TXML *> Relationships; // part root to its relationships root
    int32_t RelationshipCounter = 0;
    int32_t ImageCounter = 0;
    int32_t HeaderCounter = 1;
    int32_t FooterCounter = 1;
    int32_t DrawingCounter = 0; // ids of "wp:docPr", unique in the package
    TXML *Footnotes = nullptr;
    TXML *Endnotes = nullptr;
    int32_t NextFootnoteId = 2;
    int32_t NextEndnoteId = 2;
    std::array<bool, DocxDefaultTypeCount> DefaultWritten{};
    std::vector<TDocxMedia> Media;
    // The media by size and CRC-32 of their bytes: only files with both alike are compared,
    // so a document of thousands of pictures is not compared pair by pair.
    std::multimap<std::pair<int64_t, uint32_t>, size_t> MediaByDigest;
    std::vector<WideString> TemporaryPictures;

    // Styles and numbering.
    bool InStyles = false;
    TCharAttrs ReferenceChars{};
    // The formats of a paragraph whose style the package does not hold: for a document
    // without styles, those a reader gives the Normal style it then makes.
    TCharAttrs FallbackChars{};
    TParAttrs FallbackPar{};
    int32_t FootnoteStyle = -1;
    int32_t EndnoteStyle = -1;
    std::vector<AnsiString> StyleIds;
    std::vector<TCharAttrs> EffectiveChars;
    std::vector<TParAttrs> EffectivePar;
    // What each style and its bases set, before the defaults fill the rest.
    std::vector<std::pair<TCharAttrs, TParAttrs>> InheritedFormats;
    std::vector<ObjectHandle> Lists; // used lists; a list's save number is its position + 1
    std::map<std::pair<ObjectHandle, int32_t>, int32_t> LevelStyles;    // list level to style
    std::map<std::pair<ObjectHandle, int32_t>, int32_t> PictureBullets; // to picture id

    // The body.
    TXML *Paragraph = nullptr;
    TXML *ParProps = nullptr;
    TXML *Run = nullptr;
    TXML *FormatClosedRun = nullptr; // the run a change of format closed, nil after any other close
    TCharAttrs CurrentChars{};
    int32_t ParagraphIndex = -1;
    int32_t ParagraphStyle = 0;
    bool MarkPassed = false;
    bool InInstruction = false;
    bool FootnoteMark = false;
    bool EndnoteMark = false;
    ObjectHandle PendingDropCap = kNoHandle;
    std::vector<ObjectHandle> OpenMarkers;
    std::vector<ObjectHandle> DeferredEnds;
    TDocxEndPlaces EndPlaces;
    int32_t TableDepth = 0;
};
