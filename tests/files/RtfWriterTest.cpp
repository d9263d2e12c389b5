// The RTF writer: its primitives and escaping, the frame, paragraph and character words,
// the style and list tables, and documents that survive being written, read and written.
#include "../platform/ScopedFileSizeLimit.h"
#include "CorpusSupport.h"
#include "FontRegistryEnvironment.h"
#include "RtfWriterTestSupport.h"
#include "SaveTestSupport.h"

#include "document/BorderLineType.h"
#include "document/TAutoList.h"
#include "document/TBorderSet.h"
#include "document/TInlineCode.h"
#include "document/TPar.h"
#include "document/UnderlineStyle.h"
#include "document/shapes/TShape.h"
#include "document/styles/TStyle.h"
#include "editing/DocumentEditingAnswers.h"
#include "files/DocumentDump.h"
#include "files/DocumentLoader.h"
#include "files/SaveStateFlags.h"
#include "files/SavingDriver.h"
#include "files/rtf/RtfControlWords.h"
#include "files/rtf/RtfWriter.h"
#include "files/rtf/RtfWriterFormats.h"
#include "files/rtf/RtfWriterPrimitives.h"
#include "foundation/TTabManager.h"
#include "foundation/fonts/TFontManager.h"

#include <QBuffer>
#include <QImage>

#include <cctype>

namespace {

namespace fs = std::filesystem;

// Runs the primitives of one writer state on a memory target.
class PrimitiveOutput
{
public:
    // The members are built in the order of their declaration: the buffer first, then the context
    // whose options point to it, then the state that works on the context. Reordering the
    // declarations would hand out a buffer that is not yet constructed.
    explicit PrimitiveOutput(TDoc &doc) : context(doc, Options(target)), state(context) {}

    // Can be called at any point after a write. The size is taken from the buffer, so raw picture
    // bytes do not cut the string short.
    std::string Text() const
    {
        return {reinterpret_cast<const char *>(target.Data()), static_cast<size_t>(target.Size())};
    }

