// Save as eBook through its form's model and a recording stand-in for the windows: the
// fields filled and kept per document, the checks, the margins, the cover choice, Cancel,
// the preview without a reader; and the outside converter, absent or a stand-in script.
#include "tests/files/FontRegistryEnvironment.h"
#include "tests/files/LoadTestSupport.h"
#include "tests/output/EpubPackageCheck.h"

#include "foundation/pictures/TPNGImage.h"
#include "foundation/settings/TOptionsHolder.h"
#include "output/EbookExport.h"
#include "output/EbookUi.h"
#include "output/SaveAsEbook.h"
#include "output/dialogs/TEbookForm.h"
#include "platform/Unicode.h"
#include "support/HeadlessDocumentServices.h"
#include "tests/support/HexText.h"

#include <QImage>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <thread>

namespace {

namespace fs = std::filesystem;

// Registers the font environment as a side effect of initialising the variable; GoogleTest keeps
// and frees the object.
[[maybe_unused]] ::testing::Environment *const fontRegistry =
    ::testing::AddGlobalTestEnvironment(new FontRegistryEnvironment);

WideString W(const std::string &text)
{
    return platform::Utf8ToWide(text);
}

// Builds an RTF picture group around a real PNG written as hexadecimal. The goal sizes are in
// twips at 15 per pixel, which is 96 pixels to the inch, so 300 by 400 pixels becomes 4500 by
// 6000.
std::string Png(int32_t width, int32_t height)
{
    QImage image(width, height, QImage::Format_RGB32);
    // A new QImage has uninitialised pixels, so it is filled before being encoded.
    image.fill(QColor(200, 30, 30));
    return "{\\pict\\pngblip\\picwgoal" + std::to_string(width * 15) + "\\pichgoal" +
           std::to_string(height * 15) + " " +
           HexText(TPNGImage(TBitmap::FromImage(image)).SaveToBytes()) + "}";
}

// Answers each question the export asks from fields a test sets beforehand, and records what it
// was asked. Left alone, it gives no file name and no picture, accepts the form and reports that
// the desktop opened the file.
class RecordingEbookUi : public EbookUi
{
public:
    std::optional<WideString> AskEbookFileName(TDoc &, const WideString &proposed) override
    {
        proposedNames.push_back(proposed);
        return chosen;
    }
    std::optional<WideString> AskPictureFile() override { return picture; }
    bool RunEbookForm(TEbookForm &form) override
    {
        ++formsShown;
        // An empty std::function throws when called, so an unset hook counts as accepting the
        // form.
        return onForm ? onForm(form) : true;
    }
    void ShowMessage(const UserMessage &message) override { messages.push_back(message.textId); }
    bool OpenOnDesktop(const WideString &file) override
    {
        opened.push_back(file);
        return desktopOpens;
    }

    std::optional<WideString> chosen;
    std::optional<WideString> picture;
    // Receives the live form, so a test can read and change it as a user would; returning false
    // stands for Cancel.
    std::function<bool(TEbookForm &)> onForm;
    std::vector<WideString> proposedNames;
    std::vector<int32_t> messages;
    std::vector<WideString> opened;
    bool desktopOpens = true;
    int formsShown = 0;
};

class EbookExportTest : public LoadTest
{
protected:
    EbookExportTest()
    {
        FontRegistryEnvironment::Ensure();
        services_.emplace();
        // The blank in the folder name is deliberate test data: every path built from it contains
        // one, which matters where a path has to stay a single argument.
        folder_ = fs::temp_directory_path() / ("qm-ebook " + std::to_string(::getpid()));
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        // The options are global to the process, so they are copied before a test changes them and
        // put back by the destructor.
        saved_ = GetOptionsHolder().LoadSave;
        savedGeneral_ = GetOptionsHolder().General;
        savedMeta_ = GetOptionsHolder().EbookMeta.Entries();
    }
    ~EbookExportTest() override
    {
        GetOptionsHolder().LoadSave = saved_;
        GetOptionsHolder().General = savedGeneral_;
        // Only the entries were saved, not the list. Starting from a new list of the same kind
        // drops what the test added before the old entries are set again.
        GetOptionsHolder().EbookMeta = TPerDocumentList(TPerDocumentListKind::EbookMeta);
        for (const TPerDocumentEntry &entry : savedMeta_)
            GetOptionsHolder().EbookMeta.Set(entry);
        fs::remove_all(folder_);
    }

