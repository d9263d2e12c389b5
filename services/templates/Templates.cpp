/*
 * Finds, opens, lists and saves the documents that new documents are copied from. The settings
 * record gives a template name per format, TemplatePath turns the name into a path, and
 * OpenTemplateDocument tries an open document, then the file, then a built-in text. Until
 * ReadDefDocTemplates has run, the record holds the shipped names. ApplyToDefaultTemplate goes
 * through the same chain to change a template and, when it has no window, to save it.
 */
#include "services/templates/Templates.h"

#include "document/TDoc.h"
#include "document/TDocOpeningOptions.h"
#include "embedded/ENVADDRFNT.h"
#include "embedded/UITextIds.h"
#include "files/DocumentLoader.h"
#include "files/FileFailures.h"
#include "files/LoadStateFlags.h"
#include "files/SavingDriver.h"
#include "foundation/DispatcherFlags.h"
#include "foundation/FileFacts.h"
#include "foundation/FolderPaths.h"
#include "foundation/MessageBox.h"
#include "foundation/ProgramFolders.h"
#include "foundation/settings/TSettingsStorage.h"
#include "foundation/text/UITextCatalogue.h"
#include "platform/ServiceSlotListing.h"
#include "platform/StringCompare.h"
#include "platform/Unicode.h"
#include "services/dispatcher/TDocDispatcher.h"
#include "services/files/FileMessages.h"
#include "services/files/FormatNames.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace {

// The order must match TDefDocTemplates::Template, since both are walked with the same index when
// the settings are read and written.
constexpr const char *kTemplateKeys[] = {"Template_RTF", "Template_DOC", "Template_DOCX",
                                         "Template_COD", "Template_TXT"};

constexpr std::string_view kDefaultTemplateFont = "Arial";

// Each holds one "%", the name of its default font.
constexpr std::string_view kNormalTemplateText =
    "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss %;}}"
    "{\\stylesheet{\\s0\\f0\\fs22 Normal;}}"
    "\\pard\\plain\\s0\\f0\\fs22\\par}";
constexpr std::string_view kPlainTemplateText =
    "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss %;}}"
    "\\pard\\plain\\f0\\fs20\\par}";

// The template documents' extensions: the document extensions less ".odt".
constexpr std::array<std::u16string_view, 6> kTemplateExtensions = {u".rtf", u".doc", u".docx",
                                                                    u".cod", u".wri", u".txt"};

class NoTemplateDialog : public TemplateFileDialog
{
public:
    bool ChooseFile(const AnsiString &, const WideString &, WideString &) override { return false; }
};

// Defined before the slot that is built with it, because objects in one source file are
// initialized in the order they appear.
NoTemplateDialog noTemplateDialog;
ServiceSlot<TemplateFileDialog> templateDialogSlot =
    ServiceSlot<TemplateFileDialog>::Optional("template file dialog", noTemplateDialog);

// "NORMAL", "PLAIN" or empty for the file name part of path.
std::string_view BuiltInResourceOf(const WideString &path)
{
    // Compares the file name alone, without regard to case, so "NORMAL.RTF" in another folder also
    // gives "NORMAL". IsBuiltInTemplatePath is stricter and wants the whole path in the Templates
    // folder.
    const WideString name = ExtractFileName(path);
    if (platform::EqualIgnoreCase(name, kNormalTemplateName))
        return "NORMAL";
    if (platform::EqualIgnoreCase(name, kPlainTemplateName))
        return "PLAIN";
    return {};
}

// A document without a window that loads as templates do: its last paragraph completed,
// and no question about a file in use.
std::unique_ptr<TDoc> NewTemplateDocument()
{
    std::unique_ptr<TDoc> doc = NewDocumentWithoutWindow();
    doc->SetStateFlag(sfCompleteLastPar, true);
    doc->SetStateFlag(sfAskNoQuestions, true);
    return doc;
}

