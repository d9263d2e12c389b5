// Save as Web page through its form's model: the name proposed, picture names and their
// folder, what the export changes in the document and puts back, the clipboard's page,
// the title's first filling, a missing background picture, Cancel, and the browser
// preview (the desktop a recording stand-in).
#include "tests/files/FontRegistryEnvironment.h"
#include "tests/files/LoadTestSupport.h"

#include "document/TSection.h"
#include "files/WriterRegistry.h"
#include "files/html/HtmlWriter.h"
#include "files/html/WebPageExport.h"
#include "foundation/pictures/TPNGImage.h"
#include "foundation/settings/SettingsFile.h"
#include "foundation/settings/TOptionsHolder.h"
#include "output/SaveAsWebFormView.h"
#include "output/SaveAsWebPage.h"
#include "output/WebPageUi.h"
#include "output/dialogs/TSaveAsWebForm.h"
#include "platform/Unicode.h"
#include "support/HeadlessDocumentServices.h"
#include "tests/support/HexText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>

namespace {

namespace fs = std::filesystem;

// Runs during static initialization, before the tests start. GoogleTest takes ownership of the
// environment, so nothing here deletes it.
[[maybe_unused]] ::testing::Environment *const fontRegistry =
    ::testing::AddGlobalTestEnvironment(new FontRegistryEnvironment);

// Answers the export's questions from fields the test sets and records what it was asked. Nothing
// is shown, and no browser is started.
class RecordingWebPageUi : public WebPageUi
{
public:
    std::optional<WideString> AskWebPageFileName(TDoc &, const WideString &proposed) override
    {
        proposedNames.push_back(proposed);
        // While chosen is unset the answer is empty, as when the user leaves the file dialog
        // without a name.
        return chosen;
    }
    std::optional<WideString> AskPictureFile(const WideString &) override { return picture; }
    bool RunSaveAsWebForm(TSaveAsWebForm &form) override
    {
        ++formsShown;
        // A callback stands for the whole dialog. It must call Save itself if the page is to be
        // written, and its result is what the caller sees.
        return onForm ? onForm(form) : form.Save();
    }
    void ShowError(const UserMessage &message) override { errors.push_back(message); }
    LinkOpeningServices Desktop() override
    {
        LinkOpeningServices services;
        services.confirm = [](const UserMessage &) { return true; };
        services.mightRunAsProgram = [](const WideString &) { return false; };
        // Records the address and reports success. The lambda holds a pointer to this object, so
        // the returned services must not be used after it is gone.
        services.openOnDesktop = [this](const WideString &url) {
            opened.push_back(url);
            return true;
        };
        return services;
    }

