/*
 * Tests that a recorded insertion or deletion can be run, undone and run again with the text
 * coming back exactly. Execute() carries out the edit and Apply() takes it back, after which
 * Execute() may run once more. The tests compare snapshots of all paragraphs taken by State()
 * around these calls. A record stores plain positions, so a series of records has to be undone
 * from the last to the first and redone from the first to the last.
 */
#include "document/undo/TInsDelOperation.h"
#include "document/undo/ParTextSplice.h"

#include "DocTestFixture.h"

#include <random>

namespace {

// Each paragraph's normalised buffer, length and format.
struct ParState
{
    std::string Text;
    int32_t Length;
    TParAttrs Attrs;

    bool operator==(const ParState &o) const
    {
        return Text == o.Text && Length == o.Length && ParAttrsEqual(Attrs, o.Attrs);
    }
};

std::ostream &operator<<(std::ostream &out, const ParState &s)
{
    return out << s.Text << " (" << s.Length << ", style " << s.Attrs.Style << ")";
}

// Normalises the codes in the document's own paragraphs before copying them, so that two snapshots
// differ only where text, length or format do, and not in how equal codes happen to be arranged.
std::vector<ParState> State(TDoc &doc)
{
    std::vector<ParState> state;
    for (int32_t i = 0; i < doc.ParagraphCount(); ++i) {
        TPar &par = *doc.ParagraphAt(i);
        par.NormalizeCodes();
        state.push_back({ToNotation(par.Text()), par.Length(), par.Attrs()});
    }
    return state;
}

TParAttrs StyleAttrs(int16_t style)
{
    TParAttrs attrs = DefaultParAttrs();
    attrs.Style = style;
    return attrs;
}

class TInsDelOperationTest : public DocTestFixture
{
protected:
    TInsDelOperationTest() : doc(NewDoc()) {}

    TPar &Par(const std::string &notation, int16_t style = 0)
    {
        TPar &par = AddPar(doc, spMain, notation);
        par.Attrs() = StyleAttrs(style);
        return par;
    }

    // An insertion record holding content in the store form, run once.
    std::unique_ptr<TInsDelOperation> Insert(int32_t par, int32_t offset, const TMemory &content,
                                             int32_t breaks)
    {
        auto record = std::make_unique<TInsDelOperation>(&doc);
        SetPos(par, offset, record->Start);
        // Has to match the number of paragraph marks in the content.
        record->Breaks = breaks;
        record->Store.Assign(content);
        record->Execute();
        return record;
    }
    // For content without a paragraph mark, hence no breaks.
    std::unique_ptr<TInsDelOperation> Insert(int32_t par, int32_t offset, const std::string &text)
    {
        TMemory content;
        AppendNotation(content, text);
        return Insert(par, offset, content, 0);
    }
    // Takes out the text from the start up to, but not including, the end position. Each paragraph
    // boundary crossed is one break, so 0 to 2 gives Breaks 2.
    std::unique_ptr<TInsDelOperation> Delete(int32_t par, int32_t offset, int32_t endPar,
                                             int32_t endOffset)
    {
        auto record = std::make_unique<TInsDelOperation>(&doc);
        record->Direction = 1;
        SetPos(par, offset, record->Start);
        SetPos(endPar, endOffset, record->End);
        record->Breaks = endPar - par;
        record->Execute();
        return record;
    }

