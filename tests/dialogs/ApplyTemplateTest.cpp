// Apply Document Template: the sources (never the active document), one undo step per
// application, and the preview: three sources previewed one after another leave only the
// last applied, and Cancel gives back the document and its undo history.
#include "dialogs/styles/ApplyTemplate.h"
#include "dialogs/styles/ApplyTemplateModel.h"
#include "dialogs/styles/ImportStylesModel.h"

#include "document/TAutoList.h"
#include "document/TSection.h"
#include "document/styles/TFormatStyleListInfo.h"
#include "files/DialogMemory.h"
#include "tests/dialogs/PlainStyles.h"
#include "tests/editing/TextOpsFixture.h"

#include <map>

namespace {

// Documents standing in for templates and open documents, by path.
class DocumentSources : public TemplateSources
{
public:
    // The map keeps its keys sorted, so the names come in path order: Letter, Memo, Report. The
    // test of the shown lines relies on this order.
    std::vector<WideString> Names() const override
    {
        std::vector<WideString> names;
        for (const auto &[name, doc] : docs)
            names.push_back(name);
        return names;
    }
    // Cuts the folder off a template's path, so "/templates/Letter.rtf" gives "Letter.rtf". A path
    // outside the folder gives an empty name, and such a source is shown by its file name instead.
    WideString TemplateName(const WideString &path) const override
    {
        return path.starts_with(kFolder) ? path.substr(kFolder.size()) : WideString();
    }
    // Counts the call even when the name is unknown and null is returned. The document still
    // belongs to the fixture's sourceDocs, so Release has nothing to free and only counts.
    TDoc *Open(const WideString &name) override
    {
        ++opened;
        return docs.count(name) ? docs.at(name) : nullptr;
    }
    void Release(TDoc *) override { ++released; }

    // The closing slash is part of the prefix, so what TemplateName leaves is the bare file name.
    static inline const WideString kFolder = u"/templates/";
    std::map<WideString, TDoc *> docs;
    int opened = 0;
    int released = 0;
};

class ApplyTemplate : public TextOpsTest
{
protected:
    // Gives the edited document the styles Normal and Quote, and builds three sources that also
    // have Extra. Extra in the document therefore shows that a source was applied, and its absence
    // that the application was undone.
    ApplyTemplate()
    {
        AssignPlainStyles(doc->Styles(), {{u"Normal", bsNormal, -1}, {u"Quote", kUserStyleId, 0}});
        Par("text{23=2}");
        for (int32_t i = 0; i < 3; ++i) {
            sourceDocs.push_back(NewDocumentWithoutWindow());
            TDoc &source = *sourceDocs.back();
            AssignPlainStyles(source.Styles(), {{u"Normal", bsNormal, -1},
                                                {u"Quote", kUserStyleId, 0},
                                                {u"Extra", kUserStyleId, 0}});
            // Index 1 is Quote, the second entry in the list above. Its size and the page width
            // differ in each source, so either value tells which one was applied: 20 and 11000 can
            // only be the first.
            source.Styles()[1].CharAttrs[caSize] = kSourceSizes[i];
            source.Sections().front()->PageSetup.PageWidth = kSourceWidths[i];
        }
        sources.docs[u"/templates/Letter.rtf"] = sourceDocs[0].get();
        sources.docs[u"/work/Report.rtf"] = sourceDocs[1].get();
        sources.docs[u"/work/Memo.rtf"] = sourceDocs[2].get();
    }

    int32_t PageWidth() const { return doc->Sections().front()->PageSetup.PageWidth; }
    // Looks Quote up by name at each call, as applying a source may move it to another index. The
    // style must exist, because the index found is used unchecked.
    int32_t QuoteSize() const
    {
        const int32_t quote = doc->Styles().FindByName(u"Quote");
        return doc->Styles()[quote].CharAttrs[caSize];
    }
    // Choose takes a position in the model's list, so the tests find it here by the text shown; -1
    // means no such line.
    int32_t Line(const WideString &shown, const ApplyTemplateModel &model) const
    {
        for (size_t i = 0; i < model.Lines().size(); ++i)
            if (model.Lines()[i].Shown == shown)
                return int32_t(i);
        return -1;
    }

