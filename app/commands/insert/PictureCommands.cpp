/*
 * Selects, deletes, saves and recolors the selected pictures, and adds the selection to the clip
 * library. Most commands begin with SelectedPictures, which gives each picture's place in the text
 * and its shape. Saving and clip adding share one memory of the last type and folders, which is
 * updated as the user's choices are accepted. Deleting selects the pictures and leaves the rest to
 * the ordinary delete command.
 */
#include "app/commands/insert/PictureCommands.h"

#include "app/commands/edit/DeleteCommands.h"
#include "app/core/TCommandManager.h"
#include "app/dialogs/DocumentFileDialogs.h"
#include "document/DocStateFlags.h"
#include "document/OperationDispatcher.h"
#include "document/TDoc.h"
#include "document/TPar.h"
#include "document/selection/DocSelection.h"
#include "document/selection/SelectionAdding.h"
#include "document/selection/TCompoundFragment.h"
#include "document/shapes/SelectedPictures.h"
#include "document/shapes/TShape.h"
#include "document/view/CaretHost.h"
#include "editing/FormatPictures.h"
#include "files/DialogMemory.h"
#include "files/FileFailures.h"
#include "files/PictureFiles.h"
#include "foundation/FolderPaths.h"
#include "foundation/MessageBox.h"
#include "foundation/ProgramFolders.h"
#include "foundation/settings/TOptionsHolder.h"
#include "services/cliplibrary/ClipLibrary.h"
#include "services/cliplibrary/ClipLibraryRoot.h"
#include "services/files/SelectionSaving.h"

#include <algorithm>
#include <filesystem>

