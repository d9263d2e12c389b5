#pragma once
// A windowed document with fake services, a small style list and the formatting
// handlers installed; paragraphs are written in the notation of ParTextNotation.h.
#include "tests/document/FakeDocumentServices.h"
#include "tests/document/ParTextNotation.h"
#include "tests/support/OperationStandIns.h"

#include "document/OperationDispatcher.h"
#include "document/TDoc.h"
#include "document/undo/UndoRedo.h"
#include "editing/FormatOperationHandlers.h"
#include "foundation/ScreenUnits.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// Pages hold charsPerPage characters at 10 pt; larger text takes more room.
class PagingLayout : public FakeDocumentLayout
{
public:
    void PaginateAll(TDoc &doc) override;
    int32_t charsPerPage = 0; // 0: pageCount stays as set
};

class FormatTestFixture : public ::testing::Test
{
public:
    FormatTestFixture();
    ~FormatTestFixture() override;

    // A main-text paragraph: notation plus the paragraph mark; the document's first,
    // empty paragraph is filled first.
    int32_t Par(const std::string &notation);
    // A section placed before the last one; its break code ends a new paragraph.
    TSection &SectionBreak(const std::string &text);
    void Select(int32_t startPar, int32_t startOffset, int32_t endPar, int32_t endOffset);
    std::string Text(int32_t par) const;
    TCharAttrs FormatAt(int32_t par, int32_t offset) const;
    // Everything the formatting operations may change, codes normalised first.
    std::string Model() const;
    int32_t HistoryCount() const { return doc->History().Count(); }

    FakeDocumentHost host;
    PagingLayout layout;
    SettableEditOptions editOptions;
    RecordedOperationMessages messages;
    FakeDocumentEditing editing;
    std::unique_ptr<TDoc> doc;
    TParAttrs body{};

private:
    // The document's first, empty paragraph, else a new one, with the notation and body's
    // format.
    TPar &NextMainPar(const std::string &notation);
};

TTextRange Range(int32_t startPar, int32_t startOffset, int32_t endPar, int32_t endOffset);
TCharAttrs OnlyAttr(int n, int32_t value);
TParAttrs OnlyField(int n, int32_t value);