    // Wraps body in an RTF group and loads it from memory. A name only gives the document a path;
    // no such file is written, but the path is enough to propose an eBook name and to find the
    // document's kept fields.
    std::unique_ptr<TDoc> Load(const std::string &body, const std::string &name = {})
    {
        bool ok = false;
        auto doc = LoadMemory("{\\rtf1\\ansi " + body + "}", &ok);
        EXPECT_TRUE(ok);
        if (!name.empty())
            doc->SetPath(W((folder_ / name).string()));
        return doc;
    }

    std::optional<HeadlessDocumentServices> services_;
    RecordingEbookUi ui_;
    // Must stay below ui_, so that it is destroyed before the object it refers to.
    ScopedService<EbookUi> installedUi_{EbookUiSlot(), ui_};
    fs::path folder_;
    TLoadSaveOptions saved_;
    TGeneralOptions savedGeneral_;
    std::vector<TPerDocumentEntry> savedMeta_;
};

TEST_F(EbookExportTest, MetaRecordsRoundTripWithTheirTags)
{
    TEbookInfo info;
    info.Title = u"T\u00eftle";
    info.Publisher = u"Pub";
    info.CustomData = u"<meta name=\"x\"/>";
    const AnsiString record = EncodeEbookMeta(info);
    // A field starts with a three-letter tag and a four-byte length, lowest byte first. The title
    // has five characters of two bytes each, hence 0x0A. The explicit 7 is needed because the
    // literal contains zero bytes, which would otherwise end the string early.
    EXPECT_EQ(record.substr(0, 7), std::string("TTL\x0A\0\0\0", 7));
    EXPECT_NE(record.find("PBL"), std::string::npos);
    EXPECT_EQ(record.find("AUT"), std::string::npos); // empty fields are not stored
    const TEbookInfo back = DecodeEbookMeta(record);
    EXPECT_EQ(back.Title, info.Title);
    EXPECT_EQ(back.Publisher, info.Publisher);
    EXPECT_EQ(back.CustomData, info.CustomData);
    // A record cut short keeps what came before the damage.
    const TEbookInfo cut = DecodeEbookMeta(record.substr(0, record.size() - 3));
    EXPECT_EQ(cut.Title, info.Title);
    EXPECT_TRUE(cut.CustomData.empty());
}

TEST_F(EbookExportTest, FieldsComeFromPropertiesThenFromWhatWasKept)
{
    auto doc = Load("{\\info{\\title Book Title}{\\author Ann Author}{\\subject Subj}} Text.\\par",
                    "one.rtf");
    auto fresh = Load("Text.\\par", "two.rtf");
    TEbookForm first(*doc, W((folder_ / "one.epub").string()));
    EXPECT_EQ(first.Info.Title, u"Book Title");
    EXPECT_EQ(first.Info.Author, u"Ann Author");
    EXPECT_EQ(first.Info.Subject, u"Subj");
    // The source gives no date, so the form fills one in, as long as a full date such as
    // 2012-07-15.
    EXPECT_EQ(first.Info.Date.size(), 10u);
    first.Info.Publisher = u"House";
    first.Info.Rights = u"All rights";
    first.Info.Price = u"9";
    // Keeps the fields without saving an eBook, which is all the next two forms need.
    first.RememberFields();
    // A document without a title takes the chosen file name; publisher and rights come
    // from the last eBook saved, nothing else.
    TEbookForm second(*fresh, W((folder_ / "Chosen Name.epub").string()));
    EXPECT_EQ(second.Info.Title, u"Chosen Name");
    EXPECT_EQ(second.Info.Publisher, u"House");
    EXPECT_EQ(second.Info.Rights, u"All rights");
    // Price belongs to the one book, so it must not spread to another document as publisher and
    // rights do.
    EXPECT_TRUE(second.Info.Price.empty());
    // The first document's own fields come back as kept.
    TEbookForm again(*doc, W((folder_ / "one.epub").string()));
    EXPECT_EQ(again.Info.Price, u"9");
}

TEST_F(EbookExportTest, ChecksAndMargins)
{
    auto doc = Load("Text.\\par", "c.rtf");
    TEbookForm form(*doc, W((folder_ / "c.epub").string()));
    struct Case
    {
        const char16_t *title;
        const char16_t *date;
        const char16_t *custom;
        int32_t field; // -2: passes
        int32_t text;
    };
    // Each failing row breaks one rule and leaves the other fields valid, so the reported field is
    // unambiguous. A year alone, a year with a two-digit month and an empty date pass; "2012-7"
    // fails for its one-digit month.
    const Case cases[] = {
        {u"", u"2012", u"", efTitle, 201},
        {u"T", u"2012-7", u"", efDate, 2475},
        {u"T", u"2012-07", u"", -2, 0},
        {u"T", u"", u"", -2, 0},
        {u"T", u"2012", u"<x:y xmlns:x=\"urn:x\"/>", efCustomData, 2477},
    };
    for (const Case &c : cases) {
        // All three fields are set each time, so nothing from the row before carries over.
        form.Info.Title = c.title;
        form.Info.Date = c.date;
        form.Info.CustomData = c.custom;
        const auto failure = form.Validate();
        if (c.field == -2) {
            EXPECT_FALSE(failure.has_value()) << platform::WideToUtf8(c.date);
        } else {
            ASSERT_TRUE(failure.has_value());
            EXPECT_EQ(failure->Field, c.field);
            EXPECT_EQ(failure->Message.textId, c.text);
        }
    }
    TEbookMargins margins = LoadEbookMargins();
    margins.Texts[0] = u"1,5";
    margins.Texts[1] = u"0";
    margins.Texts[2] = u"2.25";
    margins.Texts[3] = u"x";
    // The result is the index of the first bad text, or -1 when all are good. Getting 3 therefore
    // also proves that "1,5", "0" and "2.25" were accepted, so a comma works as the decimal sign
    // and zero is allowed.
    EXPECT_EQ(FirstInvalidMargin(margins), 3);
    margins.Texts[3] = u"-1";
    EXPECT_EQ(FirstInvalidMargin(margins), 3);
    margins.Texts[3] = u"0.5";
    EXPECT_EQ(FirstInvalidMargin(margins), -1);
    margins.Unit = 1;
    StoreEbookMargins(margins);
    // The margin typed as "1,5" is stored with a point, so the kept value does not depend on how
    // it was typed.
    EXPECT_EQ(GetOptionsHolder().LoadSave.EbookMargT, "1.5");
    EXPECT_EQ(GetOptionsHolder().LoadSave.EbookMargUnit, 1);
}

TEST_F(EbookExportTest, SaveWritesThePackageKeepsTheFieldsAndCancelTakesOptionsBack)
{
    auto doc = Load(Png(300, 400) + "\\par Text.\\par", "s.rtf");
    const fs::path target = folder_ / "s.epub";
    ui_.chosen = W(target.string());
    // Taken before the command runs, to compare after the form has changed an option and been
    // cancelled.
    const int32_t flags = GetOptionsHolder().LoadSave.Flags;
    ui_.onForm = [](TEbookForm &form) {
        form.SetEncloseNoteRefs(!form.EncloseNoteRefs());
        return false;
    };
    EXPECT_FALSE(SaveAsEbookCommand(*doc));
    EXPECT_EQ(GetOptionsHolder().LoadSave.Flags, flags);
    EXPECT_FALSE(fs::exists(target));
    // The proposed name is the document's own path with its extension replaced, in the same
    // folder.
    EXPECT_EQ(platform::WideToUtf8(ui_.proposedNames.front()), (folder_ / "s.epub").string());

    // The cover list offers "(None)", the picture (current) and "Load from file...".
    ui_.onForm = [](TEbookForm &form) {
        EXPECT_EQ(form.Covers.size(), 3u);
        EXPECT_EQ(form.SelectedCover, 1);
        form.Info.Publisher = u"Kept";
        // Moves away from the picture that was preselected, so the package written below must have
        // no cover image.
        form.SelectedCover = 0; // "(None)"
        return true;
    };
    EXPECT_TRUE(SaveAsEbookCommand(*doc));
    const EpubPackage package = ReadEpubPackage(target.string());
    EXPECT_TRUE(CheckEpubStructure(package).empty());
    EXPECT_FALSE(package.Has("Ops/images/cover.jpg"));
    EXPECT_EQ(GetOptionsHolder().LoadSave.Ebook_LastSavedDoc, W((folder_ / "s.rtf").string()));
    // A newly built form finds the publisher, so the save itself kept the fields; the hook never
    // called RememberFields.
    EXPECT_EQ(TEbookForm(*doc, ui_.chosen.value()).Info.Publisher, u"Kept");
}

TEST_F(EbookExportTest, ACoverLoadedFromAFileGetsACoverPage)
{
    // There is no picture in the text, so the cover can come only from the file added below.
    auto doc = Load("Text.\\par", "f.rtf");
    const fs::path picture = folder_ / "cover picture.png";
    QImage image(60, 90, QImage::Format_RGB32);
    image.fill(Qt::blue);
    ASSERT_TRUE(image.save(QString::fromStdString(picture.string())));
    TEbookForm form(*doc, W((folder_ / "f.epub").string()));
    ASSERT_TRUE(form.AddCoverFile(W(picture.string())));
    // Adding a file also selects it, so the selected index already points at the new entry.
    EXPECT_EQ(form.Covers[static_cast<size_t>(form.SelectedCover)].EntryKind,
              TAvailableCover::PictureFile);
    ASSERT_TRUE(form.AddCoverFile(W(picture.string()))); // reused, not added twice
    // The list began with "(None)" and "Load from file..."; the first call made it three and the
    // second left it there.
    EXPECT_EQ(form.Covers.size(), 3u);
    const fs::path target = folder_ / "f.epub";
    ASSERT_TRUE(
        ExportDocumentAsEpub(*doc, W(target.string()), form.Info, nullptr, form.CoverChoice())
            .ok());
    const EpubPackage package = ReadEpubPackage(target.string());
    EXPECT_TRUE(CheckEpubStructure(package).empty());
    // The file supplied was a PNG, but the package holds a JPEG, whose data begins with the bytes
    // FF D8.
    EXPECT_TRUE(package["Ops/images/cover.jpg"].starts_with("\xFF\xD8"));
    const std::string &opf = package["Ops/content.opf"];
    // The cover page is listed in the spine but marked as not linear, which keeps it out of the
    // normal reading order.
    EXPECT_NE(opf.find("<itemref idref=\"idcover\" linear=\"no\"/>"), std::string::npos);
    EXPECT_NE(opf.find("<reference type=\"cover\" title=\"Cover\" href=\"cover.html\"/>"),
              std::string::npos);
    // A picture file that went away is refused before anything is written.
    fs::remove(picture);
    // The form still has the file selected, so validation has to look at the disk again and not
    // rely on the earlier success.
    const auto failure = form.Validate();
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(failure->Message.textId, 206);
}

TEST_F(EbookExportTest, PreviewWithoutAReaderSaysSo)
{
    auto doc = Load("Text.\\par", "p.rtf");
    TEbookForm form(*doc, W((folder_ / "p.epub").string()));
    ui_.desktopOpens = false;
    // The result is true although no reader opened the file: the preview was made, and the missing
    // reader is reported by message 2476 instead.
    EXPECT_TRUE(PreviewEbook(form));
    ASSERT_EQ(ui_.opened.size(), 1u);
    EXPECT_TRUE(platform::WideToUtf8(ui_.opened.front()).ends_with(".epub"));
    EXPECT_EQ(ui_.messages, (std::vector<int32_t>{2476}));
    // The fixture clears only folder_, so the preview file is deleted here.
    fs::remove(platform::WideToUtf8(ui_.opened.front()));
}

TEST_F(EbookExportTest, TheConverterIsStartedOnlyWhenPresentAndNotWaitedFor)
{
    // An empty command line passes just the path. The last row shows the order of work: the line
    // is split into words before %1 is replaced, so the blank in "My Book" does not divide the
    // path even without quotes, and the semicolon stays attached to it.
    const struct
    {
        const char *cmdline;
        std::vector<std::string> words;
    } splits[] = {
        {"", {"/b/My Book.epub"}},
        {"\"%1\"", {"/b/My Book.epub"}},
        {"-c1 \"%1\" -o out.mobi", {"-c1", "/b/My Book.epub", "-o", "out.mobi"}},
        // No shell: the words are the converter's arguments, the path one of them.
        {"%1; rm -rf x", {"/b/My Book.epub;", "rm", "-rf", "x"}},
    };
    for (const auto &split : splits) {
        std::vector<std::string> words;
        for (const WideString &word : KindleGenArguments(split.cmdline, u"/b/My Book.epub"))
            words.push_back(platform::WideToUtf8(word));
        EXPECT_EQ(words, split.words) << split.cmdline;
    }
    const fs::path program = folder_ / "program";
    const fs::path data = folder_ / "data";
    fs::create_directories(program);
    fs::create_directories(data);
    const std::string epub = (folder_ / "my book.epub").string();
    // None in either place: nothing runs, nothing is asked.
    EXPECT_FALSE(RunKindleGenFrom(W(program.string()), W(data.string()), "", W(epub)));
    EXPECT_TRUE(ui_.messages.empty());
    // A stand-in in the user data folder gets the path, blanks included, as one argument;
    // it sleeps before answering and the call comes back before it does.
    const fs::path out = folder_ / "args.txt";
    const fs::path script = data / "kindlegen";
    // The script writes the argument count and the first argument to a temporary name and then
    // renames it, so args.txt appears complete or not at all and the polling below cannot read
    // half of it.
    std::ofstream(script) << "#!/bin/sh\nsleep 1\nprintf '%s\\n' \"$#\" \"$1\" > '" << out.string()
                          << ".tmp'\nmv '" << out.string() << ".tmp' '" << out.string() << "'\n";
    // The new file must be made executable before it can be started as a program.
    fs::permissions(script, fs::perms::owner_all);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(RunKindleGenFrom(W(program.string()), W(data.string()), "", W(epub)));
    // The script sleeps for a full second, so returning within 900 milliseconds shows that the
    // call did not wait for it.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(900));
    EXPECT_FALSE(fs::exists(out));
    // Polls up to 100 times at 50 milliseconds, about five seconds in all. If the file never
    // appears, both strings stay empty and the checks below fail instead of hanging.
    for (int i = 0; i < 100 && !fs::exists(out); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    std::ifstream answer(out);
    std::string count;
    std::string argument;
    std::getline(answer, count);
    std::getline(answer, argument);
    // One argument although both the folder and the file name contain blanks, so the path was
    // passed on unsplit.
    EXPECT_EQ(count, "1");
    EXPECT_EQ(argument, epub);
}

} // namespace
