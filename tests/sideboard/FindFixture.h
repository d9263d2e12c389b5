#pragma once
// A document of the text-operation tests with the find machinery around it: the search
// settings reset, the find token made, and an interface whose answers the test scripts.
#include "document/DocSearchStates.h"
#include "document/undo/UndoRedo.h"
#include "editing/paste/Paste.h"
#include "editing/paste/PasteFragment.h"
#include "files/FilePasteLoaders.h"
#include "files/rtf/RtfWriter.h"
#include "sideboard/find/FindEngine.h"
#include "sideboard/find/FindSeries.h"
#include "sideboard/find/FindUi.h"
#include "sideboard/find/SearchSettings.h"
#include "sideboard/find/TToken.h"
#include "support/QuietPageLayout.h"
#include "tests/document/FakeLineLayout.h"
#include "tests/editing/TextOpsFixture.h"
#include "tests/support/GuiApp.h"

#include <QString>

#include <deque>
#include <string>
#include <vector>

class ScriptedFindUi : public FindUi
{
public:
    bool AskToContinue(const AnsiString &question, int32_t entry) override
    {
        asked.push_back(question);
        entries.push_back(entry);
        if (answers.empty())
            return false;
        bool answer = answers.front();
        answers.pop_front();
        return answer;
    }
    void Tell(const AnsiString &message) override { told.push_back(message); }
    void Pump() override { ++pumps; }
    // Esc pressed once the search has looked at the cancel bit cancelAfter times.
    bool Cancelled() const override
    {
        if (cancelAfter && ++checks >= cancelAfter)
            cancelled = true;
        return cancelled;
    }

    std::deque<bool> answers;
    std::vector<AnsiString> asked;
    std::vector<int32_t> entries;
    std::vector<AnsiString> told;
    int32_t pumps = 0;
    int32_t cancelAfter = 0; // 0 never
    mutable int32_t checks = 0;
    mutable bool cancelled = false;
};

class FindTest : public TextOpsTest
{
protected:
    FindTest()
    {
        CreateFindTokens();
        SearchSettings() = TSearchSettings{};
        SeriesState() = TSeriesState{};
        EnsureGuiApp();
        RegisterPasteFragmentOperation();
        RegisterPasteOperation();
        RegisterRtfWriter();
    }
    ~FindTest() override { ForgetSearchState(*doc); }

    // A paragraph of UTF-16 text and its mark.
    TPar &Text(std::u16string_view text, TStoryPart story = spMain)
    {
        TPar &par = Par("", story);
        par.AppendText(text);
        AppendNotation(par, "{23=2}");
        return par;
    }
    void Settings(const std::u16string &find, uint8_t options, const std::u16string &replace = u"")
    {
        SearchSettings().FindText = find;
        SearchSettings().ReplaceText = replace;
        SearchSettings().Options = options;
    }
    // The text of a range as UTF-8, special characters as "|".
    std::string TextOf(const TTextRange &range) const
    {
        std::u16string out;
        TTextPos at = range.Start;
        while (at.Par < range.End.Par ||
               (at.Par == range.End.Par && at.Offset < range.End.Offset)) {
            const TPar &par = *doc->ParagraphAt(at.Par);
            if (at.Offset >= par.Length()) {
                at = {at.Par + 1, 0};
                continue;
            }
            const char16_t c = par.CharAt(at.Offset++);
            out += c < 32 ? u'|' : c;
        }
        return QString::fromStdU16String(out).toStdString();
    }
    // Every found part of a walk over the whole document, as text.
    std::vector<std::string> FindAll()
    {
        std::vector<std::string> found;
        int32_t pos = 1;
        if (!FindTokens().Find.Compile(SearchSettings().FindText, pos,
                                       SearchSettings().Has(kFindWildcards), kCompileFind, 0))
            return {"invalid"};
        TTextPos start{0, 0};
        TFindWalk walk;
        for (int guard = 0; guard < 100; ++guard) {
            TFindResult result = FindFrom(*doc, start, walk, &ui);
            if (!result.Found)
                break;
            found.push_back(TextOf(result.FoundPart));
            start = result.FoundPart.End;
        }
        return found;
    }
    std::string Selected() const { return TextOf(*doc->Selection().GetRange(0)); }

    // Back references move and copy text through the paste of a written fragment.
    FakeLineLayout lines;
    QuietPageLayout pageLayout;
    FilePasteLoaders loaders;
    ScopedService<PasteLoaders> installedLoaders{PasteLoadersSlot(), loaders};
    ScriptedFindUi ui;
};