    // Both arrays run parallel to sourceDocs: index 0 is Letter, 1 is Report and 2 is Memo.
    static constexpr int32_t kSourceSizes[3] = {20, 30, 40};
    static constexpr int32_t kSourceWidths[3] = {11000, 12000, 13000};
    std::vector<std::unique_ptr<TDoc>> sourceDocs;
    DocumentSources sources;
};

TEST_F(ApplyTemplate, SourcesAreShownByTemplateOrFileNameWithoutTheActiveDocument)
{
    // Taking the path of a source makes that source the active document, so Report must drop out
    // of the lines.
    doc->SetPath(u"/work/Report.rtf");
    const std::vector<TTemplateSourceLine> lines = TemplateSourceLines(sources, *doc);
    std::vector<WideString> shown;
    for (const TTemplateSourceLine &line : lines)
        shown.push_back(line.Shown);
    EXPECT_EQ(shown, (std::vector<WideString>{u"Template \"Letter.rtf\"", u"Memo.rtf"}));
}

TEST_F(ApplyTemplate, ApplyingIsOneUndoStepOfPageAndStyles)
{
    const int32_t widthBefore = PageWidth();
    const int32_t historyBefore = doc->History().Count();
    ASSERT_TRUE(ApplyDocumentTemplate(*doc, *sourceDocs[1]));
    EXPECT_EQ(PageWidth(), kSourceWidths[1]);
    EXPECT_EQ(QuoteSize(), kSourceSizes[1]) << "a style of the same name is replaced";
    EXPECT_GE(doc->Styles().FindByName(u"Extra"), 0);
    // Page setup and styles both changed, yet the history grew by one, so the single Undo below
    // must take back both.
    EXPECT_EQ(doc->History().Count(), historyBefore + 1);
    Undo();
    EXPECT_EQ(PageWidth(), widthBefore);
    EXPECT_LT(doc->Styles().FindByName(u"Extra"), 0);
}

TEST_F(ApplyTemplate, ThreePreviewsLeaveTheLastAppliedAndCancelGivesAllBack)
{
    const int32_t widthBefore = PageWidth();
    const int32_t sizeBefore = QuoteSize();
    const int32_t historyBefore = doc->History().Count();
    // Length and position are both kept: the length shows whether a cancelled preview left an
    // entry behind, the position whether the document stands at the same step.
    const int32_t indexBefore = doc->History().Index();
    {
        // The model lives only in this block, so opens and releases are compared after it is gone.
        ApplyTemplateModel model(*doc, sources, true);
        // Letter comes last, so its width 11000 and size 20 must remain. Previews that piled up
        // would add three steps to the history instead of one.
        for (const char16_t *shown : {u"Memo.rtf", u"Report.rtf", u"Template \"Letter.rtf\""})
            model.Choose(Line(shown, model));
        EXPECT_EQ(PageWidth(), kSourceWidths[0]);
        EXPECT_EQ(QuoteSize(), kSourceSizes[0]);
        EXPECT_EQ(doc->History().Count(), historyBefore + 1) << "only the last preview stays";
        model.Finish(false);
    }
    EXPECT_EQ(PageWidth(), widthBefore);
    EXPECT_EQ(QuoteSize(), sizeBefore);
    EXPECT_LT(doc->Styles().FindByName(u"Extra"), 0);
    EXPECT_EQ(doc->History().Count(), historyBefore);
    EXPECT_EQ(doc->History().Index(), indexBefore);
    EXPECT_EQ(sources.opened, sources.released);
}

TEST_F(ApplyTemplate, OkAppliesTheChosenSourceOnceWithOrWithoutPreview)
{
    // Without preview the source is applied on OK; with preview it is already in place by then and
    // must not be applied again. Both rounds end one step further.
    for (bool preview : {false, true}) {
        const int32_t historyBefore = doc->History().Index();
        ApplyTemplateModel model(*doc, sources, preview);
        model.Choose(Line(u"Report.rtf", model));
        model.Finish(true);
        EXPECT_EQ(PageWidth(), kSourceWidths[1]) << preview;
        EXPECT_EQ(doc->History().Index(), historyBefore + 1) << preview;
        // Takes the page width back, so that the second round does not find Report's 12000 already
        // there.
        Undo();
    }
}

TEST_F(ApplyTemplate, SwitchingThePreviewOffTakesItBack)
{
    const int32_t widthBefore = PageWidth();
    // With preview on, constructing the model already applies a source: the width changes before
    // anything is chosen.
    ApplyTemplateModel model(*doc, sources, true);
    EXPECT_NE(PageWidth(), widthBefore);
    model.SetPreview(false);
    EXPECT_EQ(PageWidth(), widthBefore);
    // The preview is already taken back, so Cancel must not undo a further step.
    model.Finish(false);
    EXPECT_EQ(PageWidth(), widthBefore);
}

// Import Styles: OK needs a checked style, the chosen source is remembered for the next
// time, and imported styles that carry a list refer to one copy of it made in the target.
TEST_F(ApplyTemplate, ImportStylesNeedsACheckedStyleAndRemembersItsSource)
{
    // The memory outlives both models below, so the second can find the source chosen in the
    // first.
    SessionDialogMemory memory;
    const ScopedService<DialogMemoryKeeper> installed(DialogMemorySlot(), memory);
    std::vector<AnsiString> messages;
    const ImportStylesQuestions questions{
        [&messages](const AnsiString &refusal) { messages.push_back(refusal); }};
    {
        ImportStylesModel model(*doc, sources);
        // The temporary model only looks up Memo's position, which holds as long as both models
        // list the sources in the same order. Its preview is off, so it leaves the document alone.
        model.Choose(Line(u"Memo.rtf", ApplyTemplateModel(*doc, sources, false)));
        ASSERT_EQ(model.StyleNames().size(), 3u);
        EXPECT_FALSE(model.CheckOk(questions));
        EXPECT_EQ(messages, std::vector<AnsiString>{"Please select the styles to be imported."});
        // Index 2 is Extra, after Normal and Quote.
        model.SetChecked(2, true);
        EXPECT_TRUE(model.CheckOk(questions));
        EXPECT_EQ(model.CheckedIndices(), std::vector<int32_t>{2});
    }
    ImportStylesModel again(*doc, sources);
    EXPECT_EQ(again.Lines()[size_t(again.Chosen())].Shown, u"Memo.rtf");
    EXPECT_TRUE(again.CheckedIndices().empty()) << "styles start unchecked";
}

TEST_F(ApplyTemplate, ImportedStylesGetOneCopyOfTheirSourceList)
{
    TDoc &source = *sourceDocs[2];
    AssignPlainStyles(
        source.Styles(),
        {{u"Normal", bsNormal, -1}, {u"Step", kUserStyleId, 0}, {u"Substep", kUserStyleId, 0}});
    const ObjectHandle list = source.AddList(NewAutoList());
    // Both styles share one handle in the source, so they must share one in the target too.
    for (int32_t style : {1, 2})
        source.Styles()[style].ParAttrs.List = list;
    const ObjectHandle listsBefore = doc->ListHandleCount();
    // The imported styles are read from this list's own Styles, while the copied list is added to
    // the document itself.
    TFormatStyleListInfo info(*doc);
    const int32_t first = ImportStylesInto(info, *doc, source, {1, 2}, nullptr);
    ASSERT_GE(first, 0);
    const int32_t step = info.Styles.FindByName(u"Step");
    const int32_t substep = info.Styles.FindByName(u"Substep");
    ASSERT_GE(substep, 0);
    // A handle is looked up in a particular document, so the source's number cannot simply be
    // carried over; this one must be found in the target.
    const ObjectHandle copied = info.Styles[step].ParAttrs.List;
    EXPECT_EQ(doc->ListHandleCount(), listsBefore + 1) << "one copy for both styles";
    EXPECT_NE(doc->List(copied), nullptr) << "the style refers to a list of the target";
    EXPECT_EQ(info.Styles[substep].ParAttrs.List, copied);
    EXPECT_TRUE(info.IsListed(u"Step"));
}

} // namespace