std::unique_ptr<TDoc> LoadTemplateFile(const WideString &path)
{
    std::unique_ptr<TDoc> doc = NewTemplateDocument();
    TDocOpeningOptions options;
    options.Source = 0;
    options.Format = dfDetect;
    options.FileName = path;
    // The failure is reported here and the half-loaded document dropped, so a caller that gets
    // null need not show a message of its own.
    if (const FileResult loaded = LoadDocument(*doc, options, LoadQuestionBoxes()); !loaded) {
        ReportFileFailure(loaded);
        doc.reset();
    }
    return doc;
}

} // namespace

TDefDocTemplates &DefDocTemplates()
{
    // Created on the first call, so it is ready no matter how early another source file asks for
    // it.
    static TDefDocTemplates templates;
    return templates;
}

void ReadDefDocTemplates(TSettingsStorage &store)
{
    TDefDocTemplates &templates = DefDocTemplates();
    // A fresh record supplies the default for each key, so the shipped names are stated in one
    // place, the struct itself.
    const TDefDocTemplates shipped;
    store.SelectSection("DefDocTemplates");
    const int32_t format = DocFormatFromName(store.ReadStr("DefDocFmt"));
    // Formats the program only reads (ODT, Write) cannot be the format of new documents.
    templates.DefDocFmt = FilterIndexFromSavableFormat(format) != 0 ? format : dfRtf;
    for (size_t i = 0; i < templates.Template.size(); ++i)
        templates.Template[i] = store.ReadWideStrDef(kTemplateKeys[i], shipped.Template[i]);
}

void WriteDefDocTemplates(TSettingsStorage &store)
{
    const TDefDocTemplates &templates = DefDocTemplates();
    const TDefDocTemplates shipped;
    store.SelectSection("DefDocTemplates");
    if (templates.DefDocFmt != dfRtf)
        store.WriteString("DefDocFmt", AnsiString(DocFormatShortName(templates.DefDocFmt)));
    for (size_t i = 0; i < templates.Template.size(); ++i)
        store.WriteWideStrDef(kTemplateKeys[i], templates.Template[i], shipped.Template[i]);
}

WideString GetTemplatesFolder()
{
    return GetUserDataPath(u"Templates/");
}

bool CreateTemplatesFolder()
{
    return ForceFolders(GetTemplatesFolder());
}

void CreateBuiltInTemplateFiles(bool dontSaveSettings)
{
    if (dontSaveSettings || !CreateTemplatesFolder())
        return;
    // The third file starts with the text of "Normal.rtf" but is not a built-in template:
    // BuiltInResourceOf does not know its name, so once deleted it has no text of its own to fall
    // back to.
    const std::array<std::pair<std::u16string_view, std::string_view>, 3> files = {{
        {kNormalTemplateName, "NORMAL"},
        {kPlainTemplateName, "PLAIN"},
        {kRevoveZeduTemplateName, "NORMAL"},
    }};
    const WideString folder = GetTemplatesFolder();
    for (const auto &[name, resource] : files) {
        const WideString path = folder + WideString(name);
        // A file that cannot be written is not worth a message at start-up: the two
        // built-in templates fall back to their texts whenever their files are missing.
        if (!FileExists(path))
            static_cast<void>(SaveTextToFile(path, LoadBuiltInTemplateText(resource)));
    }
}

AnsiString LoadBuiltInTemplateText(std::string_view resourceName)
{
    AnsiString text;
    if (resourceName == "NORMAL")
        text = kNormalTemplateText;
    else if (resourceName == "PLAIN")
        text = kPlainTemplateText;
    else if (resourceName == "ENVADDRFNT")
        text = embedded::ENVADDRFNT();
    // Replaces the first "%" only, so a text may hold no more than one placeholder. An unknown
    // resource name leaves the text empty and passes through unchanged.
    const size_t mark = text.find('%');
    if (mark != AnsiString::npos)
        text.replace(mark, 1, kDefaultTemplateFont);
    return text;
}

bool LoadBuiltInTemplate(const WideString &path, TDocOpeningOptions &options, TDoc &doc)
{
    const std::string_view resource = BuiltInResourceOf(path);
    if (resource.empty())
        return false;
    const AnsiString text = LoadBuiltInTemplateText(resource);
    options.Init(reinterpret_cast<const uint8_t *>(text.data()), static_cast<int32_t>(text.size()));
    const bool loaded = static_cast<bool>(LoadDocument(doc, options));
    options.Buffer = nullptr; // the text goes out of scope here
    options.BufferLength = 0;
    // The path is given only after a successful load, and it is the template's own path even when
    // no such file exists yet, so the document can later be saved there.
    if (loaded)
        doc.SetPath(path);
    return loaded;
}

