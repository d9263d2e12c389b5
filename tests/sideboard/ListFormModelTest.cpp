// The Bullets and Numbering dialog's rules: no list and mixed lists, placeholders put in
// and taken out by the number style, outline levels switching type, indents that keep the
// other edge, the apply choice, and the gallery box's commands.
#include "document/TDoc.h"
#include "foundation/fonts/TFontManager.h"
#include "sideboard/lists/TListFormModel.h"
#include "tests/sideboard/GalleryFixture.h"

#include <gtest/gtest.h>

namespace {

// Every test gets a freshly loaded gallery and a document without a window. OnEntry wraps a copy
// of a gallery entry in a model, so edits in a test work on that copy and not on the gallery's own
// list.
class ListFormModelTest : public GalleryFixture
{
protected:
    ListFormModelTest()
    {
        gallery.Load(true);
        doc = NewDocumentWithoutWindow();
    }

    // A dialog on a copy of the gallery entry (in gallery order) at level.
    std::unique_ptr<TListFormModel> OnEntry(size_t entry, int32_t level = 0,
                                            TListFormInput input = {})
    {
        // input.List is a plain pointer, so the fixture member edited has to keep the copy alive
        // after OnEntry returns. A second call frees the previous copy, which is why a test should
        // be done with the earlier model first, as the loops below are.
        edited = CopyAutoList(gallery.List(gallery.Lists()[entry]));
        input.List = edited.get();
        input.Level = level;
        // List, Level and Flags are overwritten whatever the caller passed in; other fields of
        // input, such as HasSelection, come through as given.
        input.Flags = lfShowGallery | lfShowApply;
        return std::make_unique<TListFormModel>(gallery, *doc, input);
    }

