// Damaged and hostile DOCX packages give the damaged-file message or a degraded reading,
// never a crash, a hang or unbounded memory; oversized ones say they are too large.
#include "DocxBodyTestSupport.h"

#include "embedded/UITextIds.h"
#include "files/FileFailures.h"
#include "files/LoaderPackage.h"

#include <algorithm>
#include <functional>

namespace {

// Builds DOCX packages in memory, writes them to disk, loads them with LoadFile and checks whether
// the load succeeded and which failure it left. The fixture adds nothing of its own: deriving from
// DocxLoadTest registers the Word readers before a test body runs and unregisters them after it,
// and detection of the format needs them. Packages come from DocxTestPackage, and the damage is
// done to its entries, its body markup or the finished ZIP bytes. The outcome arrives twice, in
// the ok flag and in lastLoad, which describes the latest load and so is read before the next one
// starts.
class DocxDamagedTest : public DocxLoadTest
{
};

// Every opening tag comes first, then the inner markup, then every closing tag, so the result is
// well formed only when close ends the elements of open in reverse order. Nest("<a><b>", "x",
// "</b></a>", 2) gives "<a><b><a><b>x</b></a></b></a>". The count must not be negative, since the
// reserve multiplies it as an unsigned size.
std::string Nest(const std::string &open, const std::string &inner, const std::string &close, int n)
{
    std::string xml;
    xml.reserve((open.size() + close.size()) * n + inner.size());
    for (int i = 0; i < n; ++i)
        xml += open;
    xml += inner;
    for (int i = 0; i < n; ++i)
        xml += close;
    return xml;
}

constexpr int kDeep = 100000;
// A text box is eight elements deep: this many make 100,000 nested elements.
constexpr int kDeepTextBoxes = kDeep / 8;

TEST_F(DocxDamagedTest, HostilePackagesLoadDegradedOrFailWithAMessage)
{
    // The lambdas below capture this package and the two tag strings by reference, so all three
    // have to outlive the loop that calls them.
    DocxTestPackage usual;
    usual.Body = WPar(WText("a"));
    const std::string cell = "<w:tbl><w:tr><w:tc>";
    const std::string textBox =
        "<w:p><w:r><mc:AlternateContent><mc:Fallback><w:pict><v:shape><v:textbox><w:txbxContent>";
    const struct
    {
        const char *name;
        // A function rather than ready entries, so that each package is built when its turn comes
        // and the huge bodies are not all held in memory together.
        std::function<ZipPackageEntries()> entries;
        bool loads;
    } cases[] = {
        {"missing main part",
         [&] {
             ZipPackageEntries entries = usual.Entries();
             // Entries() puts the main part first, and this relies on it. The content types still
             // name "/word/document.xml", so the package promises a part that it does not hold.
             entries.erase(entries.begin());
             return entries;
         },
         false},
        {"main part without content",
         [&] {
             ZipPackageEntries entries = usual.Entries();
             // Index 0 is the main part here too; its new root is well formed but has no "w:body".
             entries[0].second = DocxRoot("document", "");
             return entries;
         },
         false},
        {"nested structured blocks",
         [&] {
             // Two elements a level make 200,000 nested ones. A reader that recursed once per
             // level without a bound could run out of stack before it reported anything.
             DocxTestPackage package;
             package.Body =
                 Nest("<w:sdt><w:sdtContent>", WPar(WText("a")), "</w:sdtContent></w:sdt>", kDeep);
             return package.Entries();
         },
         false},
        {"nested tables",
         [&] {
             DocxTestPackage package;
             package.Body = Nest(cell, WPar(WText("a")), "</w:tc></w:tr></w:tbl>", kDeep);
             return package.Entries();
         },
         false},
        {"nested text boxes",
         [&] {
             DocxTestPackage package;
             package.Body = Nest(textBox, "",
                                 "</w:txbxContent></v:textbox></v:shape></w:pict></mc:Fallback>"
                                 "</mc:AlternateContent></w:r></w:p>",
                                 kDeepTextBoxes);
             return package.Entries();
         },
         false},
        {"tables and text boxes nested within the depth bound",
         [&] {
             // Each level adds three table elements and eight of the text box, so 40 levels put
             // 440 elements around the innermost paragraph. This pins the other side of the bound:
             // raising the count may turn the case into a refusal.
             DocxTestPackage package;
             package.Body = Nest(cell + textBox, WPar(WText("a")),
                                 "</w:txbxContent></v:textbox></v:shape></w:pict></mc:Fallback>"
                                 "</mc:AlternateContent></w:r></w:p></w:tc></w:tr></w:tbl>",
                                 40);
             return package.Entries();
         },
         true},
        {"huge values",
         [&] {
             // The two grid columns add up to 4294967294, past a signed 32-bit integer, and the
             // row height is the least such integer, whose negation does not fit either. The load
             // has to succeed all the same.
             DocxTestPackage package;
             package.Body =
                 "<w:tbl><w:tblGrid><w:gridCol w:w=\"2147483647\"/><w:gridCol w:w=\"2147483647\"/>"
                 "</w:tblGrid><w:tr><w:trPr><w:gridBefore w:val=\"99999999\"/><w:trHeight "
                 "w:val=\"-2147483648\"/>"
                 "</w:trPr><w:tc><w:tcPr><w:gridSpan w:val=\"2147483647\"/></w:tcPr>" +
                 WPar(WRun("<w:rPr><w:sz w:val=\"2147483647\"/></w:rPr><w:t>a</w:t>")) +
                 "</w:tc></w:tr></w:tbl><w:sectPr><w:cols w:num=\"2147483647\" w:equalWidth=\"0\"/>"
                 "</w:sectPr>";
             return package.Entries();
         },
         true},
        {"fields without ends and ends without begins",
         [&] {
             // The first field end has no begin, the PAGE field and the bookmark are never closed,
             // and the note reference points to a note of a package written without a footnotes
             // part.
             DocxTestPackage package;
             package.Body =
                 WPar(WRun("<w:fldChar w:fldCharType=\"end\"/><w:fldChar w:fldCharType=\"begin\"/>"
                           "<w:instrText>PAGE</w:instrText><w:fldChar w:fldCharType=\"separate\"/>"
                           "<w:bookmarkStart w:id=\"1\" w:name=\"b\"/>")) +
                 WPar(WRun("<w:footnoteReference w:id=\"1\"/>"));
             return package.Entries();
         },
         true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = WriteFile("");
        ASSERT_TRUE(WriteZipPackage(path, c.entries()));
        TDocOpeningOptions options;
        options.Format = dfDetect;
        bool ok = false;
        auto doc = LoadFile(path, options, &ok);
        EXPECT_EQ(ok, c.loads);
        // Checked against the actual result, so a case that should load but does not must still
        // have left a failure.
        if (!ok)
            EXPECT_TRUE(lastLoad.Failure);
    }
}

// A part that claims more than this machine's budget, the main part or a picture, fails
// the load as too large, not as damaged, before any of it is inflated; so does a part that
// would inflate to many thousand times its stored size. The package as it is loads with
// its picture.
TEST_F(DocxDamagedTest, PartsPastTheBudgetFailAsTooLarge)
{
    // The relationship target is relative to the folder of the main part, so "media/p.png" means
    // the entry "word/media/p.png". The id, the target and the entry name have to stay in step, or
    // the picture is not found.
    DocxTestPackage package;
    package.Body = WPar(WRun("<w:drawing><wp:inline><wp:extent cx=\"914400\" cy=\"914400\"/>"
                             "<a:graphic><a:graphicData><pic:pic><pic:blipFill><a:blip "
                             "r:embed=\"rPic\"/></pic:blipFill></pic:pic></a:graphicData>"
                             "</a:graphic></wp:inline></w:drawing>"));
    package.Parts = {{"word/media/p.png", DocxTestPng(4, 4)}};
    package.DocumentRels = {{"rPic", "media/p.png"}};
    const std::string path = WriteFile("");
    ASSERT_TRUE(WriteZipPackage(path, package.Entries()));
    std::ifstream in(path, std::ios::binary);
    // The extra parentheses keep this from being parsed as a function declaration.
    const std::string whole((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The format holds no larger part: on a machine whose budget is larger, the ratio refuses.
    const auto pastBudget =
        static_cast<uint32_t>(std::min<uint64_t>(PackageBudget().MaxEntryBytes + 1, UINT32_MAX));
    const struct
    {
        const char *what;
        std::string bytes;
        bool loads;
    } cases[] = {
        {"as written", whole, true},
        {"main part past the budget", WithDeclaredSize(whole, "word/document.xml", pastBudget),
         false},
        {"picture past the budget", WithDeclaredSize(whole, "word/media/p.png", pastBudget), false},
        {"main part of 100 MB from a few hundred bytes",
         WithDeclaredSize(whole, "word/document.xml", 100'000'000), false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        TDocOpeningOptions options;
        options.Format = dfDetect;
        bool ok = false;
        auto doc = LoadFile(WriteFile(c.bytes), options, &ok);
        EXPECT_EQ(ok, c.loads);
        if (c.loads) {
            // The untouched package is the control: with it loading, the refusals below come from
            // the declared sizes alone.
            EXPECT_EQ(doc->ShapeHandleCount(), 1);
            continue;
        }
        ASSERT_TRUE(lastLoad.Failure);
        EXPECT_EQ(lastLoad.Failure->textId, kTextDocumentCannotBeOpenedBecauseIt);
    }
}

// A main part past the 64 MiB every part was once held to loads whole: a comment pads it,
// and it is stored, so that it inflates no more than a document's text does.
TEST_F(DocxDamagedTest, AMainPartOfSeventyMegabytesLoads)
{
    // 70 MiB is 73400320 bytes, against 67108864 for 64 MiB.
    constexpr size_t kPadding = size_t{70} << 20;
    DocxTestPackage package;
    package.Body =
        WPar(WText("first")) + "<!-- " + std::string(kPadding, 'x') + " -->" + WPar(WText("last"));
    const std::string path = WriteFile("");
    ASSERT_TRUE(WriteZipPackage(path, package.Entries(), true));
    TDocOpeningOptions options;
    options.Format = dfDetect;
    bool ok = false;
    auto doc = LoadFile(path, options, &ok);
    ASSERT_TRUE(ok) << (lastLoad.Failure ? FailureText(*lastLoad.Failure) : "");
    // "last" stands after the padding, so finding it shows that the reader got through the whole
    // comment and took no text from it.
    EXPECT_EQ(MainText(*doc), "first¶last¶");
}

TEST_F(DocxDamagedTest, TruncatedPackagesNeverCrash)
{
    DocxTestPackage package;
    package.Body =
        WPar(WText("a")) + "<w:tbl><w:tr><w:tc>" + WPar(WText("b")) + "</w:tc></w:tr></w:tbl>";
    const std::string whole = WriteFile("");
    ASSERT_TRUE(WriteZipPackage(whole, package.Entries()));
    std::ifstream in(whole, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A ZIP archive ends with its directory and an end record of at least 22 bytes, so even the
    // mildest cut, 30 bytes, damages what a reader needs to find the entries.
    for (size_t cut : {bytes.size() / 4, bytes.size() / 2, bytes.size() - 30}) {
        SCOPED_TRACE(cut);
        const std::string path = WriteFile(bytes.substr(0, cut));
        TDocOpeningOptions options;
        options.Format = dfDocx;
        // Starts as true, so the check passes only if LoadFile itself reports the failure.
        bool ok = true;
        LoadFile(path, options, &ok);
        EXPECT_FALSE(ok);
    }
}

} // namespace
