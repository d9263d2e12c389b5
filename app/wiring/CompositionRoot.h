#pragma once
// The one place where the program fills the service slots of the layers below it. Each
// stage installs the slots whose providers exist from its start and puts back what it
// replaced when it ends:
// - ProgramDocumentServices, from the start-up routine of the document unit to its
//   clean-up: line layout and painting, the page layout with caret and scrolling, the
//   operations' and selection services, the editing option of the text-edit seams, the
//   editing answers, the note text source, the document windows' painting, the
//   document host (also the source of the unit lengths are shown in), the table
//   template (the RTF reader on the user's template) and the RTF reader of picture
//   properties, the clipboard manager, the paste operation's readers and writers, the
//   AutoCorrect manager and the picture downloads. The
//   painting context, page layout, operation services, editing answers and document host
//   each answer several roles and fill the slot of every role through their Scoped...
//   installers;
// - SessionServiceSlots, while the main window's document session runs: the hosts of the
//   document windows, the file commands and saving (the recent documents), the file
//   and template dialogs, the release of picture memory over the open documents, and
//   the session's dialog memory (pages, values and choices the dialogs were left with);
// - CommandServiceSlots, while the main window runs: the facts of the enabled-state rules,
//   the commands the document windows and the command forms run, the message-box
//   window, the word-frequency count's input handling with the Esc hot key, and the
//   colour hot keys in the colour palettes' hints;
// - ProgramMainTimers, handed to the main window for its timers: the font cache, auto-save
//   and the pending settings, with the "LoadSave" options of the options holder.
// The slots the composed program leaves empty, each with the reason its null object is the
// program's behaviour, are kept by the composition's test.
#include "app/commands/edit/FindCommands.h"
#include "app/dialogs/EbookDialogs.h"
#include "app/dialogs/KeyLayoutDialog.h"
#include "app/dialogs/PrintDialogs.h"
#include "app/dialogs/WebPageDialogs.h"
#include "app/program/ProgramDocumentHost.h"
#include "app/program/ProgramSpelling.h"
#include "app/shell/boards/ProgramFindPanel.h"
#include "app/wiring/EscHotKey.h"
#include "app/wiring/ProgramClipNameCompletion.h"
#include "app/wiring/ProgramColorHotKeys.h"
#include "app/wiring/ProgramCommandRunners.h"
#include "app/wiring/ProgramDocDragDrop.h"
#include "app/wiring/ProgramFormatDialogHost.h"
#include "app/wiring/ProgramHyperlinkDialogHost.h"
#include "app/wiring/ProgramNamePrompt.h"
#include "app/wiring/ProgramOperationServices.h"
#include "app/wiring/ProgramPageLayout.h"
#include "app/wiring/ProgramPasteLoaders.h"
#include "app/wiring/ProgramSelectionMatchSearch.h"
#include "app/wiring/ProgramSelectionServices.h"
#include "app/wiring/ProgramViewMarks.h"
#include "app/wiring/ProgramWordFrequencyServices.h"
#include "docwindow/DocumentLayoutPainting.h"
#include "editing/DocumentEditingAnswers.h"
#include "files/DialogMemory.h"
#include "files/FilePasteLoaders.h"
#include "files/PictureDownloads.h"
#include "files/TableTemplateReader.h"
#include "files/rtf/RtfPictures.h"
#include "forms/TMessageBoxForm.h"
#include "layout/DocumentPaintSession.h"
#include "layout/LinkedNoteTextSource.h"
#include "layout/TDocLineContext.h"
#include "layout/lines/LineLayoutEngine.h"
#include "proofing/autocorrect/TAutocorrectManager.h"
#include "services/StoryPreview.h"
#include "services/clipboard/TClipboardManager.h"
#include "services/dispatcher/OpenDocumentsPictureRelease.h"
#include "services/templates/TemplateStyleFiles.h"

class DocFormHost;
class DocumentFileDialogs;
class FileCommandHost;
class SavingServices;
class MainWindowHosts;
class TCommandFacts;
class TemplateFileDialog;

class ProgramDocumentServices
{
public:
    ProgramDocumentServices();
    ProgramDocumentServices(const ProgramDocumentServices &) = delete;
    ProgramDocumentServices &operator=(const ProgramDocumentServices &) = delete;

    ProgramDocumentHost &Host() { return host_; }

private:
    TDocLineContext lineContext_;
    LineLayoutEngine lineLayout_;
    SpellingPaintContext paintContext_;
    DocumentLayoutPainting painting_;
    ProgramPageLayout pageLayout_{painting_};
    ProgramOperationServices operations_;
    ProgramTextEditSeams textEditSeams_;
    ProgramSelectionServices selection_;
    DocumentEditingAnswers editing_;
    LinkedNoteTextSource notes_;
    ProgramDocumentHost host_;
    ScopedService<ProgramDocumentHost> installedProgramHost_{ProgramDocumentHostSlot(), host_};
    ScopedService<MeasureUnitSource> installedMeasureUnit_{MeasureUnitSourceSlot(), host_};
    FileTableTemplate tableTemplate_;
    ProgramViewMarks viewMarks_;
    ProgramSelectionMatchSearch selectionMatches_;
    ScopedService<SelectionMatchSearch> installedSelectionMatches_{SelectionMatchSearchSlot(),
                                                                   selectionMatches_};
    TemplateStyleFiles templateStyles_;
    ScopedService<TemplateStyleSource> installedTemplateStyles_{TemplateStyleSourceSlot(),
                                                                templateStyles_};

