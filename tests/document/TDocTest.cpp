/*
 * Checks the life of a document from construction to destruction and the state it keeps in
 * between: its paragraph list, the handles of its fields, lists and rows, the stack of saved
 * flags, its names and its window. The fixture owns the documents in docs; clearing docs destroys
 * them, and host records what became of their serial numbers and windows. The serial numbers, the
 * untitled name counter and the guarded edit depth outlive a single document, so tests compare
 * them with an earlier reading or set them first.
 */
#include "DocTestFixture.h"

#include "document/TDocOpeningOptions.h"

#include <stdexcept>

namespace {

// Widens each char on its own, which is right for ASCII only; the names built here need no more.
std::u16string U16(const std::string &text)
{
    return std::u16string(text.begin(), text.end());
}

class TDocTest : public DocTestFixture
{
};

TEST_F(TDocTest, NewDocumentHasOneParagraphOneSectionAndItsStartValues)
{
    // The options must be set before NewDoc, since the new document takes its start values from
    // them. The encoding -3 comes out as 1, while the line end 2 is taken as it is.
    host.options.TextEncoding = -3;
    host.options.LineEnd = 2;
    TDoc &doc = NewDoc();
    ASSERT_EQ(doc.ParagraphCount(), 1);
    EXPECT_EQ(doc.MainCount(), 1);
    EXPECT_TRUE(ParAttrsEqual(doc.ParagraphAt(0)->Attrs(), DefaultParAttrs()));
    ASSERT_EQ(doc.Sections().size(), 1u);
    EXPECT_EQ(doc.Sections()[0]->PageNumberStart, -1);
    EXPECT_EQ(doc.Sections()[0]->Endnotes.NumberFormat, nfLowerRoman);
    EXPECT_EQ(doc.TextEncoding(), 1);
    EXPECT_EQ(doc.LineEnds(), 2);
    EXPECT_EQ(doc.Zoom(), 100);
    EXPECT_EQ(doc.PixelsPerInchY(), 96);
    EXPECT_EQ(doc.CaretColumn, INT32_MAX);
    EXPECT_EQ(doc.DefaultTabWidth, 720);
    EXPECT_EQ(doc.Hyphenation.Zone, 360);
    EXPECT_EQ(doc.Hyphenation.Capitals, 1);
    EXPECT_EQ(doc.FieldStatistics[2], 1);
    EXPECT_EQ(doc.SplitView.Position, 5000);
    EXPECT_EQ(doc.FootnoteReferenceFormat[caVerticalPos], 1);
    EXPECT_EQ(doc.EndnoteReferenceFormat[caBold], kUnsetCharAttr);
    EXPECT_GT(doc.Created, 0.0);
    EXPECT_EQ(doc.ConstructionBits() & kConstructingBit, 0);
    for (TStateFlag flag : {sfSectionRangesStale, sfColumnWidthsStale, sfFieldPositionsStale,
                            sfStructureChanged, sfCreating})
        EXPECT_TRUE(doc.StateFlag(flag)) << int(flag);
    EXPECT_FALSE(doc.StateFlag(sfHasWindow));
    EXPECT_EQ(doc.Window(), nullptr);
    EXPECT_TRUE(layout.calls.empty()); // a document being created is not laid out
}

TEST_F(TDocTest, DocumentWithWindowLeavesCreationModeAndOwnsItsWindow)
{
    TDoc &doc = NewDoc(true);
    ASSERT_EQ(host.windows.size(), 1u);
    EXPECT_EQ(doc.Window(), host.windows[0]);
    EXPECT_FALSE(doc.StateFlag(sfCreating));
    EXPECT_TRUE(doc.StateFlag(sfHasWindow));
    doc.ActivateWindow();
    EXPECT_EQ(host.windows[0]->broughtToFront, 1);
}

TEST_F(TDocTest, SerialNumbersCountEveryDocumentCreated)
{
    int32_t first = NewDoc().SerialNumber();
    // Clearing docs ends the first document, so only its number was kept. That number is not given
    // out again: the next documents get first + 1 and first + 2.
    docs.clear();
    TDoc &second = NewDoc();
    TDoc &third = NewDoc();
    EXPECT_EQ(second.SerialNumber(), first + 1);
    EXPECT_EQ(third.SerialNumber(), first + 2);
    EXPECT_EQ(host.destroyedSerials, std::vector<int32_t>{first});
}

TEST_F(TDocTest, DestroyingDetachesOrFreesTheWindow)
{
    NewDoc(true);
    docs.clear();
    ASSERT_EQ(host.detachedWindows.size(), 1u);
    EXPECT_TRUE(host.detachedWindows[0]->detached);

    // The first document detached its window. This one, with sfFreeWindow set, and the next,
    // destroyed while the host is closing, free theirs, so the detached count stays at 1 although
    // three documents are gone.
    NewDoc(true).SetStateFlag(sfFreeWindow, true);
    docs.clear();
    host.closing = true;
    NewDoc(true);
    docs.clear();
    EXPECT_EQ(host.detachedWindows.size(), 1u); // the others were freed with their documents
    EXPECT_EQ(host.destroyedSerials.size(), 3u);
}

TEST_F(TDocTest, StoriesDivideTheParagraphList)
{
    TDoc &doc = NewDoc();
    // The list keeps the main text first, then footnotes, endnotes, and headers and footers,
    // whatever the order of adding: main2 is added last and still gets index 1.
    AddPar(doc, spMain, "main");
    AddPar(doc, spHeadersFooters, "header");
    AddPar(doc, spFootnotes, "note");
    AddPar(doc, spEndnotes, "end1");
    AddPar(doc, spEndnotes, "end2");
    AddPar(doc, spMain, "main2");
    struct Case
    {
        int32_t par;
        TStoryPart story;
        std::string text;
    };
    // Indexes 6 and -1 name no paragraph and are reported as spHeadersFooters; their empty text
    // makes the loop skip the paragraph checks.
    const Case cases[] = {{0, spMain, "main"},       {1, spMain, "main2"},
                          {2, spFootnotes, "note"},  {3, spEndnotes, "end1"},
                          {4, spEndnotes, "end2"},   {5, spHeadersFooters, "header"},
                          {6, spHeadersFooters, ""}, {-1, spHeadersFooters, ""}};
    for (const Case &c : cases) {
        EXPECT_EQ(doc.StoryOfPar(c.par), c.story) << c.par;
        EXPECT_EQ(doc.IsNotePar(c.par), c.story == spFootnotes || c.story == spEndnotes);
        if (!c.text.empty()) {
            EXPECT_EQ(ToNotation(doc.ParagraphAt(c.par)->Text()), c.text);
            EXPECT_EQ(doc.ParagraphAt(c.par)->GetIndex(), c.par);
        }
    }
    EXPECT_EQ(doc.StoryFirstPar(spEndnotes), 3);
    EXPECT_EQ(doc.StoryLastPar(spEndnotes), 4);
    EXPECT_EQ(doc.StoryLastPar(spHeadersFooters), 5);
    EXPECT_EQ(doc.ParagraphAt(6), nullptr);

    TDoc &other = NewDoc();
    // A paragraph belongs to the document it was made for, and appending it to another throws.
    EXPECT_THROW(doc.AppendParagraph(spMain, NewPar(other)), std::invalid_argument);
}

TEST_F(TDocTest, FieldsListsAndRowsAreNamedByHandle)
{
    TDoc &doc = NewDoc();
    struct Case
    {
        std::unique_ptr<TField> field;
        TFieldKind kind;
        uint8_t type;
        std::u16string text;
    };
    // The array is not const because its field pointers are moved into the document. They are null
    // afterwards, so the second loop uses just the kind, type and text.
    Case cases[] = {{NewTypedField(fkNote), fkNote, 0, u""},
                    {NewTypedMarker(4), fkCode, 4, u""},
                    {NewCodeField(u"Intro"), fkBookmark, 0, u"Intro"},
                    {NewTypedField(fkDropCap), fkDropCap, 0, u""}};
    std::vector<ObjectHandle> handles;
    for (Case &c : cases) {
        EXPECT_EQ(c.field->Shape, kNoHandle);
        EXPECT_EQ(c.field->Block, nullptr);
        handles.push_back(doc.AddField(std::move(c.field)));
    }
    for (size_t i = 0; i < handles.size(); ++i) {
        FieldKind kind = doc.KindOfField(handles[i]);
        EXPECT_EQ(kind.Kind, cases[i].kind);
        EXPECT_EQ(kind.Type, cases[i].type);
        EXPECT_EQ(doc.Field(handles[i])->CodeText, cases[i].text);
    }
    doc.Field(handles[3])->Block = TMemory::WithSize(16); // owned, freed with the field

    std::unique_ptr<TField> shape = NewTypedField(fkShape);
    shape->Shape = 42;
    ObjectHandle shapeField = doc.AddField(std::move(shape));
    EXPECT_EQ(doc.ShapeOfField(shapeField), 42);
    EXPECT_EQ(doc.ShapeOfField(handles[0]), kNoHandle);
    // A handle that was not given out reads as fkCode instead of failing, so a caller cannot tell
    // it from a code field by the kind alone.
    EXPECT_EQ(doc.KindOfField(999).Kind, fkCode);
    EXPECT_EQ(doc.Field(kNoHandle), nullptr);

    std::unique_ptr<TAutoList> list = NewAutoList();
    // A bullet format makes level 2 an unnumbered level, while level 1 keeps its default and
    // counts as numbered. Options[1] is the value ListFollowChar gives back.
    list->Levels[2].NumberFormat = nfFirstBullet;
    list->Levels[2].Options[1] = lfNothing;
    ObjectHandle listHandle = doc.AddList(std::move(list));
    EXPECT_EQ(doc.List(listHandle)->Owner, &doc);
    EXPECT_TRUE(doc.IsNumberedLevel(listHandle, 1));
    EXPECT_FALSE(doc.IsNumberedLevel(listHandle, 2));
    EXPECT_FALSE(doc.IsNumberedLevel(kNoHandle, 0));
    EXPECT_EQ(doc.ListFollowChar(listHandle, 2), lfNothing);

    ObjectHandle row = doc.AddTableRow(std::make_unique<TTableRow>());
    EXPECT_NE(doc.TableRow(row), nullptr);
    EXPECT_EQ(doc.TableRow(row + 1), nullptr);
}

TEST_F(TDocTest, StateFlagStackRestoresThroughNestedScopesAndGrows)
{
    TDoc &doc = NewDoc();
    // Each push saves the flag's old value: off for the first, on for the second. Two pops
    // therefore end with off.
    doc.PushStateFlagOn(40);
    doc.PushStateFlagOn(40);
    doc.PopStateFlag();
    doc.PopStateFlag();
    EXPECT_FALSE(doc.StateFlag(40));

    doc.SetStateFlag(41, true);
    int32_t depth = doc.FlagStackDepth();
    try {
        // The first list is switched on, the second off. On the throw the inner scope ends first
        // and puts 41 back to off, then the outer one puts it back to on; the reverse order would
        // leave it off.
        StateFlagScope outer(doc, {40}, {41});
        EXPECT_TRUE(doc.StateFlag(40));
        EXPECT_FALSE(doc.StateFlag(41));
        StateFlagScope inner(doc, {41, 42});
        EXPECT_TRUE(doc.StateFlag(41));
        throw std::runtime_error("handler");
    } catch (const std::runtime_error &) {
    }
    EXPECT_FALSE(doc.StateFlag(40));
    EXPECT_TRUE(doc.StateFlag(41));
    EXPECT_FALSE(doc.StateFlag(42));
    EXPECT_EQ(doc.FlagStackDepth(), depth);

    EXPECT_EQ(doc.FlagStackCapacityBytes(), 32);
    // The sizes fit two bytes an entry: 16 entries fill the 32 bytes, two more force 64, and
    // another 20 make 38 entries or 76 bytes, so the stack grows to 128. The pops below must
    // restore flags saved before either growth.
    for (int i = 0; i < 16; ++i)
        doc.PushStateFlagOn(static_cast<TStateFlag>(100 + i % 2));
    EXPECT_EQ(doc.FlagStackCapacityBytes(), 32);
    doc.PushStateFlagsOn(sfLastCode, sfFirstCode);
    EXPECT_EQ(doc.FlagStackCapacityBytes(), 64);
    for (int i = 0; i < 20; ++i)
        doc.PushStateFlagOff(100);
    EXPECT_EQ(doc.FlagStackCapacityBytes(), 128);
    while (doc.FlagStackDepth() > 0)
        doc.PopStateFlag();
    EXPECT_FALSE(doc.StateFlag(100));
    EXPECT_FALSE(doc.StateFlag(sfLastCode));
    EXPECT_FALSE(doc.StateFlag(sfFirstCode));
    doc.PopStateFlag(); // an unmatched pop changes nothing
    EXPECT_TRUE(doc.StateFlag(41));
}

TEST_F(TDocTest, UntitledNamesCountToNinetyNineAndSkipOpenDocuments)
{
    TDoc &doc = NewDoc();
    // The counter is shared by the whole program, so the test sets it. After 99 it starts again at
    // 1.
    SetUntitledNameCounter(99);
    EXPECT_EQ(doc.MakeUntitledFileName(), u"/docs/Doc99.rtf");
    EXPECT_EQ(UntitledNameCounter(), 1);

    // Doc01 and Doc02 are open, so the name becomes Doc03 and the counter moves past it to 4.
    host.openPaths = {u"/docs/Doc01.txt", u"/docs/Doc02.txt"};
    doc.SetFormat(dfText);
    EXPECT_EQ(doc.MakeUntitledFileName(), u"/docs/Doc03.txt");
    EXPECT_EQ(UntitledNameCounter(), 4);

    const std::pair<int32_t, std::u16string> extensions[] = {
        {dfDoc, u".doc"},       {dfDocx, u".docx"}, {dfOdt, u".odt"},
        {dfEncrypted, u".cod"}, {dfWrite, u".wri"}, {dfDetect, u".rtf"}};
    for (const auto &[format, extension] : extensions) {
        doc.SetFormat(format);
        SetUntitledNameCounter(7);
        EXPECT_EQ(doc.MakeUntitledFileName(), u"/docs/Doc07" + extension);
    }

    // Without a folder the name has no path. The search must also end when all 99 names are open,
    // and then gives 100.
    host.folder.clear();
    host.openPaths.clear();
    for (int n = 1; n <= 99; ++n)
        host.openPaths.insert(U16((n < 10 ? "Doc0" : "Doc") + std::to_string(n) + ".rtf"));
    doc.SetFormat(dfRtf);
    EXPECT_EQ(doc.MakeUntitledFileName(), u"Doc100.rtf"); // every counted name is taken
}

TEST_F(TDocTest, SuggestedNamesComeFromTheFirstSentence)
{
    struct Case
    {
        const char *what;
        std::vector<std::string> pars;
        bool asIs;
        std::u16string expected;
    };
    // The path passed in supplies the folder and extension around the text, and is returned whole
    // when no usable text is found. A paragraph holding just {23=2} has one character and is
    // skipped.
    const Case cases[] = {
        {"a sentence", {"Hello world.{23=2}"}, false, u"/home/ann/Hello world.rtf"},
        {"as it is: not framed", {"Hello world.{23=2}"}, true, u"Hello world"},
        {"only the first sentence", {"Yes! And more.{23=2}"}, false, u"/home/ann/Yes.rtf"},
        {"one-character paragraphs are skipped",
         {"{23=2}", "Report?{23=2}"},
         false,
         u"/home/ann/Report.rtf"},
        {"invalid characters become spaces", {"a/b:c*d?{23=2}"}, false, u"/home/ann/a b c d.rtf"},
        {"as it is keeps invalid characters", {"  a/b:c*d\\"}, true, u"a/b:c*d\\"},
        {"a tab becomes a space", {"x{23=9}y."}, false, u"/home/ann/x y.rtf"},
        {"punctuation alone gives the fallback", {"...{23=2}"}, false, u"/home/ann/Untitled.rtf"},
        {"no text gives the fallback", {}, false, u"/home/ann/Untitled.rtf"},
    };
    for (const Case &c : cases) {
        TDoc &doc = NewDoc();
        for (const std::string &par : c.pars)
            AddPar(doc, spMain, par);
        EXPECT_EQ(doc.SuggestNameFromText(u"/home/ann/Untitled.rtf", c.asIs), c.expected) << c.what;
    }
}

TEST_F(TDocTest, SuggestedNamesStayWithinTheLengthLimits)
{
    TDoc &doc = NewDoc();
    // The text is cut to 100 characters, so the end of the sentence is not reached.
    AddPar(doc, spMain, std::string(150, 'w') + " end.{23=2}");
    EXPECT_EQ(doc.SuggestNameFromText(u"/f/x.rtf", false),
              u"/f/" + std::u16string(100, u'w') + u".rtf");

    // The folder takes 202 characters and the extension 4, which leaves 50 of 256 for the text.
    std::u16string folder = u"/" + std::u16string(200, u'd') + u"/";
    EXPECT_EQ(doc.SuggestNameFromText(folder + u"x.rtf", false),
              folder + std::u16string(256 - 202 - 4, u'w') + u".rtf");

    TDoc &spaced = NewDoc();
    // The first 100 characters are 99 letters and a space; the space is trimmed, leaving 99.
    AddPar(spaced, spMain, std::string(99, 'w') + " tail.{23=2}");
    EXPECT_EQ(spaced.SuggestNameFromText(u"x.rtf", false), std::u16string(99, u'w') + u".rtf");
}

TEST_F(TDocTest, InvalidNameCharactersBecomeSpacesAndTheTextIsTrimmed)
{
    // Each invalid character becomes one space and runs are not merged, so the two between a and b
    // remain as two spaces. With true they are kept, but the control characters at the ends still
    // go.
    EXPECT_EQ(ReplaceInvalidNameChars(u"\t<a>|b\x01 ", false), u"a  b");
    EXPECT_EQ(ReplaceInvalidNameChars(u"\t<a>|b\x01 ", true), u"<a>|b");
    EXPECT_EQ(ReplaceInvalidNameChars(u" \r\n", false), u"");
}

TEST_F(TDocTest, ModifiedStateNamesAndTemplates)
{
    TDoc &doc = NewDoc();
    EXPECT_FALSE(doc.IsModifiedOrUntitled());
    doc.SetModified(true);
    doc.SetModified(true);
    EXPECT_EQ(host.uiUpdateRequests, 1); // only a change is announced
    EXPECT_TRUE(doc.IsModifiedOrUntitled());
    doc.SetModified(false);
    // A document never saved counts as untitled even when unmodified, and the same flag keeps it
    // from being a template whatever its path.
    doc.SetStateFlag(sfNeverSaved, true);
    EXPECT_TRUE(doc.IsModifiedOrUntitled());

    doc.SetPath(u"/templates/letter.rtf");
    EXPECT_FALSE(doc.IsTemplate()); // never saved
    doc.SetStateFlag(sfNeverSaved, false);
    EXPECT_TRUE(doc.IsTemplate());
    EXPECT_EQ(doc.GetFilePath(), u"/templates/letter.rtf");
    // While this flag is set, GetFilePath gives another path than the one set above.
    doc.SetStateFlag(sfRevoveZedu, true);
    EXPECT_EQ(doc.GetFilePath(), u"/data/zedu.rtf");
}

TEST_F(TDocTest, InitNewDocumentGivesTheFirstParagraphItsMarkAndSetsUpFlags)
{
    host.options.UserName = u"Ann";
    TDoc &doc = NewDoc(true);
    doc.SetStateFlag(sfShown, true);
    doc.InitNewDocument();
    EXPECT_EQ(ToNotation(doc.ParagraphAt(0)->Text()), "{1=20}{23=2}");
    EXPECT_EQ(doc.Properties.Author, u"Ann");
    EXPECT_EQ(doc.LastSavedBy, u"Ann");
    EXPECT_EQ(layout.calls, (std::vector<std::string>{"ResetLayout", "MoveCaretToLineStart"}));
    EXPECT_GT(doc.Styles().Count(), 0);
    for (TStateFlag on : {sfUnread6, sfUnread8, sfShown, sfUneditedNewDocument, sfNeverSaved,
                          sfPropertiesNotOffered})
        EXPECT_TRUE(doc.StateFlag(on)) << int(on);
    // These must be off again when InitNewDocument returns, or the new document would stay undrawn
    // or count as still being created.
    for (TStateFlag off : {sfNoScreenUpdate, sfNoArrangeControls, sfNoRepaint, sfCreating,
                           sfPlacingCaret, sfUnread24})
        EXPECT_FALSE(doc.StateFlag(off)) << int(off);
}

TEST_F(TDocTest, GuardedEditsNameTheDocumentUnderEdit)
{
    TDoc &doc = NewDoc();
    // The depth is shared by all documents, so it is compared with this reading and not with 0.
    int32_t depth = TDoc::GuardedEditDepth();
    doc.BeginGuardedEdit();
    doc.BeginGuardedEdit();
    EXPECT_EQ(TDoc::DocumentUnderEdit(), &doc);
    EXPECT_EQ(TDoc::GuardedEditDepth(), depth + 2);
    doc.EndGuardedEdit();
    doc.EndGuardedEdit();
    EXPECT_EQ(TDoc::GuardedEditDepth(), depth);
    // Destroying the document must also clear the shared pointer, or DocumentUnderEdit would
    // return a dangling one.
    docs.clear();
    EXPECT_EQ(TDoc::DocumentUnderEdit(), nullptr);
}

TEST_F(TDocTest, ReleasingPoolsEmptiesTheFragmentPoolAndAsksLayout)
{
    // Puts a fragment into the pool, so that emptying it has an effect to check.
    ReleaseFragment(AcquireFragment());
    ReleaseDocumentMemoryPools();
    EXPECT_EQ(PooledFragmentCount(), 0);
    EXPECT_EQ(layout.poolReleases, 1);
}

TEST(TDocOpeningOptions, InitLoadsRtfFromABuffer)
{
    const uint8_t bytes[] = {'{', '}'};
    TDocOpeningOptions options;
    // Values as an earlier load from a file might leave them; Init must replace or clear them.
    options.FileName = u"old.rtf";
    options.ParagraphsRead = 9;
    options.Format = dfText;
    options.Init(bytes, 2);
    EXPECT_EQ(options.Source, 1);
    EXPECT_EQ(options.Format, dfRtf);
    // The pointer is kept and the bytes are not copied, so the buffer must live as long as the
    // options are used.
    EXPECT_EQ(options.Buffer, bytes);
    EXPECT_EQ(options.BufferLength, 2);
    EXPECT_TRUE(options.FileName.empty());
    EXPECT_EQ(options.ParagraphsRead, 0);
}

} // namespace