    std::unique_ptr<TDoc> doc;
    std::unique_ptr<TAutoList> edited;
};

TEST_F(ListFormModelTest, WithoutOneListTheDialogExplainsAndOkGivesBackWhatItGot)
{
    TListFormInput mixed;
    mixed.Mixed = true;
    mixed.Flags = lfShowGallery | lfShowApply;
    TListFormModel model(gallery, *doc, mixed);
    EXPECT_EQ(model.Kind(), kNoListKind);
    // Comparing the first 63 characters ties the test to the opening of the explanation and leaves
    // the rest of its wording free.
    EXPECT_EQ(model.NoListText().substr(0, 63),
              u"The document selection contains multiple lists or a mix of list");
    // The input asked for the apply choice, but the model takes the flag out again while there is
    // no list.
    EXPECT_EQ(model.Flags() & lfShowApply, 0u);
    // All gallery lists are offered while there is no list.
    EXPECT_EQ(model.GalleryItems().size(), 20u);
    // An untouched dialog reports Unchanged together with a null List, so a caller has to look at
    // Unchanged before using the list.
    TListFormResult result = model.Result();
    EXPECT_TRUE(result.Unchanged);
    EXPECT_EQ(result.List, nullptr);

    // Choosing a kind then hands back that kind's working list, a copy of its default.
    TListFormModel chosen(gallery, *doc, mixed);
    chosen.SelectKind(lkSimpleNumbered);
    result = chosen.Result();
    EXPECT_FALSE(result.Unchanged);
    ASSERT_NE(result.List, nullptr);
    // The result is a copy with an address of its own, so it is compared by content and not by
    // pointer.
    EXPECT_TRUE(AutoListsEqual(*result.List, gallery.List(gallery.DefaultList(1)), 0));
}

TEST_F(ListFormModelTest, TheNumberStyleTakesOutAndPutsBackTheLevelsPlaceholder)
{
    // Each case gives the text to start from, the text after the style "no number", and the text
    // after a number style is chosen again. Entry 8 is the first numbered list and entry 15 the
    // first outline, after 8 bulleted and 7 numbered ones.
    struct Case
    {
        const char *name;
        size_t entry;
        int32_t level;
        // The placeholder is a character whose value is the zero-based level, so level 0 uses the
        // null character. The braces are needed because a string built from a plain literal would
        // end at that null.
        WideString text;
        WideString withoutNumber;
        WideString withNumber;
    } cases[] = {
        {"parentheses", 15, 3, {u'(', 3, u')'}, u"()", {u'(', 3, u')'}},
        {"a lone full stop", 8, 0, {0, u'.'}, u".", {0, u'.'}},
        {"a letter and a full stop", 8, 0, u"A.", u"A.", {u'A', u'.', 0}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto model = OnEntry(c.entry, c.level);
        model->SelectLevel(c.level);
        model->SetLevelText(c.text);
        model->SetNumberStyle(nfNone);
        // With "(", 3, ")" the 3 goes and "()" stays. "A." holds no placeholder and so stays as it
        // is.
        EXPECT_EQ(model->Level().LevelText, c.withoutNumber);
        EXPECT_FALSE(model->StartEnabled());
        model->SetNumberStyle(nfUpperRoman);
        // The place of the new placeholder depends on the text: inside the empty parentheses,
        // before a lone full stop, and otherwise at the end, so "A." becomes "A." followed by
        // character 0.
        EXPECT_EQ(model->Level().LevelText, c.withNumber);
        // Roman numerals have no zero, so the lowest start number is 1.
        EXPECT_EQ(model->MinimumStart(), 1);
    }
}

TEST_F(ListFormModelTest, EditingAwayThePlaceholderLeavesNoNumberAndTheLevelBoxPutsItBack)
{
    auto model = OnEntry(8);
    // The new text has no character 0, so the level has nowhere left to show its number and its
    // format falls to nfNone.
    model->SetLevelText(u"x.");
    EXPECT_EQ(model->Level().NumberFormat, nfNone);
    // The call takes the complete text with the placeholder already in it. As the level had no
    // number format by then, it gets the decimal one.
    model->LevelNumberInserted({u'x', 0, u'.'});
    EXPECT_EQ(model->Level().NumberFormat, nfDecimal);
}

TEST_F(ListFormModelTest, AnOutlineLevelToggledToBulletsAndBackIsRestored)
{
    auto model = OnEntry(15, 2);
    // Start and style are changed before the toggle, so the checks below tell restored edits apart
    // from values merely reloaded from the gallery entry.
    model->SetStart(7);
    model->SetNumberStyle(nfUpperLetter);
    // This must be a copy: Level() gives access to the model's own level, which the toggle is
    // about to change.
    const TListLevel before = model->Level();
    model->SetLevelBulleted(true);
    EXPECT_TRUE(model->LevelIsBulleted());
    // The bulleted template of level 3: the outline bullets' Wingdings 0xA7.
    EXPECT_EQ(model->Level().LevelText, u"\u00A7");
    model->SetLevelBulleted(false);
    EXPECT_EQ(model->Level().StartNumber, 7);
    EXPECT_EQ(model->Level().NumberFormat, nfUpperLetter);
    EXPECT_EQ(model->Level().LevelText, before.LevelText);
    EXPECT_EQ(model->CurrentLevel(), 2);
}

TEST_F(ListFormModelTest, EachIndentFieldKeepsTheOtherEdge)
{
    auto model = OnEntry(8); // first-line -360, left 720: the number at 360
    // The label position is the left indent plus the first-line indent: 720 - 360 = 360.
    EXPECT_EQ(model->LabelPosition(), 360);
    model->SetTextIndent(1080);
    EXPECT_EQ(model->LabelPosition(), 360);
    // The label stays at 360 while the text moves to 1080, so the first-line indent becomes 360 -
    // 1080 = -720.
    EXPECT_EQ(model->Level().ParFormat.FirstIndent, -720);
    model->SetLabelPosition(0);
    EXPECT_EQ(model->TextIndent(), 1080);
    // Now the text stays at 1080 and the label moves to 0, which gives 0 - 1080 = -1080.
    EXPECT_EQ(model->Level().ParFormat.FirstIndent, -1080);
    // Unset indents count as 0.
    TParAttrs &par = model->Level().ParFormat;
    ClearParAttr(par, pfFirstIndent);
    ClearParAttr(par, pfLeftIndent);
    model->SetTextIndent(360);
    EXPECT_EQ(model->LabelPosition(), 0);
}

TEST_F(ListFormModelTest, TheApplyChoiceFollowsTheSelectionAndIsFixedForStyleLists)
{
    // index is the choice expected at the start, enabled says whether the user may change it, and
    // first is the wording of item 0, which depends on whether there is a selection.
    struct Case
    {
        const char *name;
        bool selection, styleUses, covers;
        int32_t index;
        bool enabled;
        const char16_t *first;
    } cases[] = {
        {"selection", true, false, false, 0, true, u"selected paragraphs"},
        {"caret", false, false, false, 1, true, u"current paragraph"},
        {"style-controlled", true, true, false, 0, false, u"selected paragraphs"},
        {"whole list selected", true, false, true, 1, false, u"selected paragraphs"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TListFormInput input;
        input.HasSelection = c.selection;
        input.StyleUsesList = c.styleUses;
        input.SelectionCoversList = c.covers;
        auto model = OnEntry(0, 0, input);
        EXPECT_EQ(model->ApplyIndex(), c.index);
        EXPECT_EQ(model->ApplyEnabled(), c.enabled);
        EXPECT_EQ(model->ApplyItems()[0], c.first);
        // With two choices, 1 - index is the other one. A fixed choice has to ignore the setter
        // and keep its index.
        model->SetApplyIndex(1 - c.index);
        EXPECT_EQ(model->ApplyIndex(), c.enabled ? 1 - c.index : c.index);
    }
}

TEST_F(ListFormModelTest, GalleryCommandsFollowTheHighlightedEntry)
{
    auto model = OnEntry(1);
    EXPECT_EQ(model->GalleryItems(), gallery.KindList(lkSimpleBulleted));
    // Entry 0 is the default of a fresh gallery and the first of its kind, so it can neither be
    // made the default nor move left.
    model->Highlight(0);
    EXPECT_FALSE(model->CommandEnabled(kCmdSetHighlightedListFormatAsDefault));
    EXPECT_FALSE(model->CommandEnabled(kCmdMoveHighlightedItemLeft));
    EXPECT_TRUE(model->CommandEnabled(kCmdMoveHighlightedItemRight));
    EXPECT_EQ(model->CommandHint(kCmdSetHighlightedListFormatAsDefault),
              u"Set as default simple bulleted list format");
    EXPECT_FALSE(model->CommandEnabled(kCmdRestoreDefaultListGallery));

    std::vector<WideString> told;
    TListFormAsk ask;
    ask.Inform = [&](const WideString &text) { told.push_back(text); };
    ask.Confirm = [](const WideString &) { return true; };
    // Deleting the default is refused: the reason goes to Inform and the gallery stays as it was,
    // which is why Cancel is not yet Close afterwards.
    model->RunGalleryCommand(kCmdDeleteHighlightedListFormat, ask);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told[0].find(u"default simple bulleted list"), WideString::npos);
    EXPECT_FALSE(model->CancelIsClose());

    // The edited list is entry 1: loading it again changes nothing, another entry does.
    model->Highlight(1);
    EXPECT_FALSE(model->CommandEnabled(kCmdLoadHighlightedListFormat));
    model->Highlight(3);
    ASSERT_TRUE(model->RunGalleryCommand(kCmdLoadHighlightedListFormat, ask));
    // The highlight counts within the kind shown, while Lists() counts the whole gallery. Both are
    // 3 here because the bulleted lists come first.
    EXPECT_TRUE(AutoListsEqual(*model->CurrentList(), gallery.List(gallery.Lists()[3]), 0));

    ASSERT_TRUE(model->RunGalleryCommand(kCmdSetHighlightedListFormatAsDefault, ask));
    EXPECT_EQ(gallery.DefaultIndex(lkSimpleBulleted), 3);
    // Setting the default changed the gallery itself, so Cancel now reads as Close and restoring
    // the gallery becomes possible.
    EXPECT_TRUE(model->CancelIsClose());
    EXPECT_TRUE(model->CommandEnabled(kCmdRestoreDefaultListGallery));

    // A duplicate is added only after the question.
    int32_t asked = 0;
    // The comma expression counts the question and then answers no. The list loaded from entry 3
    // is still identical to that entry, so the question must come up, and after a no the gallery
    // keeps its 20 lists.
    ask.Confirm = [&](const WideString &) { return ++asked, false; };
    model->RunGalleryCommand(kCmdAddToListGallery, ask);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(model->Highlighted(), 3);
    EXPECT_EQ(gallery.Lists().size(), 20u);
}

TEST_F(ListFormModelTest, AStyleIsAssociatedWithAnotherStylesListAndDissociatedAgain)
{
    // Two lists that other styles of the document use: bullets and an outline.
    auto bullets = NewAutoList();
    bullets->AssignForDocument(gallery.List(gallery.Lists()[2]), *doc);
    // The document takes over ownership of the list, so from here on it is reached through the
    // handle.
    const ObjectHandle bulletList = doc->AddList(std::move(bullets));
    auto outline = NewAutoList();
    outline->AssignForDocument(gallery.List(gallery.Lists()[16]), *doc);
    const ObjectHandle outlineList = doc->AddList(std::move(outline));
    TListFormInput input;
    input.EditingStyle = true;
    input.OtherStylesHaveLists = true;
    // The order given here is the order of the items on the style tab: index 0 is the bullets and
    // index 1 the outline.
    input.StyleLists = {bulletList, outlineList};
    input.StyleName = u"Body";
    input.Flags = lfShowGallery | lfNoListEntry;

    TListFormModel model(gallery, *doc, input);
    ASSERT_TRUE(model.HasStyleTab());
    EXPECT_EQ(model.AssociatedList(), kNoHandle);
    EXPECT_FALSE(model.CommandEnabled(kCmdAssociateStyleWithHighlightedListFormat))
        << "the gallery tab is shown";
    model.SelectGalleryTab(kStyleListsTab);
    EXPECT_EQ(model.GalleryItems(), (std::vector<ObjectHandle>{bulletList, outlineList}));
    EXPECT_FALSE(model.CommandEnabled(kCmdLoadHighlightedListFormat)) << "gallery commands";
    EXPECT_FALSE(model.CommandEnabled(kCmdDissociateStyleFromItsAssociatedListFormat));
    EXPECT_EQ(model.CommandHint(kCmdAssociateStyleWithHighlightedListFormat),
              u"Associate style \"Body\" with highlighted list format");

    model.Highlight(1);
    std::vector<std::pair<WideString, int32_t>> told;
    TListFormAsk ask;
    ask.InformOnce = [&](const WideString &text, int32_t entry) { told.emplace_back(text, entry); };
    ASSERT_TRUE(model.RunGalleryCommand(kCmdAssociateStyleWithHighlightedListFormat, ask));
    EXPECT_EQ(model.AssociatedList(), outlineList);
    EXPECT_EQ(model.Kind(), lkOutline);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].second, 29);
    EXPECT_NE(told[0].first.find(u"associated the \"Body\" style"), WideString::npos);
    EXPECT_FALSE(model.CommandEnabled(kCmdAssociateStyleWithHighlightedListFormat))
        << "the associated item itself";