    TDoc &doc;
};

TEST_F(TInsDelOperationTest, TypedCharacterUndoneAndRedone)
{
    Par("ab{2=1}cd{23=2}");
    std::vector<ParState> before = State(doc);
    // The text goes in before the format code at the same offset, so "x" stays plain like "ab" and
    // does not turn bold like "cd".
    auto typed = Insert(0, 2, "x");
    EXPECT_EQ(State(doc)[0].Text, "abx{2=1}cd{23=2}");
    EXPECT_EQ(typed->ResultPos().Offset, 3);
    std::vector<ParState> after = State(doc);
    typed->Apply();
    EXPECT_EQ(State(doc), before);
    EXPECT_EQ(typed->ResultPos().Offset, 2);
    typed->Execute();
    EXPECT_EQ(State(doc), after);
}

TEST_F(TInsDelOperationTest, DeletionFromTheParagraphStartKeepsBothFormats)
{
    Par("{1=30}{2=1}ab{2=0}cd{23=2}");
    std::vector<ParState> before = State(doc);
    auto deleted = Delete(0, 0, 0, 2);
    // The size code stays because "cd" still needs it. The bold code goes, since {2=0} had already
    // switched bold off for "cd". The length of 3 is "cd" and the mark.
    EXPECT_EQ(State(doc)[0].Text, "{1=30}cd{23=2}");
    EXPECT_EQ(State(doc)[0].Length, 3);
    deleted->Apply();
    EXPECT_EQ(State(doc), before);
    TCharAttrs first;
    // Offset 1 asks for the format of the character that ends there, the restored "a".
    doc.ParagraphAt(0)->GetCharFormatAt(1, first);
    EXPECT_EQ(first[caBold], 1);
    EXPECT_EQ(first[caSize], 30);
}

TEST_F(TInsDelOperationTest, DeletionAcrossParagraphsKeepsTheLastFormat)
{
    Par("ab{23=2}", 1);
    Par("cd{23=2}", 2);
    Par("{2=1}ef{23=2}", 3);
    std::vector<ParState> before = State(doc);
    // Runs from after "a" to after "e", which leaves "a" and "f". The bold code in front of the
    // deleted "e" has to survive for "f", and the surviving mark is that of the last paragraph, so
    // its style 3 wins.
    auto deleted = Delete(0, 1, 2, 1);
    ASSERT_EQ(doc.ParagraphCount(), 1);
    EXPECT_EQ(State(doc)[0].Text, "a{2=1}f{23=2}");
    EXPECT_EQ(doc.ParagraphAt(0)->Attrs().Style, 3);
    EXPECT_EQ(doc.MainCount(), 1);
    deleted->Apply();
    EXPECT_EQ(State(doc), before);
    EXPECT_EQ(doc.MainCount(), 3);
}

TEST_F(TInsDelOperationTest, InsertionAtTheDocumentEndAppendsParagraphs)
{
    Par("ab{23=2}", 1);
    TMemory content;
    AppendNotation(content, "cd{23=2}");
    AppendParFormatRecord(content, StyleAttrs(4));
    AppendNotation(content, "ef{23=2}");
    content.AppendWord(kParSeparatorChar);
    // The document has only paragraph 0, so position (1, 0) lies just past its end. The two breaks
    // add paragraphs 1 and 2, and the result position is again one past the last, 1 + 2 = 3.
    auto appended = Insert(1, 0, content, 2);
    ASSERT_EQ(doc.ParagraphCount(), 3);
    EXPECT_EQ(State(doc)[1].Text, "cd{23=2}");
    EXPECT_EQ(doc.ParagraphAt(1)->Attrs().Style, 4);
    EXPECT_EQ(doc.ParagraphAt(2)->Attrs().Style, 4); // takes the paragraph's before it
    EXPECT_EQ(appended->ResultPos().Par, 3);
    appended->Apply();
    EXPECT_EQ(doc.ParagraphCount(), 1);
    EXPECT_EQ(doc.MainCount(), 1);
}

TEST_F(TInsDelOperationTest, UndoneDeletionListsItsSectionsInTextOrderAgain)
{
    TSection &a = AddSectionBreak(doc, "a", sbContinuous);
    TSection &b = AddSectionBreak(doc, "b", sbOddPage);
    TSection &c = *doc.Sections().back();
    Par("c{23=2}");
    // Built by hand and not with Delete(), because OwnsObjects has to be set before the record
    // runs.
    auto deleted = std::make_unique<TInsDelOperation>(&doc);
    deleted->Direction = 1;
    deleted->OwnsObjects = true;
    SetPos(0, 0, deleted->Start);
    SetPos(2, 0, deleted->End);
    deleted->Breaks = 2;
    deleted->Execute();
    EXPECT_EQ(doc.Sections(), (std::vector<TSection *>{&c}));
    deleted->Apply();
    doc.UpdateSectionRanges();
    // The pointers are compared, so the undo has to bring back the same section objects and not
    // equal copies.
    EXPECT_EQ(doc.Sections(), (std::vector<TSection *>{&a, &b, &c}));
    for (int32_t i = 0; i < 3; ++i)
        EXPECT_EQ(doc.Sections()[i]->Index, i);
}

TEST_F(TInsDelOperationTest, FieldCodesAtTheInsertionPointStayOutside)
{
    ObjectHandle mark = doc.AddField(NewCodeField(u"here"));
    // Offset 2 lies at the field's end code. The new text goes after that code so the field does
    // not grow, and the record notes the field's handle in Fields; a redo has to find the same
    // place again.
    Par("ab{29=" + std::to_string(mark) + "}cd{23=2}");
    auto typed = Insert(0, 2, "x");
    std::string inserted = "ab{29=" + std::to_string(mark) + "}xcd{23=2}";
    EXPECT_EQ(State(doc)[0].Text, inserted);
    typed->Apply();
    EXPECT_EQ(State(doc)[0].Text, "ab{29=" + std::to_string(mark) + "}cd{23=2}");
    typed->Execute();
    EXPECT_EQ(State(doc)[0].Text, inserted);
    EXPECT_EQ(typed->Fields, std::vector<ObjectHandle>{mark});
}

// Random text, format codes and paragraph formats.
std::string RandomText(std::mt19937 &random, int maxChars)
{
    // Holds at least one letter and ends with one. About every fourth letter has a code for
    // attribute 1 or 2 before it, with a value from 0 to 2.
    std::string text;
    int n = std::uniform_int_distribution<int>(1, maxChars)(random);
    for (int i = 0; i < n; ++i) {
        if (random() % 4 == 0)
            text +=
                "{" + std::to_string(1 + random() % 2) + "=" + std::to_string(random() % 3) + "}";
        text += char('a' + random() % 26);
    }
    return text;
}

// Content as the insertion operations make it: it ends with codes that give the text
// after it the format it had at the insertion point.
void RandomContent(std::mt19937 &random, int32_t breaks, const TPar &par, int32_t offset,
                   TMemory &content)
{
    std::vector<ObjectHandle> fields;
    TCharAttrs wanted;
    // Uses the byte position the insertion itself will use, so codes at the same offset are
    // counted on the correct side.
    CharFormatAtByte(par.Text(), InsertionByteOffset(par, offset, fields), wanted);
    TCharAttrs format = wanted;
    content.Clear();
    for (int32_t i = 0; i < breaks; ++i) {
        AppendNotation(content, RandomText(random, 5) + "{23=2}");
        if (random() % 2)
            AppendParFormatRecord(content, StyleAttrs(static_cast<int16_t>(random() % 5)));
        else
            content.AppendWord(kParSeparatorChar);
    }
    // From here on is the text after the last break, the only part whose format runs on into the
    // text behind the insertion point.
    int32_t rest = content.Size();
    if (breaks > 0)
        SetDefaultCharAttrs(format); // the rest starts a paragraph
    AppendNotation(content, RandomText(random, 4));
    ParTextItem item;
    // Follows the format to the end of the rest. Only codes 1 and 2 can occur here, so each is a
    // valid index into the attributes.
    for (int32_t pos = rest; NextTextItem(content, pos, item);) {
        if (item.IsCode)
            format[item.Code] = static_cast<int32_t>(item.Value);
    }
    // Writes just what differs: if bold was 1 at the insertion point and the rest ended with
    // {2=0}, this adds {2=1}.
    AppendCharFormatCodes(content, wanted, &format);
}

TTextPos RandomPos(std::mt19937 &random, TDoc &doc)
{
    TTextPos pos;
    int32_t par = std::uniform_int_distribution<int32_t>(0, doc.ParagraphCount() - 1)(random);
    int32_t last = doc.ParagraphAt(par)->Length() - 1; // before the mark
    SetPos(par, std::uniform_int_distribution<int32_t>(0, last)(random), pos);
    return pos;
}

TEST_F(TInsDelOperationTest, RandomEditsUndoAndRedoToIdenticalBuffers)
{
    std::mt19937 random(7041);
    for (int i = 0; i < 5; ++i)
        Par(RandomText(random, 8) + "{23=2}", static_cast<int16_t>(i));
    std::vector<ParState> original = State(doc);
    std::vector<std::unique_ptr<TInsDelOperation>> records;
    std::vector<std::vector<ParState>> states{original};
    for (int step = 0; step < 300; ++step) {
        int kind = static_cast<int>(random() % 3); // insert, delete, replace
        TTextPos a = RandomPos(random, doc);
        if (kind != 0) {
            // Swapping puts a first, so a is still a valid position after the deletion, and a
            // replacement inserts its content there.
            TTextPos b = RandomPos(random, doc);
            if (ComparePos(b, a) < 0)
                std::swap(a, b);
            if (!PosEqual(a, b) && doc.ParagraphCount() > 1) {
                TCharAttrs following, kept;
                // The character right behind the deleted range must keep its format. One past the
                // offset is in range because RandomPos() stops before the mark.
                doc.ParagraphAt(b.Par)->GetCharFormatAt(b.Offset + 1, following);
                records.push_back(Delete(a.Par, a.Offset, b.Par, b.Offset));
                doc.ParagraphAt(a.Par)->GetCharFormatAt(a.Offset + 1, kept);
                ASSERT_TRUE(CharAttrsEqual(following, kept)) << step;
            }
        }
        if (kind != 1) {
            int32_t breaks = random() % 3 == 0 ? 1 + static_cast<int32_t>(random() % 2) : 0;
            TMemory content;
            RandomContent(random, breaks, *doc.ParagraphAt(a.Par), a.Offset, content);
            records.push_back(Insert(a.Par, a.Offset, content, breaks));
        }
        states.push_back(State(doc));
        // Every paragraph here belongs to the main text, so a difference means that an edit failed
        // to keep the count up to date.
        ASSERT_EQ(doc.ParagraphCount(), doc.MainCount());
    }
    std::vector<ParState> final = State(doc);
    // Backwards, because the positions in a record hold only for the text as it was right after
    // that record ran.
    for (auto it = records.rbegin(); it != records.rend(); ++it)
        (*it)->Apply();
    ASSERT_EQ(State(doc), original);
    for (auto &record : records)
        record->Execute();
    EXPECT_EQ(State(doc), final);
}

} // namespace