bool IsBuiltInTemplatePath(const WideString &path)
{
    const WideString folder = GetTemplatesFolder();
    return platform::EqualIgnoreCase(path, folder + WideString(kNormalTemplateName)) ||
           platform::EqualIgnoreCase(path, folder + WideString(kPlainTemplateName));
}

bool IsInTemplatesFolder(const WideString &path)
{
    const WideString folder = GetTemplatesFolder();
    // The folder ends in a slash, so a neighbour such as "Templates2/A.rtf" does not match.
    return platform::StartsWithIgnoreCase(path, folder);
}

WideString GetTemplateRelativeName(const WideString &path)
{
    // "Letters/A.rtf" is what remains of that file's full path in the Templates folder; a path
    // outside the folder comes back whole.
    return IsInTemplatesFolder(path) ? path.substr(GetTemplatesFolder().size()) : path;
}

WideString GetFormatTemplateName(int32_t format)
{
    // Filter indexes count from 1 and the array from 0. A format that cannot be saved has index 0,
    // which becomes -1 and is raised to 0, the RTF template.
    const int32_t index = format == dfRtf ? 0 : FilterIndexFromSavableFormat(format) - 1;
    return DefDocTemplates().Template[std::max(index, 0)];
}

WideString TemplatePath(const WideString &name)
{
    const WideString path = name.empty() ? WideString(kNormalTemplateName) : name;
    return ExtractFilePath(path).empty() ? GetTemplatesFolder() + path : path;
}

TemplateDocument::TemplateDocument() = default;

// Borrows the document: owned_ stays empty, which is how IsOpenDocument tells it from a windowless
// one, and nothing is freed at the end.
TemplateDocument::TemplateDocument(TDoc *open) : doc_(open) {}

// doc_ must be declared before owned_ in the class: members are initialized in that order, and
// after the move owned would give a null pointer.
TemplateDocument::TemplateDocument(std::unique_ptr<TDoc> owned)
    : doc_(owned.get()), owned_(std::move(owned))
{
}

// These are defined here because the header knows TDoc only by name, and freeing one needs the
// full type. A holder that has been moved from still carries the old doc_ pointer, so it must not
// be used again.
TemplateDocument::TemplateDocument(TemplateDocument &&) noexcept = default;
TemplateDocument &TemplateDocument::operator=(TemplateDocument &&) noexcept = default;
TemplateDocument::~TemplateDocument() = default;

TemplateDocument OpenTemplateDocument(const WideString &name)
{
    // Holds the loading flag for the rest of the function, whichever return is taken.
    DispatcherFlagScope loading(ddfLoadingTemplate);
    WideString path = TemplatePath(name);
    // An open document comes first, so its unsaved edits count and the file is not loaded a second
    // time.
    if (TDoc *open = FindOpenDocument(path, false))
        return TemplateDocument(open);
    const bool builtIn = IsBuiltInTemplatePath(path);
    // A file that exists but fails to load has already been reported by LoadTemplateFile and falls
    // through to the built-in text. A missing built-in file does so silently; any other missing
    // file gets a message first.
    if (FileExists(path)) {
        if (std::unique_ptr<TDoc> doc = LoadTemplateFile(path))
            return TemplateDocument(std::move(doc));
    } else if (!builtIn) {
        ShowErrorMessageFmtW(GetUIText(kTextCannotOpenFile), path);
    }
    std::unique_ptr<TDoc> doc = NewTemplateDocument();
    // A template without a text of its own becomes "Normal.rtf", path included: a missing
    // "Letter.rtf" yields a document with the path of "Normal.rtf", while "Plain.rtf" keeps its
    // own name and text.
    if (!builtIn)
        path = GetTemplatesFolder() + WideString(kNormalTemplateName);
    TDocOpeningOptions options;
    LoadBuiltInTemplate(path, options, *doc);
    return TemplateDocument(std::move(doc));
}

