#pragma once
// The text insert/delete record that every typing, pasting and deleting operation uses.
// It alternates between holding its content in its store and having it in the document:
// each Apply inserts what the store holds, or moves the range back into the store.
#include "document/TCharAttrs.h"
#include "document/TTextPos.h"
#include "document/undo/TSubOperation.h"
#include "foundation/HandleTable.h"
#include "foundation/TMemory.h"

#include <cstdint>
#include <vector>

class TPar;
struct StoredPar;

class TInsDelOperation : public TSubOperation
{
public:
    using TSubOperation::TSubOperation;

    void Apply() override;
    // The caret an insertion leaves (the end of the text), or a deletion (the start).
    TTextPos ResultPos() const;

    // The fields whose begin or end codes stood at the insertion point: they stay
    // outside the inserted text across undo and redo.
    std::vector<ObjectHandle> Fields;
    uint8_t Story = 0;
    // 0: the content is in the store and the next call inserts it; 1: it is in the
    // document and the next call deletes it.
    uint8_t Direction = 0;
    // The content's sections and fields are the record's while out of the document.
    bool OwnsObjects = false;
    bool RecordEditPosition = false;
    TTextPos Start{};
    TTextPos End{};
    int32_t Breaks = 0; // paragraph breaks in the content; 0 = inside one paragraph
    // Paragraph text; every paragraph ends with U+001D, followed by U+001E and its
    // TParAttrs when its format differs from the one before.
    TMemory Store;

private:
    // Done (and redone) runs record the edit position, undoing runs forget it.
    void NoteEditPosition();
    bool done_ = false;
    TTextPos editPosition_{};

    void InsertInPar();
    void InsertPars();
    void AppendStoredPars(const std::vector<StoredPar> &stored);
    void SplitStartPar(const std::vector<StoredPar> &stored);
    void DeleteInPar();
    void DeletePars();
    void CutParsToDocumentEnd();
    void CutAndJoin();
    // The format at the cut's start and at its end; at offset 0 the store first gets
    // codes that give the cut text its start format back when it returns.
    void TakeEndFormats(const TPar &first, int32_t from, const TPar &last, int32_t to);
    // Whether the range reaches past the end of its start's section in the main text,
    // and the paragraph from which layout is then redone.
    bool ReachesPastSection(int32_t lastPar, int32_t &sectionStart) const;
    bool AppendsToStory() const;
    bool TakesStoryEnd() const;
    // After paragraphs came or went: section ranges, page arrangement, lists.
    void AfterParsChanged(bool rearrange, bool listed);
    // Lists or unlists the content's sections and fields.
    struct Reattached
    {
        bool Sections = false;       // a section came or went
        bool FloatingFields = false; // a shape or drop-cap field came back
    };
    Reattached ReattachObjects(bool inserting);

    TCharAttrs startFormat_{};
    TCharAttrs endFormat_{};
};