    ScopedLineLayout installedLineLayout_{lineLayout_};
    ScopedLinePaintContext installedPaintContext_;
    ScopedDocumentLayout installedPageLayout_;
    ScopedService<PostEditLayout> installedPostEditLayout_;
    ScopedOperationServices installedOperations_;
    ScopedService<TextEditSeams> installedTextEditSeams_;
    ScopedService<SelectionServices> installedSelection_;
    ScopedDocumentEditing installedEditing_;
    ScopedService<NoteTextSource> installedNotes_;
    ScopedDocumentHost installedHost_;
    ScopedService<DocFormPainting> installedPainting_;
    ScopedService<TableTemplateSource> installedTableTemplate_;
    RtfPicturePropsReader pictureProps_;
    ScopedService<PicturePropsReader> installedPictureProps_{PicturePropsReaderSlot(),
                                                             pictureProps_};
    // The clipboard and the readers and writers of the paste operation.
    ProgramPasteLoaders pasteLoaders_;
    ScopedService<PasteLoaders> installedPasteLoaders_{PasteLoadersSlot(), pasteLoaders_};
    platform::SystemClipboard systemClipboard_;
    TClipboardManager clipboard_{systemClipboard_};
    ScopedService<ClipboardSource> installedClipboardSource_{ClipboardSourceSlot(), clipboard_};
    ScopedService<TClipboardManager> installedClipboard_{ClipboardManagerSlot(), clipboard_};
    InstalledAutocorrectManager autocorrect_;
    // Pictures that loaded documents and pasted web pages name at web addresses.
    WebPictureDownloads pictureDownloads_;
    ScopedService<PictureDownloads> installedPictureDownloads_{PictureDownloadsSlot(),
                                                               pictureDownloads_};
};

// The start-up routine of the document unit (needs the font registry) and its clean-up.
void StartDocumentUnit();
void StopDocumentUnit();
// The program's set; between the two routines only.
ProgramDocumentServices &GetProgramDocumentServices();

class SessionServiceSlots
{
public:
    SessionServiceSlots(MainWindowHosts &hosts, DocumentFileDialogs &dialogs);

private:
    ScopedService<DocumentFileDialogs> dialogs_;
    ScopedService<TemplateFileDialog> templateDialog_;
    ScopedService<DocFormHost> formHost_;
    ScopedService<FileCommandHost> fileCommandHost_;
    ScopedService<SavingServices> saving_;
    OpenDocumentsPictureRelease pictureRelease_;
    ScopedService<PictureMemoryRelease> installedPictureRelease_{PictureMemoryReleaseSlot(),
                                                                 pictureRelease_};
    ProgramWebPageUi webPageUi_;
    ScopedService<WebPageUi> installedWebPageUi_{WebPageUiSlot(), webPageUi_};
    ProgramEbookUi ebookUi_;
    ScopedService<EbookUi> installedEbookUi_{EbookUiSlot(), ebookUi_};
    ProgramPrintUi printUi_;
    ScopedService<PrintUi> installedPrintUi_{PrintUiSlot(), printUi_};
    SessionDialogMemory dialogMemory_;
    ScopedService<DialogMemoryKeeper> installedDialogMemory_{DialogMemorySlot(), dialogMemory_};
};

class CommandServiceSlots
{
public:
    explicit CommandServiceSlots(const TCommandFacts &facts);

private:
    ProgramDocFormCommands docFormCommands_;
    ProgramFormCommandRunner formCommands_;
    MessageBoxFormPresenter messageBoxes_;
    ScopedService<const TCommandFacts> facts_;
    ScopedService<DocFormCommands> installedDocFormCommands_;
    ScopedService<FormCommandRunner> installedFormCommands_;
    ScopedService<MessageBoxPresenter> installedMessageBoxes_;
    ProgramDocDragDrop dragDrop_;
    ScopedService<DocFormDragDrop> installedDragDrop_{DocFormDragDropSlot(), dragDrop_};
    ProgramClipNameCompletion clipNames_;
    ScopedService<ClipNameCompletionHook> installedClipNames_{ClipNameCompletionSlot(), clipNames_};
    // The word-frequency count handles input with the Esc hot key watched.
    ProgramWordFrequencyServices wordFrequencies_;
    ScopedService<WordFrequencyServices> installedWordFrequencies_{WordFrequencyServicesSlot(),
                                                                   wordFrequencies_};
    EscHotKeyFilter escHotKey_;
    ProgramFindTargets findTargets_;
    ScopedService<FindTargets> installedFindTargets_{FindTargetsSlot(), findTargets_};
    ProgramFindPanelDocuments findPanelDocuments_;
    ScopedService<FindPanelDocuments> installedFindPanelDocuments_{FindPanelDocumentsSlot(),
                                                                   findPanelDocuments_};
    ProgramColorHotKeys colorHotKeys_;
    ScopedService<ColorHotKeyHints> installedColorHotKeys_{ColorHotKeyHintsSlot(), colorHotKeys_};
    ProgramNamePrompt namePrompt_;
    ScopedService<NamePrompt> installedNamePrompt_{NamePromptSlot(), namePrompt_};
    ProgramKeyboardLayoutServices keyboardLayouts_;
    ScopedService<KeyboardLayoutServices> installedKeyboardLayouts_{KeyboardLayoutServicesSlot(),
                                                                    keyboardLayouts_};
    ProgramFormatDialogHost formatDialogHost_;
    ScopedService<FormatDialogHost> installedFormatDialogHost_{FormatDialogHostSlot(),
                                                               formatDialogHost_};
    ProgramHyperlinkDialogHost hyperlinkDialogHost_;
    ScopedService<HyperlinkDialogHost> installedHyperlinkDialogHost_{HyperlinkDialogHostSlot(),
                                                                     hyperlinkDialogHost_};
    ProgramStoryPreview storyPreview_;
    ScopedService<StoryPreviewHost> installedStoryPreview_{StoryPreviewHostSlot(), storyPreview_};
};