namespace {

// The clip library's default folder for new picture clips, relative to its root.
constexpr const char16_t *kPictureClipFolder = u"Images";

// Only floating pictures selected: the caret goes to the first one's anchor paragraph,
// the pictures staying selected.
void PlaceCaretAtFirstShape(TDoc &doc)
{
    // A shape without an anchor paragraph gives the caret no place to go, and a caret already in
    // that paragraph is left where it is.
    const TShape *first =
        doc.SelectedShapes.empty() ? nullptr : doc.Shape(doc.SelectedShapes.front());
    if (!first || !first->AnchorPar)
        return;
    const int32_t par = first->AnchorPar->GetIndex();
    if (par == doc.Caret.Par)
        return;
    // Setting the caret and selection would otherwise drop the selected shapes. The flags hold for
    // the rest of the method and are reset by the scope object.
    StateFlagScope keep(doc, {sfKeepSelectedShapes, sfPlacingCaret});
    doc.Caret = {par, 0};
    DocSelection(doc).SetSelection(par, 0, par, 0, 0);
    GetCaretHost().RecreateCaret(doc);
}

void SelectPictures(TDoc &doc)
{
    const std::vector<SelectedPicture> pictures = SelectedPictures(doc);
    if (pictures.empty())
        return PlaceCaretAtFirstShape(doc);
    // Every picture its own range, all of them selected together.
    std::vector<TTextRange> ranges;
    // A picture takes up one character in the text, so its range runs from its offset to the next:
    // a picture at offset 7 gives 7 to 8.
    for (const SelectedPicture &picture : pictures)
        ranges.push_back({picture.Pos, {picture.Pos.Par, picture.Pos.Offset + 1}});
    StateFlagScope keepShapes(doc, {sfKeepSelectedShapes});
    DocSelection selection(doc);
    SelectAddedRanges(selection, ranges);
}

// Does nothing for a success, so a result can be passed in without checking it first.
void ReportFailure(const Status &status)
{
    if (!status)
        ShowErrorMessage(FailureText(status.message()));
}

void SavePicturesAs(TDoc &doc)
{
    std::vector<TShape *> shapes;
    for (const SelectedPicture &picture : SelectedPictures(doc))
        shapes.push_back(doc.Shape(picture.Shape));
    if (shapes.empty())
        return;
    // SVG is offered only if every selected picture is one; a single bitmap among them rules it
    // out for the whole group.
    const bool svg = std::all_of(shapes.begin(), shapes.end(),
                                 [](TShape *s) { return s->Picture().ImageKind == gkSvg; });
    // The type and folder of the last Save Picture As are offered first.
    PictureSavingMemory &last = RememberedDialogs().Pictures;
    // The remembered type may not fit these pictures: SVG falls back to PNG when not all are SVG,
    // and other types are kept.
    int32_t type = !svg && last.Type == psSvg ? psPng : last.Type;
    PictureNaming &naming = ProgramPictureNaming();
    WideString name = NextPictureName(naming, last.Folder, type);
    if (!GetDocumentFileDialogs().ChoosePictureName(svg, name, type))
        return;
    // Type and folder are stored as soon as the name is chosen, so they are remembered even if
    // writing fails.
    last.Type = type;
    last.Folder = std::filesystem::path(name).parent_path().u16string() + u"/";
    // The naming is told whether a single picture is saved, since further pictures get their names
    // from it afterwards.
    TakeChosenPictureName(naming, name, shapes.size() == 1);
    // The first picture goes to exactly the chosen name. If it fails, its error is reported and
    // the others are not tried.
    const Status first = WritePictureFile(*shapes.front(), name, type);
    if (!first)
        return ReportFailure(first);
    ReportFailure(SaveFurtherPictures(naming, name, type, shapes,
                                      [type](TShape &shape, const WideString &path) {
                                          return WritePictureFile(shape, path, type);
                                      }));
}

// The picture written where the user chooses inside the clip library, asked again while
// the choice lies outside it.
void AddPictureToClipLibrary(TShape &shape)
{
    const WideString root = ClipLibraryRoot();
    // Both folders are created if missing before the dialog opens, so the default folder exists
    // when it is needed.
    for (const char16_t *sub : {kPictureClipFolder, u"Tables"})
        ForceFolders(root + sub);
    PictureSavingMemory &last = RememberedDialogs().Pictures;
    // The remembered folder is relative to the root, so it is checked under the present root and
    // replaced by the default when it is unset or gone.
    if (!last.ClipFolder || !FolderExists(root + *last.ClipFolder))
        last.ClipFolder = kPictureClipFolder;
    const WideString folder = IncludeTrailingBackslash(root + *last.ClipFolder);
    const bool svg = shape.Picture().ImageKind == gkSvg;
    int32_t type = !svg && last.Type == psSvg ? psPng : last.Type;
    WideString name = FirstFreeClipName(folder, PictureFileExtension(type));
    // Leaves the loop only with a name inside the library or by cancelling. After a wrong choice a
    // free name is proposed again, with the extension of the type chosen last.
    while (true) {
        if (!GetDocumentFileDialogs().ChoosePictureName(svg, name, type))
            return;
        if (IsInClipLibrary(root, name))
            break;
        ShowClipsOnlyInLibraryMessage();
        name = FirstFreeClipName(folder, PictureFileExtension(type));
    }
    last.Type = type;
    // The folder, the recent clip and the change mark follow only a successful write, so a failed
    // one is not announced as a new clip. The type is kept either way.
    const Status written = WritePictureFile(shape, name, type);
    if (!written)
        return ReportFailure(written);
    last.ClipFolder = RelativeClipFolder(root, name);
    GetOptionsHolder().ClipLib.RecentClip = name;
    MarkClipLibraryChanged();
}

// Add To Clip Library: a single picture selected gives a picture clip; anything else is
// saved as a text clip.
void AddSelectionToClipLibrary(TDoc &doc)
{
    const std::vector<SelectedPicture> pictures = SelectedPictures(doc);
    const TCompoundFragment &selection = doc.Selection();
    // A picture clip needs one range exactly one character long, within one paragraph, and one
    // picture. A picture selected with a word beside it therefore becomes a text clip, as does a
    // selection with two pictures.
    const TTextRange *only = selection.Count() == 1 ? selection.GetRange(0) : nullptr;
    if (pictures.size() != 1 || !only || only->Start.Par != only->End.Par ||
        only->End.Offset - only->Start.Offset != 1)
        return AddSelectionAsTextClip(doc);
    AddPictureToClipLibrary(*doc.Shape(pictures.front().Shape));
}

} // namespace

bool PictureCommandCarried(TCommandId id)
{
    return id == kCmdSelectPicture || id == kCmdDeletePicture || id == kCmdSavePictureAs ||
           id == kCmdAddDocumentSelectionToClipLibrary ||
           (id >= kCmdFirstColorReduction && id <= kCmdLastColorReduction);
}

bool ExecutePictureCommand(TDoc &doc, TCommandId id)
{
    if (id >= kCmdFirstColorReduction && id <= kCmdLastColorReduction) {
        // The distance from the first id of the range is the value sent: the first command gives
        // 0, the next 1. The order of these ids must therefore match the values the request
        // expects.
        Perform(doc, TFormatPicturesRequest{static_cast<uint8_t>(id - kCmdFirstColorReduction)});
        return true;
    }
    switch (id) {
    case kCmdSelectPicture:
        SelectPictures(doc);
        return true;
    case kCmdDeletePicture:
        // Checked before selecting, because the delete command acts on whatever is selected.
        // Without this check, a selection holding no picture in the text would be deleted itself.
        if (SelectedPictures(doc).empty())
            return true;
        SelectPictures(doc);
        return ExecuteDeleteCommand(doc, kCmdDelete);
    case kCmdSavePictureAs:
        SavePicturesAs(doc);
        return true;
    case kCmdAddDocumentSelectionToClipLibrary:
        AddSelectionToClipLibrary(doc);
        return true;
    default:
        return false;
    }
}
