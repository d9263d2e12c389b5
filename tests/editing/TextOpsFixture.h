#pragma once
// A document with a window (so operations are committed and undoable) and
// stand-in services, the text operations registered, and paragraphs written in
// the buffer notation of the model's tests ("ab{2=1}c{23=2}": a, b, bold on, c,
// paragraph mark).
#include "document/OperationDispatcher.h"
#include "document/selection/DocSelection.h"
#include "document/undo/UndoRedo.h"
#include "editing/text/TextDeletion.h"
#include "editing/text/TextOperationHandlers.h"
#include "editing/text/Typing.h"
#include "foundation/ScreenUnits.h"
#include "support/SelectionStateFollowUps.h"
#include "tests/document/FakeDocumentServices.h"
#include "tests/document/ParTextNotation.h"
#include "tests/support/OperationStandIns.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class TextOpsTest : public ::testing::Test
{
protected:
    TextOpsTest()
    {
        SetScreenDpi(96);
        RegisterTextOperations();
        doc = NewDocumentWithWindow();
    }

    // Appends a paragraph to the story; the document's first, empty paragraph is
    // used first.
    TPar &Par(const std::string &notation, TStoryPart story = spMain)
    {
        TPar *par = nullptr;
        if (story == spMain && doc->MainCount() == 1 && doc->ParagraphAt(0)->Length() == 0)
            par = doc->ParagraphAt(0);
        else
            par = &doc->AppendParagraph(story, NewPar(*doc));
        AppendNotation(*par, notation);
        return *par;
    }
    void Pars(const std::vector<std::string> &notations)
    {
        for (const std::string &notation : notations)
            Par(notation);
    }

    // Each paragraph's buffer in notation, codes as they stand.
    std::vector<std::string> Texts() const
    {
        std::vector<std::string> texts;
        for (int32_t i = 0; i < doc->ParagraphCount(); ++i)
            texts.push_back(ToNotation(doc->ParagraphAt(i)->Text()));
        return texts;
    }
    // Each paragraph's plain text without its mark.
    std::vector<std::string> Plain() const
    {
        std::vector<std::string> texts;
        for (int32_t i = 0; i < doc->ParagraphCount(); ++i) {
            std::string text;
            const TPar &par = *doc->ParagraphAt(i);
            for (int32_t at = 0; at + 1 < par.Length(); ++at)
                text += static_cast<char>(par.CharAt(at));
            texts.push_back(text);
        }
        return texts;
    }

    void Caret(int32_t par, int32_t offset)
    {
        ResetFragment(doc->Selection());
        SetPos(par, offset, doc->Caret);
        followUps.UpdateSelectionState(*doc);
    }
    void Select(int32_t startPar, int32_t startOffset, int32_t endPar, int32_t endOffset)
    {
        doc->Selection().SetRange(startPar, startOffset, endPar, endOffset);
        SetPos(endPar, endOffset, doc->Caret);
        followUps.UpdateSelectionState(*doc);
    }

    // ocTypeText at the caret or over the selection.
    void Type(std::u16string_view text, int32_t flags = 0)
    {
        TMemory memory;
        memory.Append(text.data(), static_cast<int32_t>(text.size() * 2));
        Perform(*doc, TTypeTextRequest{&memory, flags});
    }
    // ocDeleteText over start..end.
    void Delete(TTextPos start, TTextPos end, int32_t flags = 0)
    {
        Perform(*doc, TDeleteTextRequest{.Start = start, .End = end, .Flags = flags});
    }
    void Undo() { ::Undo(*doc, true); }
    void Redo() { ::Redo(*doc); }

    FakeDocumentHost host;
    FakeDocumentLayout layout;
    FakeDocumentEditing editing;
    SelectionStateFollowUps followUps;
    RecordedOperationMessages messages;
    std::unique_ptr<TDoc> doc; // freed before the services
};
