#pragma once
// The Revove Zedu class: the program-wide bank that collects pieces of documents from one
// run to the next, and the throw-away holder of a selection (a copy to the clipboard, a
// drag between documents or a paste of several ranges makes one on the source document,
// appends the selection to it and writes its text).
#include "document/TOperationCode.h"
#include "platform/StringTypes.h"

#include <memory>

class TDoc;

class TRevoveZedu
{
public:
    // With a source the bank starts as a new empty document with the page settings of
    // the source's section at its active range.
    explicit TRevoveZedu(TDoc *source);
    ~TRevoveZedu();
    TRevoveZedu(const TRevoveZedu &) = delete;
    TRevoveZedu &operator=(const TRevoveZedu &) = delete;

    TDoc &Document() { return *doc_; }
    TDoc *Source() const { return source_; }
    // One paragraph holding only its paragraph mark.
    bool IsEmpty() const;
    // Not empty, or its one paragraph is a list item, or it holds shapes.
    bool HasContent() const;
    // Copies the source's selection and pastes it at the bank's caret as one paste
    // operation; a table cell selection keeps only the selected cells.
    void AppendSelection(TDoc &source);
    // "Append to Revove Zedu": the selection goes at the end of the bank, after a paragraph
    // end when the last paragraph holds text; one Undo in the bank takes both.
    void Append(TDoc &source);
    // "Paste from Revove Zedu": the bank's text replaces each range of the target's
    // selection (or goes in at its caret), as one undoable operation.
    void PasteInto(TDoc &target);
    // Collecting: the clipboard's content goes in at the bank's insertion point, after a
    // paragraph end when the bank holds something and nothing is selected; one Undo takes
    // both. asEnvironment takes the surrounding format ("Collect Plain Text"). When the
    // caret is not at the end the user chooses the end (Yes) or the caret (No); false
    // when the user cancelled.
    bool CollectClipboard(bool asEnvironment);
    // "Empty Revove Zedu": one empty Normal paragraph is left, as one undoable operation.
    // False when the bank had no content.
    bool Clear();

    // The bank's document becomes this one (read from the bank's file).
    void ReplaceDocument(std::unique_ptr<TDoc> doc)
    {
        bank_ = std::move(doc);
        doc_ = bank_.get();
    }
    // While the bank shows as a document window the dispatcher owns its document; it is
    // given back when the window closes, and the bank stays loaded.
    std::unique_ptr<TDoc> Lend() { return std::move(bank_); }
    void TakeBack(std::unique_ptr<TDoc> doc) { bank_ = std::move(doc); }
    bool IsLent() const { return bank_ == nullptr; }

private:
    TDoc *source_;
    std::unique_ptr<TDoc> bank_;
    TDoc *doc_; // the bank's document, lent or not
};

// The bank's file: "Revove Zedu.rtf" in the user data folder.
WideString GetRevoveZeduFileName();
// Makes the program-wide bank, from its file when there is one (a missing or unreadable
// file leaves it empty).
std::unique_ptr<TRevoveZedu> LoadRevoveZedu();
// "Paste from Revove Zedu" into the document the request is performed on.
struct TPasteRevoveZeduRequest
{
    static constexpr TOperationCode kCode = ocPasteRevoveZedu;
    TRevoveZedu *Bank = nullptr; // none pastes nothing
};

// Installs the handler of "paste from Revove Zedu" (ocPasteRevoveZedu).
void RegisterRevoveZeduOperation();
