#include "ParTestFixture.h"

namespace {

// Field handles of the fixture.
enum : ObjectHandle
{
    Bookmark = 1,
    Note = 2,
    NoteRef = 3,
    IndexEntry = 4,
    PageField = 5,
    NoteMark = 6,
    ShapeField = 7,
    DropCap = 8,
    SymbolField = 9,
};

class TParNormalizeTest : public ParTestFixture
{
protected:
    TParNormalizeTest()
    {
        owner.fields = {
            {Bookmark, {fkBookmark, 0}}, {Note, {fkNote, 0}},       {NoteRef, {fkNoteReference, 0}},
            {IndexEntry, {fkCode, 4}},   {PageField, {fkCode, 33}}, {NoteMark, {fkNoteMark, 0}},
            {ShapeField, {fkShape, 0}},  {DropCap, {fkDropCap, 0}}, {SymbolField, {fkCode, 57}},
        };
        owner.symbolFonts = {50};
        owner.rules = {61};
    }

    std::string Normalized(const std::string &notation)
    {
        TPar &par = Par(notation);
        par.NormalizeCodes();
        return ToNotation(par.Text());
    }
};

struct NormalizeCase
{
    const char *input;
    const char *expected;
};

TEST_F(TParNormalizeTest, FieldCodesMoveToTheirCanonicalPlace)
{
    const NormalizeCase cases[] = {
        // Field codes go before attribute codes.
        {"a{2=1}{28=5}b", "a{28=5}{2=1}b"},
        // A note's begin goes before the begin of any other kind.
        {"a{28=5}{28=3}b", "a{28=3}{28=5}b"},
        {"a{28=3}{28=5}b", "a{28=3}{28=5}b"},
        {"a{28=1}{28=6}b", "a{28=6}{28=1}b"},
        {"a{28=2}{28=3}b", "a{28=2}{28=3}b"},
        // A note text's begin goes before a bookmark's or index entry's end.
        {"a{29=1}{28=2}b", "a{28=2}{29=1}b"},
        {"a{29=4}{28=2}b", "a{28=2}{29=4}b"},
        {"a{29=5}{28=2}b", "a{29=5}{28=2}b"},
        {"a{29=1}{28=3}b", "a{29=1}{28=3}b"},
        // Other ends go before the ends of notes.
        {"a{29=3}{29=5}b", "a{29=5}{29=3}b"},
        {"a{29=3}{29=2}b", "a{29=3}{29=2}b"},
        // An index entry's end goes before every code but its own begin.
        {"ab{23=2}{29=4}", "ab{29=4}{23=2}"},
        {"a{28=4}{29=4}", "a{28=4}{29=4}"},
        {"a{28=4}x{2=1}{23=2}{29=4}", "a{28=4}x{29=4}{2=1}{23=2}"},
        // Moves chain one code at a time.
        {"a{2=1}{28=5}{28=3}b", "a{28=3}{28=5}{2=1}b"},
        {"{2=1}{28=5}a", "{28=5}{2=1}a"},
    };
    for (const NormalizeCase &c : cases)
        EXPECT_EQ(Normalized(c.input), c.expected) << c.input;
}

TEST_F(TParNormalizeTest, AttributeCodesKeepOnlyRealChanges)
{
    const NormalizeCase cases[] = {
        {"ab{1=24}{1=20}c", "ab{1=20}c"},
        {"a{1=28}{1=24}b", "ab"},
        {"a{1=20}{1=22}b", "a{1=22}b"},
        {"a{1=20}{2=1}{1=22}b", "a{2=1}{1=22}b"},
        {"a{1=20}{2=1}{1=24}{2=0}b", "ab"},
        {"ab{2=1}{2=0}c", "abc"},
        {"a{1=20}b{1=20}c", "a{1=20}bc"},
        {"{1=24}a", "a"},
        {"{1=20}{2=1}{1=20}a", "{1=20}{2=1}a"},
        {"a{1=20}{23=9}{1=24}b", "a{1=20}{23=9}{1=24}b"},
        {"a{1=20}{28=5}{1=22}b", "a{28=5}{1=22}b"},
        // Attribute codes at the end are dropped while the buffer is longer than 17 bytes.
        {"a{23=2}{2=1}{1=20}", "a{23=2}"},
        {"x{2=1}", "x{2=1}"},
        {"xy{23=2}{2=1}", "xy{23=2}"},
    };
    for (const NormalizeCase &c : cases)
        EXPECT_EQ(Normalized(c.input), c.expected) << c.input;
}

TEST_F(TParNormalizeTest, DerivedFlagsAndAnchorsComeFromTheCodes)
{
    TPar &par = Par("{0=50}a{20=3}b{27=60}{27=61}{28=7}c{29=7}{23=2}");
    par.SetFlags(kParLaidOut | kParFlowsAroundObjects | kParHasDropCap | kParWordListBuilt);
    par.SetPositionCache(std::make_unique<TMemory>());
    par.NormalizeCodes();

    EXPECT_EQ(par.Flags(), kParLaidOut | kParFlowsAroundObjects | kParNormalized |
                               kParHasSymbolText | kParHasRaisedText | kParHasObject |
                               kParHasHorizontalRule | kParHasShapeFields | kParHasFields);
    EXPECT_EQ(par.PositionCache(), nullptr);
    ASSERT_EQ(owner.anchors.size(), 3u);
    EXPECT_EQ(owner.anchors[0].Shape, 60);
    EXPECT_EQ(owner.anchors[0].Offset, 2);
    EXPECT_EQ(owner.anchors[1].Shape, 61);
    EXPECT_EQ(owner.anchors[1].Offset, 3);
    EXPECT_EQ(owner.anchors[2].Shape, 1007);
    EXPECT_EQ(owner.anchors[2].Offset, 4);
    EXPECT_EQ(owner.anchors[2].Field, ShapeField);
    EXPECT_EQ(par.ShapeFields(), std::vector<ObjectHandle>{1007});

    // A normalised paragraph is left alone until its buffer changes.
    par.NormalizeCodes();
    EXPECT_EQ(owner.anchors.size(), 3u);
    par.AppendText(u"x");
    par.NormalizeCodes();
    EXPECT_EQ(owner.anchors.size(), 6u);
}

TEST_F(TParNormalizeTest, DropCapCountsOnlyAtTheStart)
{
    TPar &first = Par("{28=8}a{29=8}b");
    first.NormalizeCodes();
    EXPECT_TRUE(first.Flags() & kParHasDropCap);
    TPar &later = Par("a{28=8}b{29=8}");
    later.NormalizeCodes();
    EXPECT_FALSE(later.Flags() & kParHasDropCap);
}

TEST_F(TParNormalizeTest, OnlyTheLastFontBeforeTextIsReportedInUse)
{
    Par("{0=5}{0=6}a{0=7}{2=1}{23=2}").NormalizeCodes();
    EXPECT_EQ(owner.fontsInUse, (std::vector<ObjectHandle>{6, 7}));
}

TEST_F(TParNormalizeTest, FlaggedCharsAreInSymbolFontsOrSymbolFields)
{
    const struct
    {
        const char *notation;
        std::vector<int32_t> flagged;
    } cases[] = {
        {"abc", {}},
        {"{0=50}a{23=9}b", {0, 2}},
        // Font codes inside a SYMBOL field change nothing; the state before it returns.
        {"ab{0=50}cd{0=51}e{28=9}fg{0=50}h{29=9}ij", {2, 3, 5, 6, 7}},
        {"{0=50}a{28=9}b{0=51}c{29=9}d", {0, 1, 2, 3}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Par(c.notation).GetFlaggedCharPositions(), c.flagged) << c.notation;
}

} // namespace
