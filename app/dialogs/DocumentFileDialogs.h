#pragma once
// The file dialogs the file commands run: choosing documents to open, a file name to
// save under and a template. The program installs plain Qt dialogs; tests answer
// through their own instance.
#include "platform/ServiceSlot.h"
#include "platform/StringTypes.h"
#include "services/templates/Templates.h"

#include <QStringList>

#include <cstdint>
#include <vector>

struct TDocProps;
struct TSaveDialogRequest;

// What the open dialog chose.
struct TOpenDialogChoice
{
    std::vector<WideString> Files;
    bool ReadOnly = false; // the "Open as read-only" check box
};

class DocumentFileDialogs : public TemplateFileDialog
{
public:
    // False when cancelled.
    virtual bool ChooseFilesToOpen(const WideString &folder, TOpenDialogChoice &choice) = 0;
    // The request comes back with the chosen name; false when cancelled.
    virtual bool ChooseSaveName(TSaveDialogRequest &request) = 0;
    // Whether the save dialog shows the "Move file" check box. One that does not leaves
    // the user no way to see or untick it, so Save As never moves then.
    virtual bool ShowsMoveFileBox() const { return false; }
    // The project dialogs ("Quillmar Document Project (*.qdpr)"): name offered and chosen.
    // False when cancelled; dialogs without them cancel.
    virtual bool ChooseProjectName(bool save, WideString &name)
    {
        (void)save, (void)name;
        return false;
    }
    // The Save As Zip dialog ("ZIP archive (*.zip)"): name offered and chosen. False when
    // cancelled; dialogs without one cancel.
    virtual bool ChooseZipName(WideString &name)
    {
        (void)name;
        return false;
    }
    // The Document Properties dialog that saving offers and command 240 runs: edits the
    // properties in place; false when cancelled. Dialogs without it accept them unchanged.
    virtual bool EditDocumentProperties(TDocProps &props)
    {
        (void)props;
        return true;
    }
    // The picture save dialog: name offered and chosen, type the picture filter's index
    // less one, the SVG entry only when offered. False when cancelled; dialogs without
    // one cancel.
    virtual bool ChoosePictureName(bool svgOffered, WideString &name, int32_t &type)
    {
        (void)svgOffered, (void)name, (void)type;
        return false;
    }
};

// The dialogs shown by plain Qt file dialogs over the active window.
class QtDocumentFileDialogs : public DocumentFileDialogs
{
public:
    bool ChooseFilesToOpen(const WideString &folder, TOpenDialogChoice &choice) override;
    bool ChooseSaveName(TSaveDialogRequest &request) override;
    bool ShowsMoveFileBox() const override { return true; }
    bool ChooseFile(const AnsiString &title, const WideString &start, WideString &chosen) override;
    bool ChoosePictureName(bool svgOffered, WideString &name, int32_t &type) override;
    bool ChooseProjectName(bool save, WideString &name) override;
    bool ChooseZipName(WideString &name) override;
    bool EditDocumentProperties(TDocProps &props) override;
};

// The open dialog's filters: every document the program opens (the first, chosen at
// first), then each document format by its own name, then every file.
QStringList OpenDocumentFilters();

// The format whose extension the chosen file name has, writable or not (a format that
// cannot be written is then refused with a message); offered for any other extension.
int32_t SaveFormatOfName(const WideString &name, int32_t offered);

// Required. The same instance answers the template dialog of services.
ServiceSlot<DocumentFileDialogs> &DocumentFileDialogsSlot();
DocumentFileDialogs &GetDocumentFileDialogs();