    std::optional<WideString> chosen;
    std::optional<WideString> picture;
    std::function<bool(TSaveAsWebForm &)> onForm;
    std::vector<WideString> proposedNames;
    std::vector<UserMessage> errors;
    std::vector<WideString> opened;
    int formsShown = 0;
};

// An RTF picture group around a real PNG, its bytes written as hex digits. The goal size of 1440
// by 720 twips is 1 by 0.5 inch, the same 2:1 shape as the 4 by 2 pixel bitmap.
std::string Pict()
{
    TBitmap bitmap(4, 2, TPixelFormat::Bits24);
    return "{\\pict\\pngblip\\picwgoal1440\\pichgoal720 " +
           HexText(TPNGImage(bitmap).SaveToBytes()) + "}";
}

// The reverse of the fixture's W: both go through UTF-8, so names outside ASCII survive the round
// trip.
fs::path PathOf(const WideString &path)
{
    return fs::path(platform::WideToUtf8(path));
}

std::string ReadAll(const fs::path &path)
{
    // Binary mode keeps line ends as they were written, which matters where a test looks for CR
    // LF. A file that cannot be opened reads as an empty string, so the failure shows in the
    // caller's checks.
    std::ifstream file(path, std::ios::binary);
    std::stringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

// Gives each test an empty folder of its own, default web options and the recording user
// interface. The options and the writer registry belong to the process, so the destructor has to
// undo what was changed in them.
class SaveAsWebPageTest : public LoadTest
{
protected:
    SaveAsWebPageTest()
    {
        FontRegistryEnvironment::Ensure();
        // Held in an optional so that it is built here, after the font registry is ensured, and
        // not earlier with the other members.
        services_.emplace();
        RegisterHtmlWriter();
        // The process id keeps test programs that run side by side out of each other's folder. Ids
        // are reused, so leftovers under the same name are removed first.
        folder_ = fs::temp_directory_path() / ("qm-web-page-" + std::to_string(::getpid()));
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        // Saved before the defaults go in, because SaveAsWebOptions refers to the live options and
        // not to a copy.
        savedOptions_ = SaveAsWebOptions();
        SaveAsWebOptions() = TSaveAsWebOptions();
    }
    ~SaveAsWebPageTest() override
    {
        SaveAsWebOptions() = savedOptions_;
        // Empties the registry's entry for this format, which would otherwise outlive the fixture.
        RegisterWriter(weHtml, nullptr);
        fs::remove_all(folder_);
    }

    std::unique_ptr<TDoc> Load(const std::string &rtf)
    {
        bool ok = false;
        auto doc = LoadMemory(rtf, &ok);
        EXPECT_TRUE(ok);
        // The document comes from memory and has no path yet. Report.rtf is never written to disk;
        // its name is what the proposed Report.htm is derived from.
        doc->SetPath(W(folder_ / "Report.rtf"));
        return doc;
    }
    static WideString W(const fs::path &path) { return platform::Utf8ToWide(path.string()); }

    RecordingWebPageUi ui_;
    // Declared after ui_, so the slot is released before the object in it is destroyed.
    ScopedService<WebPageUi> installedUi_{WebPageUiSlot(), ui_};
    std::optional<HeadlessDocumentServices> services_;
    fs::path folder_;
    TSaveAsWebOptions savedOptions_;
};

// Exports a document with two pictures under each naming rule. In the last case Img000001.png is
// already taken beside the page, so the pictures become Img000002.png and Img000003.png and the
// older file stays.
TEST_F(SaveAsWebPageTest, PagesAndPictureNames)
{
    const struct
    {
        const char *name;
        bool separateFolder;
        std::vector<std::string> existing; // files there before the export
        std::vector<std::string> pictures; // the src of each img, in order
        std::vector<std::string> kept;     // files that must still be there
    } cases[] = {
        {"separate folder",
         true,
         {},
         {"Report_files/Img000001.png", "Report_files/Img000002.png"},
         {}},
        {"an earlier export's pictures go, other files stay",
         true,
         {"Report_files/Img000007.png", "Report_files/notes.txt"},
         {"Report_files/Img000001.png", "Report_files/Img000002.png"},
         {"Report_files/notes.txt"}},
        {"beside the page, names that exist skipped",
         false,
         {"Img000001.png"},
         {"Img000002.png", "Img000003.png"},
         {"Img000001.png"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(folder_);
        // Made in every case, since an ofstream does not create missing folders and would silently
        // write nothing.
        fs::create_directories(folder_ / "Report_files");
        for (const std::string &file : c.existing)
            std::ofstream(folder_ / file) << "x";
        auto doc = Load("{\\rtf1 a" + Pict() + " b" + Pict() + "}");
        SaveAsWebOptions().SepFldr = c.separateFolder;
        ui_.chosen = W(folder_ / "Report.htm");
        ui_.proposedNames.clear();
        ASSERT_TRUE(SaveAsWebPage(*doc));
        ASSERT_EQ(ui_.proposedNames.size(), 1u);
        EXPECT_EQ(ui_.proposedNames[0], W(folder_ / "Report.htm"));
        const std::string html = ReadAll(folder_ / "Report.htm");
        size_t at = 0;
        for (const std::string &picture : c.pictures) {
            // The search goes on from the last match, so the pictures must appear in the listed
            // order. After a miss at is npos, and the remaining pictures fail as well.
            at = html.find("src=\"" + picture + "\"", at);
            EXPECT_NE(at, std::string::npos) << picture << "\n" << html;
            EXPECT_TRUE(fs::exists(folder_ / picture)) << picture;
        }
        for (const std::string &file : c.kept)
            EXPECT_TRUE(fs::exists(folder_ / file)) << file;
        // Says something only in the case that put Img000007.png there; in the first case the file
        // never existed.
        if (c.separateFolder)
            EXPECT_FALSE(fs::exists(folder_ / "Report_files/Img000007.png"));
    }
}

// Checks the document at two moments: while the form is open, when the export's temporary changes
// must be in force, and after the export, when the original values must be back.
TEST_F(SaveAsWebPageTest, WhatTheExportChangesComesBack)
{
    auto doc =
        Load("{\\rtf1\\fet0 {\\*\\ftnsep x}\\ftnrstpg\\sftnrestart a{\\super\\chftn{\\footnote "
             "\\pard{\\super\\chftn} n}}\\par heading\\par body\\par}");
    // Set directly on every section, so the checks do not depend on how the RTF reader fills these
    // fields.
    for (TSection *section : doc->Sections()) {
        section->Footnotes.Restart = nrEachSection;
        section->Endnotes.Restart = nrEachSection;
    }
    doc->ParagraphAt(1)->Attrs().Collapsed = 1;
    ui_.chosen = W(folder_ / "Report.htm");
    std::vector<uint8_t> restartsSeen;
    // Neither 0 nor 1, so a callback that never ran cannot pass for a paragraph that was expanded.
    int8_t collapsedSeen = -1;
    // Runs in the middle of SaveAsWebPage, which is the only point where the changed values can be
    // seen. It then saves as the form would.
    ui_.onForm = [&](TSaveAsWebForm &form) {
        for (TSection *section : form.Document().Sections())
            restartsSeen.push_back(section->Footnotes.Restart);
        collapsedSeen = form.Document().ParagraphAt(1)->Attrs().Collapsed;
        return form.Save();
    };
    ASSERT_TRUE(SaveAsWebPage(*doc));
    // One nrContinuous for each section: the size comes from the document, so a section that was
    // skipped or visited twice fails too.
    EXPECT_EQ(restartsSeen, std::vector<uint8_t>(doc->Sections().size(), nrContinuous));
    EXPECT_EQ(collapsedSeen, 0);
    for (TSection *section : doc->Sections())
        EXPECT_EQ(section->Footnotes.Restart, nrEachSection);
    EXPECT_EQ(doc->ParagraphAt(1)->Attrs().Collapsed, 1);
}

TEST_F(SaveAsWebPageTest, ClipboardPageHasNoDialogNoBackgroundAndTickedNames)
{
    auto doc = Load("{\\rtf1 a" + Pict() + "}");
    // A colour is set on purpose, so a page without bgcolor shows that the clipboard export leaves
    // it out. The last check makes sure the user's own choice is still there afterwards.
    SaveAsWebOptions().BkClr = 0x00FF00;
    fs::create_directories(PathOf(ClipboardHtmlFolder()));
    // A leftover from an earlier copy, which must be gone once the new page is written.
    std::ofstream(PathOf(ClipboardHtmlFolder()) / "old.txt") << "x";
    const std::string html = WriteClipboardHtml(*doc);
    EXPECT_EQ(ui_.formsShown, 0);
    EXPECT_TRUE(ui_.proposedNames.empty());
    EXPECT_EQ(html.find("bgcolor"), std::string::npos);
    EXPECT_EQ(html.find("<!DOCTYPE"), std::string::npos);
    const fs::path clipFolder = PathOf(ClipboardHtmlFolder());
    EXPECT_TRUE(fs::exists(clipFolder / "clip.htm"));
    EXPECT_FALSE(fs::exists(clipFolder / "old.txt"));
    // The page is pasted elsewhere, where a relative name would lead nowhere, so the picture has
    // to be given as a full file address.
    const size_t src = html.find("src=\"file://");
    ASSERT_NE(src, std::string::npos) << html;
    const size_t img = html.find("clip_files/Img", src);
    ASSERT_NE(img, std::string::npos) << html;
    // Counts the characters between "Img" and ".png". A plain Img000001.png would give exactly 6,
    // so a larger count means something precedes the number.
    const size_t digits = html.find(".png", img) - (img + std::string("clip_files/Img").size());
    EXPECT_GT(digits, 6u) << html; // the tick count comes before the six digits
    EXPECT_EQ(SaveAsWebOptions().BkClr, 0x00FF00);
}

// Follows the form's fields from first filling to Cancel. The title comes from the document's
// properties the first time, although the text has a first sentence, and from the saved web
// information after that.
TEST_F(SaveAsWebPageTest, FormFillsChecksAndCancels)
{
    auto doc =
        Load("{\\rtf1{\\info{\\title From properties}{\\author Ann}} First sentence. More.}");
    {
        // The form is saved and destroyed before the property changes, so the next form can know
        // "Typed" only through the document.
        TSaveAsWebForm form(*doc, W(folder_ / "Report.htm"));
        EXPECT_EQ(form.Title, u"From properties");
        EXPECT_EQ(form.Author, u"Ann");
        form.Title = u"Typed";
        EXPECT_TRUE(form.Save());
    }
    doc->Properties.Title = u"Changed later";
    EXPECT_EQ(TSaveAsWebForm(*doc, W(folder_ / "Report.htm")).Title, u"Typed");

    TSaveAsWebForm form(*doc, W(folder_ / "Report.htm"));
    const WideString missing = W(folder_ / "missing.png");
    ui_.picture = missing;
    // Browsing accepts the name although no such file exists. Only Save looks for the file, and it
    // then refuses and names the path in the error.
    form.BrowsePicture();
    EXPECT_TRUE(form.ClearEnabled());
    EXPECT_FALSE(form.Save());
    ASSERT_EQ(ui_.errors.size(), 1u);
    EXPECT_EQ(ui_.errors[0].textId, 206);
    EXPECT_EQ(ui_.errors[0].args, std::vector<WideString>{missing});
    form.ClearPicture();
    EXPECT_EQ(form.PictureText(), u"(None)");

    // Cancel: the options and the document's web information as they were.
    const TSaveAsWebOptions before = SaveAsWebOptions();
    const TSaveAsWeb_Info info = doc->WebInfo;
    ui_.chosen = W(folder_ / "Report.htm");
    // The setters write to the live options at once, so returning false is not enough by itself:
    // SaveAsWebPage has to put the earlier values back.
    ui_.onForm = [](TSaveAsWebForm &f) {
        f.SetSeparateFolder(false);
        f.SetBackgroundColor(0xFF);
        f.Title = u"Not kept";
        (void)f.ValidateWebPageInput();
        return false;
    };
    EXPECT_FALSE(SaveAsWebPage(*doc));
    EXPECT_EQ(SaveAsWebOptions(), before);
    EXPECT_EQ(doc->WebInfo, info);
    EXPECT_FALSE(fs::exists(folder_ / "Report.htm"));
}

// The form's values must win over the document's properties and be escaped for HTML. "Tom & Jerry"
// becomes "Tom &amp; Jerry", and the quote in the author's name becomes &quot; because a bare one
// would end the attribute. In the keywords < is escaped while > stays as it is.
TEST_F(SaveAsWebPageTest, ThePageCarriesTheTitleKeywordsAndAuthorTheFormWasGiven)
{
    auto doc = Load("{\\rtf1{\\info{\\title Property title}{\\author Ann}} Text.}");
    ui_.chosen = W(folder_ / "Report.htm");
    ui_.onForm = [](TSaveAsWebForm &form) {
        form.Title = u"Tom & Jerry";
        form.Keywords = u"a&b, <c>";
        form.Author = u"O\"Neil";
        return form.Save();
    };
    ASSERT_TRUE(SaveAsWebPage(*doc));
    const std::string page = ReadAll(folder_ / "Report.htm");
    for (const char *head :
         {"<title>Tom &amp; Jerry</title>", "<meta name=\"keywords\" content=\"a&amp;b, &lt;c>\">",
          "<meta name=\"Author\" content=\"O&quot;Neil\">"})
        EXPECT_NE(page.find(head), std::string::npos) << head << "\n" << page;
    // The replaced title must not turn up anywhere in the page, not only be absent from the title
    // element.
    EXPECT_EQ(page.find("Property title"), std::string::npos) << page;
}

TEST_F(SaveAsWebPageTest, PreviewOpensThePageOnTheDesktop)
{
    auto doc = Load("{\\rtf1 a}");
    TSaveAsWebForm form(*doc, W(folder_ / "Report.htm"));
    form.PreviewInBrowser();
    ASSERT_EQ(ui_.opened.size(), 1u);
    WideString page = ui_.opened[0];
    if (page.starts_with(u"file://"))
        page.erase(0, 7);
    EXPECT_TRUE(page.ends_with(u"Report.htm")) << platform::WideToUtf8(page);
    EXPECT_TRUE(fs::exists(platform::WideToUtf8(page)));
    // A preview must not write to the name the user would save under.
    EXPECT_NE(page, W(folder_ / "Report.htm"));
    // Placed next to the previewed page, so it disappears only if the second preview clears that
    // folder.
    const fs::path marker = fs::path(platform::WideToUtf8(page)).parent_path() / "marker.txt";
    std::ofstream(marker) << "x";
    form.PreviewInBrowser();
    ASSERT_EQ(ui_.opened.size(), 2u);
    EXPECT_FALSE(fs::exists(marker)); // the previous preview's folder went
}

// The form's choices are the program's "SaveAsWeb" settings: written with them, and what
// a settings file holds is what the next form shows.
TEST_F(SaveAsWebPageTest, TheFormsChoicesAreKeptInTheSettings)
{
    auto doc = Load("{\\rtf1 a}");
    const fs::path picture = folder_ / "back.png";
    QImage(8, 8, QImage::Format_RGB32).save(QString::fromStdString(picture.string()));
    ui_.picture = W(picture);
    {
        // The form is never saved. The choices reach the settings through the setters and
        // BrowsePicture alone.
        TSaveAsWebForm form(*doc, W(folder_ / "Report.htm"));
        form.SetSeparateFolder(false);
        form.SetBackgroundColor(0xFF);
        form.BrowsePicture();
    }
    const fs::path ini = folder_ / "settings.ini";
    TOptionsHolder &holder = GetOptionsHolder();
    ASSERT_TRUE(holder.WriteSettings(holder.Live, W(ini)));
    const std::string written = ReadAll(ini);
    // The flag is written as 0 and the colour in decimal, 0xFF as 255. The picture's path is left
    // to the check after reading back.
    EXPECT_NE(written.find("[SaveAsWeb]\r\nSepFldr=0\r\nBkClr=255\r\nBkImg="), std::string::npos)
        << written;

    // Back to defaults, so the values found below must come from the file and not from memory.
    SaveAsWebOptions() = TSaveAsWebOptions();
    ASSERT_TRUE(OpenSettingsFile({false, W(ini)}));
    // A holder of its own, so reading leaves the live options alone until the web part is copied
    // over below.
    TOptionsHolder reader;
    reader.ReadSettings();
    // ReadSettings takes no path and uses the settings file that is open, so the test's file is
    // replaced again as soon as it has been read.
    ASSERT_TRUE(OpenSettingsFile({true, std::nullopt}));
    EXPECT_FALSE(reader.SaveAsWeb.SepFldr);
    EXPECT_EQ(reader.SaveAsWeb.BkClr, 0xFF);
    EXPECT_EQ(reader.SaveAsWeb.BkImg, W(picture));
    holder.SaveAsWeb = reader.SaveAsWeb;
    TSaveAsWebForm form(*doc, W(folder_ / "Report.htm"));
    TSaveAsWebFormView view(form, nullptr);
    EXPECT_FALSE(view.SepFldrChkBx->isChecked());
    EXPECT_EQ(view.PictEdit->text().toStdString(), picture.string());
}

// The view passes its controls to the model. With QM_SCREENSHOT_OUT set, the form is
// saved there as a picture.
TEST_F(SaveAsWebPageTest, ViewShowsAndChangesTheModel)
{
    auto doc = Load("{\\rtf1{\\info{\\title Report}} a}");
    TSaveAsWebForm form(*doc, W(folder_ / "Report.htm"));
    TSaveAsWebFormView view(form, nullptr);
    EXPECT_EQ(view.windowTitle(), QStringLiteral("Save As Web Page"));
    EXPECT_EQ(view.TitleEdt->text(), QStringLiteral("Report"));
    EXPECT_EQ(view.PictEdit->text(), QStringLiteral("(None)"));
    EXPECT_FALSE(view.ClearPictBtn->isEnabled());
    EXPECT_EQ(view.BkColorCmbBx->itemText(0), QStringLiteral("(None)"));
    view.SepFldrChkBx->setChecked(false);
    // The box acts on the options directly, before any Save.
    EXPECT_FALSE(SaveAsWebOptions().SepFldr);
    const fs::path picture = folder_ / "back.png";
    QImage(8, 8, QImage::Format_RGB32).save(QString::fromStdString(picture.string()));
    ui_.picture = W(picture);
    // click() runs the connected code before it returns, so the results can be checked on the next
    // line.
    view.BrowsePictBtn->click();
    EXPECT_EQ(view.PictEdit->text().toStdString(), picture.string());
    EXPECT_TRUE(view.ClearPictBtn->isEnabled());
    view.TitleEdt->setText(QStringLiteral("Typed"));
    view.SaveBtn->click();
    EXPECT_EQ(doc->WebInfo.Title, u"Typed");
    if (const char *out = std::getenv("QM_SCREENSHOT_OUT")) {
        // Done after the checks, so taking the picture cannot affect them. Clearing first makes
        // the box show "(None)" in the image and not a path in the temporary folder.
        view.ClearPictBtn->click();
        // The form was never shown, so it is given its preferred size before it is drawn.
        view.resize(view.sizeHint());
        view.grab().save(QString::fromUtf8(out));
    }
}

} // namespace
