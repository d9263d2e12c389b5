#pragma once
// Documents with fake services installed, and paragraphs written in the buffer notation
// of ParTextNotation.h.
#include "FakeDocumentServices.h"
#include "FakeLineLayout.h"
#include "ParTextNotation.h"

#include "foundation/ScreenUnits.h"

#include <gtest/gtest.h>

class DocTestFixture : public ::testing::Test
{
protected:
    DocTestFixture() { SetScreenDpi(96); }

    TDoc &NewDoc(bool withWindow = false)
    {
        docs.push_back(withWindow ? NewDocumentWithWindow() : NewDocumentWithoutWindow());
        return *docs.back();
    }

    // Appends a paragraph to the story; the main story's first paragraph is the one the
    // document starts with, filled on first use.
    TPar &AddPar(TDoc &doc, TStoryPart story, const std::string &notation)
    {
        TPar *par = nullptr;
        if (story == spMain && doc.MainCount() == 1 && doc.ParagraphAt(0)->Length() == 0)
            par = doc.ParagraphAt(0);
        else
            par = &doc.AppendParagraph(story, NewPar(doc));
        AppendNotation(*par, notation);
        return *par;
    }

    // A new section placed before the last one, with the break flag; its break code ends
    // a new main paragraph of text.
    TSection &AddSectionBreak(TDoc &doc, const std::string &text, uint8_t breakFlag)
    {
        auto section = std::make_unique<TSection>(&doc);
        section->SetDefaults();
        section->Format.BreakFlag = breakFlag;
        ObjectHandle handle =
            doc.InsertSection(static_cast<int32_t>(doc.Sections().size()) - 1, std::move(section));
        AddPar(doc, spMain, text + "{24=" + std::to_string(handle) + "}");
        return *doc.Section(handle);
    }

    FakeLineLayout lines;
    FakeDocumentHost host;
    FakeDocumentLayout layout;
    FakeDocumentEditing editing;
    std::vector<std::unique_ptr<TDoc>> docs; // destroyed before the services
};