    // An edit shows on the associated item and goes back with the association.
    model.SelectLevel(1);
    model.SetStart(4);
    // The edit lives in the model's working list, which the associated item shows in place of the
    // document's list. Writing it to the document is left to whoever receives the result.
    EXPECT_EQ(model.ItemList(1)->Levels[1].StartNumber, 4);
    EXPECT_EQ(doc->List(outlineList)->Levels[1].StartNumber, 1) << "the document is untouched";
    TListFormResult result = model.Result();
    EXPECT_EQ(result.AssociatedList, outlineList);
    ASSERT_NE(result.List, nullptr);
    EXPECT_EQ(result.List->Levels[1].StartNumber, 4);

    // Dissociating goes back to the gallery tab and hands back a list of the style's own.
    TListFormModel again(gallery, *doc, input);
    again.SelectGalleryTab(kStyleListsTab);
    again.Highlight(0);
    again.RunGalleryCommand(kCmdAssociateStyleWithHighlightedListFormat, ask);
    ASSERT_TRUE(again.RunGalleryCommand(kCmdDissociateStyleFromItsAssociatedListFormat, ask));
    EXPECT_EQ(again.GalleryTab(), kGalleryTab);
    EXPECT_EQ(again.AssociatedList(), kNoHandle);
    result = again.Result();
    EXPECT_EQ(result.AssociatedList, kNoHandle);
    ASSERT_NE(result.List, nullptr);
    // The list keeps the content of the bullets it was associated with, but no longer carries
    // their handle.
    EXPECT_TRUE(AutoListsEqual(*result.List, *doc->List(bulletList), 0));
}

} // namespace
