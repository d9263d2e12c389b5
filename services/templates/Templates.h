#pragma once
// Templates: every new document is a copy of a template document chosen per format. The
// Templates folder lies in the user data folder; "Normal.rtf" and "Plain.rtf" are built
// in and fall back to their built-in text whenever their files are missing.
#include "platform/ServiceSlot.h"
#include "platform/StringTypes.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

class TDoc;
class TSettingsStorage;
struct TDocOpeningOptions;

// The options of section "DefDocTemplates": the format of new documents and the template
// of each savable format, in the order RTF, DOC, DOCX, COD, TXT (relative to the
// Templates folder).
struct TDefDocTemplates
{
    int32_t DefDocFmt = 0;
    std::array<WideString, 5> Template = {u"Normal.rtf", u"Normal.rtf", u"Normal.rtf",
                                          u"Normal.rtf", u"Plain.rtf"};
};
// The program's record; the options holder reads and writes it through these two.
TDefDocTemplates &DefDocTemplates();
// Section "DefDocTemplates": the default format by its short name (an unknown or read-only
// format gives RTF; RTF is not written) and the template of each format (written when not
// the built-in one).
void ReadDefDocTemplates(TSettingsStorage &store);
void WriteDefDocTemplates(TSettingsStorage &store);

constexpr std::u16string_view kNormalTemplateName = u"Normal.rtf";
constexpr std::u16string_view kPlainTemplateName = u"Plain.rtf";
constexpr std::u16string_view kRevoveZeduTemplateName = u"Revove Zedu.rtf";

// The user data folder + "Templates/".
WideString GetTemplatesFolder();
// True when the folder exists afterwards.
bool CreateTemplatesFolder();
// Writes "Normal.rtf", "Plain.rtf" and "Revove Zedu.rtf" from the built-in texts, each
// only when no file of that name exists; nothing when settings may not be written.
void CreateBuiltInTemplateFiles(bool dontSaveSettings);
// "NORMAL" or "PLAIN" with its font placeholder filled; empty for another name.
AnsiString LoadBuiltInTemplateText(std::string_view resourceName);
// When the path names "Normal.rtf" or "Plain.rtf" (any case), fills doc from that
// built-in text and gives it the path; false for other names or a failed load.
bool LoadBuiltInTemplate(const WideString &path, TDocOpeningOptions &options, TDoc &doc);
bool IsBuiltInTemplatePath(const WideString &path);
bool IsInTemplatesFolder(const WideString &path);
WideString GetTemplateRelativeName(const WideString &path);
// The template of DOC, DOCX, COD or TXT for those formats; the RTF template otherwise.
WideString GetFormatTemplateName(int32_t format);

// The template's full path: an empty name means "Normal.rtf", a bare name is taken in
// the Templates folder.
WideString TemplatePath(const WideString &name);

// A template document: an open document used as it stands, or a document without a
// window owned (and freed) by this holder.
class TemplateDocument
{
public:
    TemplateDocument();
    explicit TemplateDocument(TDoc *open);
    explicit TemplateDocument(std::unique_ptr<TDoc> owned);
    TemplateDocument(TemplateDocument &&) noexcept;
    TemplateDocument &operator=(TemplateDocument &&) noexcept;
    ~TemplateDocument();

    TDoc *Get() const { return doc_; }
    bool IsOpenDocument() const { return doc_ && !owned_; }
    explicit operator bool() const { return doc_ != nullptr; }

private:
    TDoc *doc_ = nullptr;
    std::unique_ptr<TDoc> owned_;
};

// The template of that name (see TemplatePath). A missing file that is not built in is reported;
// whatever fails to load gives a document filled from the built-in text (or empty when even that
// fails).
TemplateDocument OpenTemplateDocument(const WideString &name);

// The files of the document extensions in the Templates folder and its subfolders, plus
// the built-in template paths when not among them; sorted.
std::vector<WideString> ListTemplateFiles();

// The open dialog that ChooseTemplateFile runs. The program's file dialogs install
// themselves. Optional: the null object chooses nothing, as if the user cancelled.
class TemplateFileDialog
{
public:
    virtual ~TemplateFileDialog() = default;
    // One existing file from start (a file or a folder); false when cancelled.
    virtual bool ChooseFile(const AnsiString &title, const WideString &start,
                            WideString &chosen) = 0;
};
ServiceSlot<TemplateFileDialog> &TemplateFileDialogSlot();
// The notice that templates belong in the Templates folder, naming it.
void ShowTemplatesFolderRule();
// Lets the user pick a template inside the Templates folder; on success name becomes its
// path relative to the folder.
bool ChooseTemplateFile(WideString &name);

// A template document without a window saved to its own file, reporting a failed save.
void SaveTemplate(TDoc &doc);

// Asks whether to apply a dialog's setting to the default template; on Yes applies it to
// that template document, saving and freeing it unless it is open in a window.
void ApplyToDefaultTemplate(const AnsiString &question, const std::function<void(TDoc &)> &apply);
