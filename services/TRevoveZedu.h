#pragma once
// The Revove Zedu class. Here it serves as the throw-away holder of a selection: a copy to
// the clipboard, a drag between documents or a paste of several ranges makes one on the
// source document, appends the selection to it and writes its text. The program-wide
// collecting bank, its file and its commands build on the same class.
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

    TDoc &Document() { return *bank_; }
    TDoc *Source() const { return source_; }
    // One paragraph holding only its paragraph mark.
    bool IsEmpty() const;
    // Copies the source's selection and pastes it at the bank's caret as one paste
    // operation; a table cell selection keeps only the selected cells.
    void AppendSelection(TDoc &source);

private:
    TDoc *source_;
    std::unique_ptr<TDoc> bank_;
};
