#pragma once
// The model of the "Save As eBook" form: the eleven book fields, filled from what was
// kept for the document or from its properties; the cover list; the export options,
// which go into the options at once as the user clicks (the command copies a snapshot
// back on Cancel); the checks before saving; and what Save keeps for the next time.
#include "output/EpubWriter.h"
#include "platform/Status.h"
#include "platform/StringTypes.h"

#include <optional>
#include <vector>

class TDoc;

// One entry of the cover list: "(None)", a picture of the document, a picture loaded from
// a file, or the last entry that loads one.
struct TAvailableCover
{
    enum Kind
    {
        None,
        DocumentPicture,
        PictureFile,
        LoadFromFile,
    };
    Kind EntryKind = None;
    bool Current = false;
    ObjectHandle Shape = kNoHandle;
    int32_t Par = -1;
    int32_t Offset = 0;
    WideString FileName;
};

// The cover candidates of the document: pictures outside tables that are full-page or
// at least 200 pixels both ways at 96 pixels per inch, at most 10, in text order; the one
// a non-empty "_ebook_cover" bookmark names (added first when not among them), else the
// first, is flagged current; an empty bookmark flags none.
std::vector<TAvailableCover> FindCoverCandidates(TDoc &doc);

// The field indexes of the form, in the order of TEbookInfo.
enum TEbookField : int32_t
{
    efTitle = 0,
    efAuthor,
    efSubject,
    efDescription,
    efPublisher,
    efIdentifier,
    efCoverage,
    efRights,
    efPrice,
    efDate,
    efCustomData,
};

struct TEbookCheckFailure
{
    int32_t Field = efTitle; // the control that takes the focus; -1 for the cover list
    UserMessage Message;
};

class TEbookForm
{
public:
    // Filled for the document about to be saved under fileName.
    TEbookForm(TDoc &doc, WideString fileName);

    TDoc &Document() const { return doc_; }
    TEbookInfo Info;

    // Cover list: "(None)", the candidates, loaded files, "Load from file...".
    std::vector<TAvailableCover> Covers;
    int32_t SelectedCover = 0;
    // A picture file chosen through "Load from file...": a new entry before the last one
    // (or the loaded entry already there reused), selected. False when the file is not a
    // picture the program reads.
    bool AddCoverFile(const WideString &fileName);
    // The cover the export takes from the selection.
    TEpubCoverChoice CoverChoice() const;

    // Options, read and written in the options at once.
    bool SaveMargins() const;
    void SetSaveMargins(bool on);
    int32_t FontSave() const;
    void SetFontSave(int32_t choice);
    bool ContinuousNotes() const;
    void SetContinuousNotes(bool on);
    bool EncloseNoteRefs() const;
    void SetEncloseNoteRefs(bool on);
    bool ManualLists() const;
    void SetManualLists(bool on);
    bool LimitSize() const;
    void SetLimitSize(bool on);
    bool MarginSetupEnabled() const { return SaveMargins(); }
    bool EmbedExceptionsVisible() const { return FontSave() == 2; }

    // The first failed check, in the order title, date, custom data, cover file.
    std::optional<TEbookCheckFailure> Validate() const;
    // After a successful export: the fields kept for the document (empty ones left out)
    // and the document remembered as the last one saved.
    void RememberFields() const;

    // The key the document's fields are kept under: its file (the Revove Zedu's file for
    // the Revove Zedu), or for a document never saved the eBook's file.
    WideString Key() const;

private:
    TDoc &doc_;
    WideString fileName_;
};

// Page margins dialog model: the four texts (top, left, right, bottom) and the unit.
struct TEbookMargins
{
    int32_t Unit = 2;
    WideString Texts[4];
};
TEbookMargins LoadEbookMargins();
// The index (0 top, 1 left, 2 right, 3 bottom) of the first text that
// is not a number of at least 0; -1 when all are. A comma reads as the decimal point.
int32_t FirstInvalidMargin(const TEbookMargins &margins);
// Stores the unit and the texts with "," replaced by ".".
void StoreEbookMargins(const TEbookMargins &margins);