    // Owns the written bytes. It must outlive the context and the state, which it does because
    // members are destroyed in reverse order.
    TMemory target;
    TSaveContext context;
    TRtfWriterState state;

private:
    // Static, so that the constructor can call it while the context and the state do not exist
    // yet.
    static TDocSavingOptions Options(TMemory &target)
    {
        TDocSavingOptions options;
        options.Target = kSaveToMemory;
        options.TargetBuffer = &target;
        return options;
    }
};

TEST_F(RtfWriterTest, PrimitivesEscapeAndDelimitAsRtfNeeds)
{
    struct Case
    {
        // Runs on a fresh state, so a case that depends on a setting or on a preceding control
        // word has to set that up itself.
        std::function<void(TRtfWriterState &)> write;
        std::string expected;
    } cases[] = {
        {[](TRtfWriterState &s) { RtfWriteEscapedText(s, std::u16string_view(u"a{b}\\")); },
         "a\\{b\\}\\\\"},
        {[](TRtfWriterState &s) { RtfWriteEscapedText(s, std::u16string_view(u"a\tb")); },
         "a\\tab b"},
        {[](TRtfWriterState &s) {
             // The same text as in the case before, but inside the list table a tab is written as
             // the hex byte \'09 and not as the word \tab.
             s.ListTable = true;
             RtfWriteEscapedText(s, std::u16string_view(u"a\tb"));
         },
         "a\\'09b"},
        {[](TRtfWriterState &s) {
             // A control word needs a space before a letter, or the letter would be read as part
             // of the word: \bx is not \b followed by x. Before a backslash no space is written,
             // as x\b0 shows.
             RtfWriteToggle(s, RtfKeyword("b"), 1);
             RtfWriteEscapedText(s, std::u16string_view(u"x"));
             RtfWriteToggle(s, RtfKeyword("b"), 0);
         },
         "\\b x\\b0"},
        {[](TRtfWriterState &s) {
             // A hex byte has exactly two digits, so the text after it needs no space. One written
             // there would be read as text.
             RtfWriteHexByte(s, 0xE9);
             RtfWriteEscapedText(s, std::u16string_view(u"x"));
         },
         "\\'e9x"},
        {[](TRtfWriterState &s) { RtfWriteEscapedText(s, std::u16string_view(u"\u20AC\uF0B7")); },
         "\\u8364\\u-3913"},
        // A character beyond the first plane: its surrogate pair as two \u words.
        {[](TRtfWriterState &s) { RtfWriteEscapedText(s, std::u16string_view(u"\U0001F600")); },
         "\\u-10179\\u-8704"},
        {[](TRtfWriterState &s) { RtfWriteWordInt(s, RtfKeyword("li"), -360); }, "\\li-360"},
        {[](TRtfWriterState &s) { RtfWriteIntGroup(s, RtfKeyword("nofpages"), 3); },
         "{\\nofpages3}"},
        {[](TRtfWriterState &s) { RtfWriteTextGroup(s, RtfKeyword("title"), u"Report"); },
         "{\\title Report}"},
        {[](TRtfWriterState &s) { RtfWriteTextGroup(s, RtfKeyword("title"), u"Caf\u00E9"); },
         "{\\upr{\\title Caf\\'e9}{\\*\\ud{\\title Caf\\u233}}}"},
        {[](TRtfWriterState &s) {
             s.Compact = true;
             RtfWriteTextGroup(s, RtfKeyword("title"), u"\u00E9");
         },
         "{\\upr{\\title \xE9}{\\*\\ud{\\title \\u233}}}"},
        {[](TRtfWriterState &s) { RtfWriteTextGroup(s, RtfKeyword("title"), u""); }, ""},
        {[](TRtfWriterState &s) { RtfWriteStarTextGroup(s, RtfKeyword("company"), u""); }, ""},
        {[](TRtfWriterState &s) { RtfWriteStarTextGroup(s, RtfKeyword("company"), u"A{"); },
         "{\\*\\company A\\{}"},
    };
    for (const Case &c : cases) {
        // A new output for every case, so that neither a changed setting nor a control word still
        // waiting for its delimiter reaches the next one.
        PrimitiveOutput out(NewDoc());
        c.write(out.state);
        EXPECT_EQ(out.Text(), c.expected);
    }
}

TEST_F(RtfWriterTest, PictureBytesAreHexDigitsOrRawAfterBin)
{
    // The first byte is below 0x10 and shows that the leading zero is kept: 0x0A must come out as
    // 0a, or the digits after it would pair up wrongly.
    const uint8_t bytes[] = {0x0A, 0x1B, 0xFF};
    PrimitiveOutput hex(NewDoc());
    RtfWriteBinaryData(hex.state, bytes, 3);
    EXPECT_EQ(hex.Text(), "0a1bff");

    PrimitiveOutput raw(NewDoc());
    // The depth is a counter outside the writer state. It is raised just for this write and
    // lowered again, since a value left behind would turn later pictures raw as well.
    ++RawPictureDepth();
    RtfWriteBinaryData(raw.state, bytes, 3);
    --RawPictureDepth();
    // The space after \bin3 ends the number and is not part of the data. Six characters and three
    // bytes make the length of 9.
    EXPECT_EQ(raw.Text(), std::string("\\bin3 \x0A\x1B\xFF", 9));
}

// A write that fails halfway ends the writer with the save's failure: the old file stays,
// and the raw picture depth is as it was before the save.
TEST_F(RtfWriterTest, AFailedWriteEndsTheWriterWithTheFailureAndKeepsTheOldFile)
{
    TDoc &doc = NewDoc();
    // Each letter takes a byte, so 200000 of them are certain to run into the limit of 100000
    // bytes set below.
    EndPar(AddTextPar(doc, std::u16string(200000, u'n')));
    WriteFile(PathOf("a.rtf"), "old");
    TDocSavingOptions options;
    options.Range = MainTextRange(doc);
    options.Flags = SaveFlagCopy;
    options.FileName = platform::Utf8ToWide(PathOf("a.rtf"));
    // The depth starts at 1 and not at 0, so the check after the save can tell a value that was
    // restored from one that was simply reset to zero.
    ++RawPictureDepth();
    FileResult saved;
    {
        // The limit holds for this block alone. It is gone before the old file is read back and
        // before other tests write files.
        ScopedFileSizeLimit limit(100000);
        saved = SaveDocument(doc, options);
    }
    EXPECT_EQ(RawPictureDepth(), 1);
    --RawPictureDepth();
    EXPECT_FALSE(saved);
    ASSERT_TRUE(saved.Failure.has_value());
    EXPECT_NE(FailureText(*saved.Failure).find("Error writing file"), std::string::npos);
    EXPECT_EQ(ReadFile(PathOf("a.rtf")), "old");
}

TEST_F(RtfWriterTest, FrameEndsEveryParagraphWithCrLfOutsideCompactMode)
{
    TDoc &doc = NewDoc();
    EndPar(AddTextPar(doc, u"one"));
    EndPar(AddTextPar(doc, u"two"));
    const std::string out = Save(doc);
    EXPECT_EQ(out.rfind("{\\rtf1\\ansi\\uc0\\deflang", 0), 0u);
    EXPECT_NE(out.find("{\\colortbl;}"), std::string::npos);
    EXPECT_NE(out.find("{\\*\\generator Quillmar Word Processor 4.4.3.7;}"), std::string::npos);
    EXPECT_NE(out.find("\\htmautsp\\useltbaln\\alntblind"), std::string::npos);
    // Twenty characters are the space that ends the last control word, two paragraphs of three
    // letters with \par and a line break each, and the closing brace.
    EXPECT_EQ(out.substr(out.size() - 20), " one\\par\r\ntwo\\par\r\n}");

    // An internal document is written compact: a backslash and CR ends a paragraph.
    TDoc &internal = NewDoc();
    EndPar(AddTextPar(internal, u""));
    // Nothing but this flag asks for compact output here; the save call is the same as the one
    // above.
    internal.SetStateFlag(sfInternalDocument, true);
    const std::string compact = Save(internal);
    EXPECT_EQ(compact.find("\r\n"), std::string::npos);
    // The backslash followed by CR stands for \par in RTF, so the empty paragraph takes two
    // characters and the third is the closing brace.
    EXPECT_EQ(compact.substr(compact.size() - 3), "\\\r}");
}

TEST_F(RtfWriterTest, FragmentSaveHasNoInformationAndNoCharacterStyles)
{
    TDoc &doc = NewDoc();
    EndPar(AddTextPar(doc, u"x"));
    const std::string out = Save(doc, SaveFlagNoInformation);
    // Full saves do write \generator and \htmautsp, as the frame test shows, and the default
    // character style, as the style test shows. The flag is what removes them.
    for (const char *absent : {"\\generator", "\\info", "\\htmautsp", "Default Paragraph Font"})
        EXPECT_EQ(out.find(absent), std::string::npos) << absent;
}

TEST_F(RtfWriterTest, FontEntriesFollowTheCodePagesOfTheirText)
{
    FontRegistryEnvironment::Ensure();
    const ObjectHandle arial = FontManager().GetFont(u"Arial", 1);
    const ObjectHandle symbol = FontManager().SymbolFont();
    // Saves a one-paragraph document whose font code comes before the text, so all of the text is
    // in that font. The font table then depends on nothing but the characters and the face.
    auto save = [&](std::u16string_view text, ObjectHandle font) {
        TDoc &doc = NewDoc();
        TPar &par = AddPar(doc);
        par.AppendCode(caFont, static_cast<uint32_t>(font));
        par.AppendText(text);
        EndPar(par);
        return Save(doc, SaveFlagNoInformation);
    };
    // The default font, when there is one, takes the numbers before the face.
    const std::string greek = save(u"A\u03B1", arial);
    // The letter A is in the Greek code page too, so one entry with charset 161 serves both
    // characters and no western entry is written.
    const size_t entry = greek.find("\\fcharset161 Arial;}");
    ASSERT_NE(entry, std::string::npos);
    // Cuts the font word out of the table entry: from {\f1\fcharset161 it takes \f1, leaving out
    // the brace in front and the charset behind.
    const std::string f =
        greek.substr(greek.rfind("{\\f", entry) + 1, entry - greek.rfind("{\\f", entry) - 1);
    EXPECT_EQ(greek.find("\\fcharset0 Arial;}"), std::string::npos);
    // The font word is repeated before the alpha although the number does not change. In the Greek
    // code page the alpha is the byte 0xE1.
    EXPECT_NE(greek.find(f + " A" + f + "\\'e1"), std::string::npos) << greek;

    // The accented e is not in the Greek code page, so the face now needs two entries, and the A
    // goes to the western one.
    const std::string mixed = save(u"A\u03B1\u00E9", arial);
    const size_t western = mixed.find("\\fcharset0 Arial;}");
    ASSERT_NE(western, std::string::npos);
    // Adding 3 steps over the brace and \f to the digits, and the conversion stops at the first
    // character that is not a digit. The Greek entry is expected under the next number.
    const int32_t n = std::stoi(mixed.substr(mixed.rfind("{\\f", western) + 3));
    const std::string w = "\\f" + std::to_string(n), g = "\\f" + std::to_string(n + 1);
    EXPECT_NE(mixed.find("{" + g + "\\fcharset161 Arial;}"), std::string::npos);
    EXPECT_NE(mixed.find(w + " A" + g + "\\'e1" + w + "\\'e9"), std::string::npos) << mixed;

    // Symbol has one entry, with charset 2, for both characters. The one at 0xF0B7 does not fit a
    // signed 16-bit number, so it is written as 61623 - 65536 = -3913.
    const std::string symbolText = save(u"\u00E9\uF0B7", symbol);
    EXPECT_NE(symbolText.find("\\fcharset2 Symbol;}"), std::string::npos);
    EXPECT_EQ(symbolText.find("\\fcharset0 Symbol;}"), std::string::npos);
    EXPECT_NE(symbolText.find("\\'e9\\u-3913"), std::string::npos);
}

TEST_F(RtfWriterTest, ShortFormattingRunsBecomeGroups)
{
    TDoc &doc = NewDoc();
    TPar &par = AddTextPar(doc, u"a");
    par.AppendCode(caBold, 1);
    par.AppendText(u"x");
    par.AppendCode(caBold, 0);
    par.AppendText(u"b");
    par.AppendCode(caItalic, 1);
    par.AppendText(u"c{");
    EndPar(par);
    // The bold run ends inside the paragraph, so it becomes a group whose closing brace takes the
    // place of \b0. The italic run lasts to the end of the paragraph and is written as a plain
    // word without a group.
    EXPECT_EQ(TextAfterReset(FragmentBody(doc)), "a{\\b x}b\\i c\\{\\par\r\n}");
}

TEST_F(RtfWriterTest, SpecialCharactersAndCodePages)
{
    TDoc &doc = NewDoc();
    TPar &par = AddTextPar(doc, u"\u00E9");
    // These are stored as inline codes, not as characters of the text, and come out in this order
    // as \~, \_, \- and \tab.
    for (uint8_t kind : {scNonBreakingSpace, scNonBreakingHyphen, scOptionalHyphen, scTab})
        par.AppendCode(icSpecialChar, kind);
    par.AppendText(u"\u4E2D\U0001F600");
    EndPar(par);
    EXPECT_EQ(TextAfterReset(FragmentBody(doc)),
              "\\'e9\\~\\_\\-\\tab\\u20013\\u-10179\\u-8704\\par\r\n}");
}

TEST_F(RtfWriterTest, ParagraphWordsAreWrittenAsChanges)
{
    struct Case
    {
        std::function<void(TParAttrs &)> first;
        std::function<void(TParAttrs &)> second;
        // Equal paragraphs write no words between them. Taking a switch away is done with \pard
        // and not with a \keepn0. Automatic spacing comes with the figure 280 for readers that do
        // not know \sbauto1, and a fixed value after it has to turn it off with \sbauto0.
        std::string expected; // between the two texts
    } cases[] = {
        {[](TParAttrs &) {}, [](TParAttrs &) {}, "a\\par\r\nb"},
        {[](TParAttrs &) {}, [](TParAttrs &p) { p.FirstIndent = 360; }, "a\\par\r\n\\fi360 b"},
        {[](TParAttrs &) {}, [](TParAttrs &p) { p.KeepWithNext = 1; }, "a\\par\r\n\\keepn b"},
        {[](TParAttrs &p) { p.KeepWithNext = 1; }, [](TParAttrs &) {}, "a\\par\r\n\\pard b"},
        {[](TParAttrs &) {}, [](TParAttrs &p) { p.SpaceBefore = kAutoSpacing; },
         "a\\par\r\n\\sb280\\sbauto1 b"},
        {[](TParAttrs &p) { p.SpaceBefore = kAutoSpacing; },
         [](TParAttrs &p) { p.SpaceBefore = 120; }, "a\\par\r\n\\sb120\\sbauto0 b"},
    };
    for (const Case &c : cases) {
        TDoc &doc = NewDoc();
        TPar &a = AddTextPar(doc, u"a");
        c.first(a.Attrs());
        EndPar(a);
        TPar &b = AddTextPar(doc, u"b");
        c.second(b.Attrs());
        EndPar(b);
        const std::string body = FragmentBody(doc);
        const size_t from = body.find("a\\par");
        // The last b of the output is the second paragraph's text, since the paragraph end and the
        // closing brace hold none. The cut therefore covers just what lies between the two texts,
        // both included.
        EXPECT_EQ(body.substr(from, body.rfind('b') + 1 - from), c.expected);
    }
}

TEST_F(RtfWriterTest, StyleEntries)
{
    TDoc &doc = NewDoc();
    TStyleList &styles = doc.Styles();
    auto normal = std::make_unique<TStyle>(&styles);
    normal->BuiltInId = bsNormal;
    normal->Name = u"Normal";
    styles.AddStyle(std::move(normal));
    auto body = std::make_unique<TStyle>(&styles);
    body->Name = u"Body";
    // The base is an index into the style list and is written as that number, here \sbasedon0 for
    // Normal.
    body->Base = 0;
    // The shift binds tighter than the |, so the low byte holds the modifiers and the high byte
    // the key: 0x7405.
    body->HotKey = 0x05 | 0x74 << 8; // Ctrl+Shift+F5
    styles.AddStyle(std::move(body));
    auto heading = std::make_unique<TStyle>(&styles);
    heading->BuiltInId = bsHeading1;
    heading->Name = u"Heading 1";
    // The level is set, yet the check below wants no \outlinelevel in the output for this built-in
    // heading.
    heading->ParAttrs.OutlineLevel = 0;
    styles.AddStyle(std::move(heading));
    EndPar(AddTextPar(doc, u"x"));

    const std::string out = Save(doc);
    EXPECT_NE(out.find("{\\stylesheet{\\snext0"), std::string::npos);
    // The style's place in the list is its number in the file. The entry names itself as the next
    // style, because none was set.
    const size_t entry = out.find("{\\s1{\\*\\keycode \\shift\\ctrl \\fn5}\\sbasedon0\\snext1");
    ASSERT_NE(entry, std::string::npos);
    EXPECT_NE(out.find(" Body;}", entry), std::string::npos);
    const size_t heading1 = out.find("{\\s2\\snext2");
    ASSERT_NE(heading1, std::string::npos);
    // The built-in heading goes out under a name in lower case, although the model has it with a
    // capital.
    EXPECT_NE(out.find(" heading 1;}", heading1), std::string::npos);
    EXPECT_EQ(out.find("\\outlinelevel"), std::string::npos);
    // The two character styles are the writer's own; the document has none. Their numbers go on
    // after the three paragraph styles 0 to 2.
    EXPECT_NE(out.find("{\\*\\cs3\\additive Default Paragraph Font;}"), std::string::npos);
    EXPECT_NE(out.find("{\\*\\cs4\\additive\\sbasedon3"), std::string::npos);
}

TEST_F(RtfWriterTest, ListEntries)
{
    TDoc &doc = NewDoc();
    auto bullets = NewAutoList();
    bullets->SingleLevel = 1;
    bullets->Levels[0].NumberFormat = nfFirstBullet;
    bullets->Levels[0].LevelText = u"\u2022";
    const ObjectHandle bulletList = doc.AddList(std::move(bullets));
    auto numbers = NewAutoList();
    // The zero character stands for the number of level 0. It is built with a count, because a
    // literal that starts with a zero character would be taken as an empty string.
    numbers->Levels[0].LevelText = std::u16string(1, u'\0') + u".";
    const ObjectHandle numberList = doc.AddList(std::move(numbers));
    // Each list gets one paragraph, in the order in which the lists were added, which is also the
    // order of the \ls numbers checked at the end.
    for (ObjectHandle list : {bulletList, numberList}) {
        TPar &par = AddTextPar(doc, u"item");
        par.Attrs().List = list;
        par.Attrs().ListLevel = 0;
        EndPar(par);
    }
    const std::string out = Save(doc);
    EXPECT_NE(out.find("{\\*\\listtable{\\list\\listsimple{\\listlevel\\levelstartat1\\levelnfc23"
                       "\\leveljc0{\\leveltext \\'01\\u8226;}{\\levelnumbers ;}\\levelfollow0}"
                       "\\listid65536}"),
              std::string::npos);
    // The text has two characters, the place for the number and a full stop, hence \'02\'00. and
    // the entry \'01 in \levelnumbers, which says that the number is the first character after the
    // length.
    EXPECT_NE(out.find("{\\leveltext \\'02\\'00.;}{\\levelnumbers \\'01;}"), std::string::npos);
    EXPECT_NE(out.find("}{\\*\\listoverridetable{\\listoverride\\listid65536\\listoverridecount0"
                       "\\ls1}{\\listoverride\\listid65537\\listoverridecount0\\ls2}}"),
              std::string::npos);
    // Paragraphs refer to the position in the override table, 1 and 2, and not to the list ids
    // 65536 and 65537.
    EXPECT_NE(out.find("\\ls1 item\\par\r\n\\ls2 item"), std::string::npos);
}

TEST_F(RtfWriterTest, PictureBulletsAreWrittenAsListPicturesInNativeForm)
{
    QImage image(6, 4, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QByteArray png;
    QBuffer buffer(&png);
    // The buffer has to be open for writing before the image is saved into it. The fatal
    // assertions stop the test here, before an empty picture is built into the source.
    ASSERT_TRUE(buffer.open(QIODevice::WriteOnly));
    ASSERT_TRUE(image.save(&buffer, "PNG"));
    // The goal size is 15 twips for a pixel: 6 by 4 pixels give 90 by 60. The width comes back in
    // the last check of this test.
    const std::string pict =
        "{\\pict\\pngblip\\picw6\\pich4\\picwgoal90\\pichgoal60 " + png.toHex().toStdString() + "}";
    // \levelpicture0 points to the first picture in \listpicture. The bullet character in
    // \leveltext stands beside it for readers without picture bullets.
    const std::unique_ptr<TDoc> read =
        Load("{\\rtf1{\\*\\listtable{\\*\\listpicture{\\*\\shppict" + pict +
             "}}{\\list\\listsimple{\\listlevel\\levelnfc23\\levelpicture0"
             "{\\leveltext \\'01\\u8226 ?;}\\fi-360\\li720}\\listid1}}"
             "{\\*\\listoverridetable{\\listoverride\\listid1\\ls1}}\\ls1 item\\par}");
    const ObjectHandle list = read->ParagraphAt(0)->Attrs().List;
    // Fatal, because the next lines go through this pointer.
    ASSERT_NE(read->List(list), nullptr);
    ASSERT_NE(read->Shape(read->List(list)->Levels[0].PictureBullet), nullptr);

    // Saved without native pictures, the bullet still goes out as a PNG the reader takes.
    const std::string out = Save(*read, SaveFlagNoInformation);
    EXPECT_NE(out.find("{\\*\\listtable{\\*\\listpicture{\\*\\shppict{\\pict"), std::string::npos);
    EXPECT_NE(out.find("\\pngblip"), std::string::npos);
    EXPECT_NE(out.find("\\levelnfc23\\levelpicture0\\leveljc0"), std::string::npos);
    const std::unique_ptr<TDoc> again = Load(out);
    const TAutoList *reread = again->List(again->ParagraphAt(0)->Attrs().List);
    ASSERT_NE(reread, nullptr);
    const TShape *bullet = again->Shape(reread->Levels[0].PictureBullet);
    ASSERT_NE(bullet, nullptr);
    // 90 is the \picwgoal of the source, so the width has passed through two reads and one write
    // unchanged.
    EXPECT_EQ(bullet->Props.NaturalWidth, 90);
}

// Whether text starts with the control word itself, not a longer word it begins.
bool StartsWithWord(const std::string &text, const std::string &word)
{
    // Several words begin with another one in the tables below: brdrth is the start of brdrthtnsg,
    // and uld the start of uldash. The character after the word must therefore not be a letter; a
    // digit, a space, a backslash or the end of the text will do. The cast keeps isalpha away from
    // negative values.
    const std::string control = "\\" + word;
    return text.rfind(control, 0) == 0 &&
           (text.size() == control.size() ||
            !std::isalpha(static_cast<unsigned char>(text[control.size()])));
}

// Each border line type and underline style has its own word, which the reader takes back
// to the same number.
TEST_F(RtfWriterTest, BorderTypesAndUnderlineStylesKeepTheirWordsThroughWriteRead)
{
    using B = TBorderLineType;
    const std::pair<TBorderLineType, const char *> borders[] = {
        {B::Single, "brdrs"},
        {B::Thick, "brdrth"},
        {B::Double, "brdrdb"},
        {B::Hairline, "brdrhair"},
        {B::Dotted, "brdrdot"},
        {B::Dashed, "brdrdash"},
        {B::DotDash, "brdrdashd"},
        {B::DotDotDash, "brdrdashdd"},
        {B::Triple, "brdrtriple"},
        {B::ThinThickSmallGap, "brdrtnthsg"},
        {B::ThickThinSmallGap, "brdrthtnsg"},
        {B::ThinThickThinSmallGap, "brdrtnthtnsg"},
        {B::ThinThickMediumGap, "brdrtnthmg"},
        {B::ThickThinMediumGap, "brdrthtnmg"},
        {B::ThinThickThinMediumGap, "brdrtnthtnmg"},
        {B::ThinThickLargeGap, "brdrtnthlg"},
        {B::ThickThinLargeGap, "brdrthtnlg"},
        {B::ThinThickThinLargeGap, "brdrtnthtnlg"},
        {B::Wave, "brdrwavy"},
        {B::DoubleWave, "brdrwavydb"},
        {B::DashSmallGap, "brdrdashsm"},
        {B::DashDotStroked, "brdrdashdotstr"},
        {B::Emboss3D, "brdremboss"},
        {B::Engrave3D, "brdrengrave"},
        {B::Outset, "brdroutset"},
        {B::Inset, "brdrinset"},
        {B::None, "brdrnone"},
    };
    for (auto [type, word] : borders) {
        TBorderLine line{};
        line.Width = 15;
        line.Type = BorderTypeNumber(type);
        line.Color = static_cast<int32_t>(kAutomaticColor);
        PrimitiveOutput out(NewDoc());
        // The side's word comes first and the line type right after it, which is why the check
        // puts brdrb and a backslash before the expected word.
        RtfWriteBorderLine(out.state, line, RtfKeyword("brdrb"), true);
        EXPECT_TRUE(StartsWithWord(out.Text(), "brdrb\\" + std::string(word))) << out.Text();
        // The source is written by hand and not taken from the output above, so the reader is
        // tested against the word itself even if the writer is wrong.
        const std::string read = "{\\rtf1\\pard\\brdrb\\" + std::string(word) + "\\brdrw15 x\\par}";
        EXPECT_EQ(GetBorderSet(Load(read)->ParagraphAt(0)->Attrs().BorderSet)->Lines[bsBottom].Type,
                  line.Type)
            << word;
    }

    using U = TUnderlineStyle;
    const std::pair<TUnderlineStyle, const char *> underlines[] = {
        {U::None, "ulnone"},
        {U::Single, "ul"},
        {U::Words, "ulw"},
        {U::Double, "uldb"},
        {U::Dotted, "uld"},
        {U::Thick, "ulth"},
        {U::Dash, "uldash"},
        {U::DotDash, "uldashd"},
        {U::DotDotDash, "uldashdd"},
        {U::Wave, "ulwave"},
        {U::HeavyDotted, "ulthd"},
        {U::HeavyDash, "ulthdash"},
        {U::HeavyDotDash, "ulthdashd"},
        {U::HeavyDotDotDash, "ulthdashdd"},
        {U::HeavyWave, "ulhwave"},
        {U::LongDash, "ulldash"},
        {U::DoubleWave, "ululdbwave"},
        {U::HeavyLongDash, "ulthldash"},
    };
    for (auto [style, word] : underlines) {
        PrimitiveOutput out(NewDoc());
        RtfWriteCharAttr(out.state, caUnderline, UnderlineNumber(style));
        EXPECT_TRUE(StartsWithWord(out.Text(), word)) << out.Text();
        // Styles are read after a style other than the one under test, so each one changes it.
        const char *before = style == U::Dotted ? "\\uldb" : "\\uld";
        const std::string read = "{\\rtf1" + std::string(before) + " a\\" + word + " b\\par}";
        // The code has to stand directly before the letter b. A word the reader does not know
        // would leave the b without a code of its own.
        const std::string code = "{underline=" + std::to_string(UnderlineNumber(style)) + "}b";
        EXPECT_NE(DumpDocumentModel(*Load(read)).find(code), std::string::npos) << word;
    }
}

// Round trips compare fragment saves: the information group carries the creation time,
// which the reader does not take over yet.
TEST_F(RtfWriterTest, TextSurvivesWriteReadWrite)
{
    TDoc &doc = NewDoc();
    doc.Styles().AddDefaultNormal(); // as every document has; a reader of styles makes it
    EndPar(AddTextPar(doc, u"plain {braces} \\ back"));
    EndPar(AddTextPar(doc, u"\u00E9t\u00E9 \u20AC \u0416 \u4E2D \U0001F600"));
    const std::string first = Save(doc, SaveFlagNoInformation);
    std::unique_ptr<TDoc> read = Load(first);
    EXPECT_EQ(DumpDocumentText(*read), DumpDocumentText(doc));
    // The text dump alone would not notice a change in the words around the text. Comparing the
    // bytes of the two saves does.
    EXPECT_EQ(Save(*read, SaveFlagNoInformation), first);
}

// The document's default language is its own setting beside the program's default
// character language, and comes back as it was saved; a new document has none.
TEST_F(RtfWriterTest, TheDocumentsDefaultLanguageSurvivesWriteRead)
{
    struct Case
    {
        const char *name;
        int32_t language; // 0: left as a new document has it
    };
    const Case cases[] = {{"a new document", 0}, {"German", 0x0407}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TDoc &doc = NewDoc();
        EndPar(AddTextPar(doc, u"Guten Tag"));
        if (c.language != 0)
            doc.DefaultLanguage = c.language;
        const std::string out = Save(doc, SaveFlagNoInformation);
        // Compares two truth values, so the word has to be there when a language was set and must
        // not be there when none was.
        EXPECT_EQ(out.find("\\deflangcoding") != std::string::npos, c.language != 0) << out;
        if (c.language != 0)
            EXPECT_NE(out.find("\\deflangcoding" + std::to_string(c.language)), std::string::npos)
                << out;
        // With 0x0407 the file holds \deflangcoding1031 and the same number is read back. Without
        // the word the setting stays 0.
        EXPECT_EQ(Load(out)->DefaultLanguage, c.language);
    }
}

TEST_F(RtfWriterTest, FormattingStylesAndListsSurviveWriteReadWrite)
{
    FontRegistryEnvironment::Ensure();
    TDoc &doc = NewDoc();
    auto normal = std::make_unique<TStyle>(&doc.Styles());
    normal->BuiltInId = bsNormal;
    normal->Name = u"Normal";
    doc.Styles().AddStyle(std::move(normal));
    auto quote = std::make_unique<TStyle>(&doc.Styles());
    quote->Name = u"Quote";
    quote->Base = 0;
    // The key is widened to the hot key's type before the shift. As above, the low byte holds the
    // modifiers and the high byte the key, here 0x5105.
    quote->HotKey = 5 | THotKeyValue{'Q'} << 8;
    quote->CharAttrs[caItalic] = 1;
    quote->ParAttrs.LeftIndent = 720;
    // The tab table is kept by the shared manager, and the attributes hold just the handle it
    // returns.
    quote->ParAttrs.TabTable = TabManager().AddTable({MakeTabWord(2880, ttRight, tlDots)});
    doc.Styles().AddStyle(std::move(quote));
    auto list = NewAutoList();
    list->SingleLevel = 1;
    list->Levels[0].LevelText = std::u16string(1, u'\0') + u".";
    const ObjectHandle listHandle = doc.AddList(std::move(list));

    // Text that names no font reads back in the font table's first entry: the
    // paragraph names its font first.
    TPar &first = AddPar(doc);
    first.AppendCode(caFont, static_cast<uint32_t>(FontManager().GetFont(u"Arial", 1)));
    first.AppendText(u"a");
    first.AppendCode(caBold, 1);
    first.AppendText(u"b");
    // An attribute code holds until the next code for the same attribute, so bold has to be ended
    // explicitly before the size and colour change.
    first.AppendCode(caBold, 0);
    first.AppendCode(caSize, 28);
    first.AppendCode(caColor, 0x0000FF);
    first.AppendCode(caUnderline, 3);
    first.AppendText(u"red");
    first.Attrs().FirstIndent = 360;
    first.Attrs().TabTable = TabManager().AddTable({MakeTabWord(1440, ttCentre, tlNone)});
    TBorderSet borders;
    // The set has to be reset before one side is filled in, so that the other sides hold defined
    // values when the set is interned and compared with others.
    ResetBorderSet(borders);
    borders.Lines[bsBottom] = {15, kSingleBorderLine, 0x0000FF, 20, {}};
    first.Attrs().BorderSet = static_cast<int16_t>(InternBorderSet(borders));
    EndPar(first);
    TPar &second = AddTextPar(doc, u"quoted");
    second.Attrs().Style = 1;
    // Setting the style's number does not change the other attributes, so the indent that the
    // style prescribes is put into the paragraph as well.
    second.Attrs().LeftIndent = 720;
    EndPar(second);
    TPar &third = AddTextPar(doc, u"item");
    third.Attrs().List = listHandle;
    EndPar(third);

    const std::string written = Save(doc, SaveFlagNoInformation);
    std::unique_ptr<TDoc> read = Load(written);
    EXPECT_EQ(read->Styles().Count(), 2);
    EXPECT_EQ(read->Styles()[1].HotKey, doc.Styles()[1].HotKey);
    EXPECT_NE(static_cast<int32_t>(read->ParagraphAt(2)->Attrs().List), kNoHandle);
    // Equal bytes cover what is not checked one by one above: tabs, borders, colours, indents and
    // the list's definition.
    EXPECT_EQ(Save(*read, SaveFlagNoInformation), written);
}

TEST_F(RtfWriterTest, CorpusListsKeepTheirLevelsAndLabelsThroughWriteReadWrite)
{
    const fs::path file = CorpusFolder("rtf") / "pandoc-rtf-list_complex.rtf";
    if (!CorpusPresent(file))
        GTEST_SKIP() << "no corpus at " << file;
    FontRegistryEnvironment::Ensure();
    DocumentEditingAnswers labels; // the list texts written are the computed labels
    // Has to be installed before the document is loaded and saved, since the labels come from it.
    // It stays in force to the end of the test, which the second document needs too.
    ScopedDocumentEditing installed(labels);
    bool ok = false;
    std::unique_ptr<TDoc> doc = LoadCorpusRtf(file, ok);
    ASSERT_TRUE(ok);
    const std::string first = Save(*doc, SaveFlagNoInformation);
    int32_t listTexts = 0;
    for (size_t at = first.find("{\\listtext"); at != std::string::npos;
         at = first.find("{\\listtext", at + 1))
        ++listTexts;
    EXPECT_EQ(listTexts, 14); // one for each list paragraph
    EXPECT_NE(first.find(" ii.\\tab"), std::string::npos);
    std::unique_ptr<TDoc> read = Load(first);
    const std::string second = Save(*read, SaveFlagNoInformation);
    // The second and the third save are compared, not the first and the second. The first read and
    // write may settle details of the file from outside; after that the output has to be stable.
    EXPECT_EQ(Save(*Load(second), SaveFlagNoInformation), second);
    // The labels are part of the dumped text, so they must be up to date before the two dumps are
    // compared.
    read->UpdateListLabelsIfStale();
    EXPECT_EQ(DumpDocumentText(*read), DumpDocumentText(*doc));
    // Fatal, because the loop uses the count of one document to index the paragraphs of both.
    ASSERT_EQ(read->MainCount(), doc->MainCount());
    for (int32_t i = 0; i < doc->MainCount(); ++i) {
        const TParAttrs &a = doc->ParagraphAt(i)->Attrs();
        const TParAttrs &b = read->ParagraphAt(i)->Attrs();
        // Compares whether the paragraphs are in a list at all, since the handles of two documents
        // need not agree.
        EXPECT_EQ(a.List > 0, b.List > 0) << i;
        EXPECT_EQ(a.ListLevel, b.ListLevel) << i;
    }
}

TEST_F(RtfWriterTest, TextInTheDefaultFontKeepsItsFaceBesideAnotherFont)
{
    FontRegistryEnvironment::Ensure();
    const ObjectHandle times = FontManager().DefaultFont();
    const ObjectHandle arial = FontManager().GetFont(u"Arial", 1);
    ASSERT_LT(arial, times); // the order in which the fault showed
    // The default formats are shared by the whole program, so the old values are kept here to be
    // put back below.
    const int32_t language = DefaultCharAttrs()[caLanguage];
    const int32_t font = DefaultFontHandle();
    InitDefaultCharFormats(0x0409, times);
    TDoc &doc = NewDoc();
    TPar &heading = AddPar(doc);
    heading.AppendCode(caFont, static_cast<uint32_t>(arial));
    heading.AppendText(u"heading");
    EndPar(heading);
    // This paragraph has no font code of its own and takes the default font set above.
    EndPar(AddTextPar(doc, u"body"));

    std::unique_ptr<TDoc> read = Load(Save(doc, SaveFlagNoInformation));
    // The defaults are put back as soon as the reading is done and ahead of the fatal assertion
    // below, which could otherwise leave the test with the changed values still in place.
    InitDefaultCharFormats(language, font);
    const AnsiString dump = DumpDocumentModel(*read);
    const size_t body = dump.find("body");
    ASSERT_NE(body, AnsiString::npos);
    // The last font code before the word is the one in force there. The 22 characters are font=
    // and the name of 15 letters and spaces in its quotes.
    const size_t lastFont = dump.rfind("font=", body);
    EXPECT_EQ(dump.substr(lastFont, 22), "font=\"Times New Roman\"");
    EXPECT_NE(dump.find("font=\"Arial\"}heading"), AnsiString::npos);
}

TEST_F(RtfWriterTest, EveryCorpusDocumentKeepsItsTextThroughRtf)
{
    const fs::path folder = CorpusFolder("rtf");
    if (!CorpusPresent(folder))
        GTEST_SKIP() << "no corpus at " << folder;
    const std::vector<fs::path> files = CorpusFiles(folder, ".rtf");
    size_t loaded = 0;
    for (const fs::path &path : files) {
        bool ok = false;
        std::unique_ptr<TDoc> doc = LoadCorpusRtf(path, ok);
        // Not fatal, so one file that fails to load is reported by name and the remaining files
        // are still tested.
        EXPECT_TRUE(ok) << path.filename();
        if (!ok)
            continue;
        ++loaded;
        // Saved without flags, unlike the other round trips, so the information group is written
        // and read as well. The text is compared and not the bytes.
        const std::string written = Save(*doc);
        std::unique_ptr<TDoc> read = Load(written);
        EXPECT_EQ(DumpDocumentText(*read), DumpDocumentText(*doc)) << path.filename();
    }
    // Every file went through the writer, none was passed over.
    EXPECT_FALSE(files.empty());
    // Without these two checks the test would also pass on an empty folder, where the loop has
    // nothing to compare.
    EXPECT_EQ(loaded, files.size());
}

} // namespace
