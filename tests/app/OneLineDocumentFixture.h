#pragma once
// A running session with one new document holding "One two three", parts of which the
// format tests select; the mouse mode and the Format Brush are put back afterwards.
#include "ScriptedFileDialogs.h"
#include "SessionFixture.h"

#include "document/selection/DocSelection.h"
#include "document/selection/SelectionFormats.h"
#include "document/selection/TCompoundFragment.h"
#include "editing/FormatBrush.h"

// A running session in which tests use the Format Brush; the mouse mode and the brush are
// put back afterwards.
class FormatBrushSessionFixture : public SessionFixture
{
protected:
    void SetUp() override { StartSession(dialogs_); }
    void TearDown() override
    {
        GetCommandManager().SetMouseMode(mmNormal);
        FormatBrush() = TFormatBrush{};
        SessionFixture::TearDown();
    }

    ScriptedFileDialogs dialogs_;
};

class OneLineDocumentFixture : public FormatBrushSessionFixture
{
protected:
    void SetUp() override
    {
        FormatBrushSessionFixture::SetUp();
        ExecuteCommand(kCmdCreateANewDocument);
        doc = Dispatcher().Document(0);
        TypeInto(*doc, u"One two three");
    }

    void Select(int32_t from, int32_t to) { DocSelection(*doc).SetSelection(0, from, 0, to, 0); }
    TCharAttrs FormatOf(int32_t from, int32_t to)
    {
        TCharAttrs format;
        Select(from, to);
        GetCommonCharFormat(*doc, &doc->Selection(), *doc->Selection().Active(), format);
        return format;
    }

    TDoc *doc = nullptr;
};