std::vector<WideString> ListTemplateFiles()
{
    namespace fs = std::filesystem;
    std::vector<WideString> files;
    const WideString folder = GetTemplatesFolder();
    std::error_code error;
    // The error code keeps the walk from throwing: a missing folder gives no entries, and an error
    // while advancing ends the walk with the files found so far.
    for (fs::recursive_directory_iterator it(LocalPath(folder), error), end; !error && it != end;
         it.increment(error)) {
        const WideString path = platform::Utf8ToWide(it->path().string());
        const WideString extension = LowerFileExtension(path);
        if (it->is_regular_file(error) &&
            std::find(kTemplateExtensions.begin(), kTemplateExtensions.end(), extension) !=
                kTemplateExtensions.end())
            files.push_back(path);
    }
    // These two can be opened without a file, so they are offered even when the folder is empty.
    // The comparison ignores case, so a "normal.rtf" on disk is not joined by a second entry.
    for (std::u16string_view name : {kNormalTemplateName, kPlainTemplateName}) {
        const WideString path = folder + WideString(name);
        if (std::none_of(files.begin(), files.end(), [&](const WideString &file) {
                return platform::EqualIgnoreCase(file, path);
            }))
            files.push_back(path);
    }
    std::sort(files.begin(), files.end(), [](const WideString &a, const WideString &b) {
        return platform::CompareIgnoreCase(a, b) < 0;
    });
    return files;
}

ServiceSlot<TemplateFileDialog> &TemplateFileDialogSlot()
{
    return templateDialogSlot;
}
QM_LIST_SLOT(TemplateFileDialogSlot)

void ShowTemplatesFolderRule()
{
    ShowInfoMessageFmtW("Document templates should be stored under this folder (or any of "
                        "its subfolders):\r\r%s",
                        GetTemplatesFolder());
}

bool ChooseTemplateFile(WideString &name)
{
    if (!CreateTemplatesFolder()) {
        ShowFileErrorMessage(GetTemplatesFolder(), feWriteFile);
        return false;
    }
    const WideString folder = GetTemplatesFolder();
    // A name whose file is gone is cleared at once, so the caller gets it back empty even if the
    // user then cancels.
    if (name.empty() || !FileExists(folder + name))
        name.clear();
    const WideString start = name.empty() ? folder : folder + name;
    // A file chosen outside the folder brings up the rule and the dialog again; only a file inside
    // or a cancel ends the loop.
    for (;;) {
        WideString chosen;
        if (!templateDialogSlot.Get().ChooseFile("Choose Document Template", start, chosen))
            return false;
        if (IsInTemplatesFolder(chosen)) {
            name = GetTemplateRelativeName(chosen);
            return true;
        }
        ShowTemplatesFolderRule();
    }
}

void SaveTemplate(TDoc &doc)
{
    // Keeps the document's present format and takes its main text as the range to save.
    TDocSavingOptions options;
    options.Format = doc.Format();
    options.Range = MainTextRange(doc);
    options.RetryWriting = RetryQuestionBox();
    CreateTemplatesFolder(); // a built-in template may have no file yet
    ReportFileFailure(SaveDocument(doc, options));
}

void ApplyToDefaultTemplate(const AnsiString &question, const std::function<void(TDoc &)> &apply)
{
    // The template of the default format for new documents, whatever the format of the document
    // the user is working in.
    const WideString name = GetFormatTemplateName(DefDocTemplates().DefDocFmt);
    const AnsiString text = question +
                            "\r\rThis change will affect all new documents created from the \"" +
                            platform::WideToUtf8(ExtractFileName(name)) + "\" template.";
    if (!AskYesNo(text))
        return;
    TemplateDocument templateDoc = OpenTemplateDocument(name);
    if (!templateDoc)
        return;
    // Runs only after the user said Yes, and before the save, which would otherwise write the
    // template without the change.
    apply(*templateDoc.Get());
    // An open template keeps the change as an unsaved edit of its window.
    if (!templateDoc.IsOpenDocument())
        SaveTemplate(*templateDoc.Get());
}
