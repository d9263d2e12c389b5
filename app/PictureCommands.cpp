/*
 * Selects, deletes or saves the pictures in the selection. Deleting first narrows the selection to
 * the pictures and then runs the ordinary delete command. Saving asks for one name, writes the
 * first picture under it and has names made for the others; the type and folder last confirmed are
 * kept for the next save.
 */
#include "app/PictureCommands.h"

#include "app/DeleteCommands.h"
#include "app/DocumentFileDialogs.h"
#include "app/TCommandManager.h"
#include "document/DocSelection.h"
#include "document/SelectedPictures.h"
#include "document/TDoc.h"
#include "document/TShape.h"
#include "files/FileFailures.h"
#include "files/PictureFiles.h"
#include "foundation/MessageBox.h"

#include <algorithm>
#include <filesystem>

namespace {

// The picture type and folder of the last Save Picture As.
int32_t lastPictureType = psPng;
// Empty until a save dialog is first confirmed; from then on it ends in a slash.
WideString lastPictureFolder;

// The pictures are collected before the selection is touched, because the list is read from that
// selection. The first one, passed with flags 0, starts the new selection, and each further one is
// added as a range of one character.
void SelectPictures(TDoc &doc)
{
    const std::vector<SelectedPicture> pictures = SelectedPictures(doc);
    if (pictures.empty())
        return;
    StateFlagScope keepShapes(doc, {sfKeepSelectedShapes});
    DocSelection selection(doc);
    for (size_t i = 0; i < pictures.size(); ++i)
        selection.SelectInPar(pictures[i].Pos.Par, pictures[i].Pos.Offset, 1,
                              i == 0 ? 0 : ssAddRange);
}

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
    // SVG is offered only if every picture is one; a single picture of another kind rules it out
    // for the whole batch.
    const bool svg = std::all_of(shapes.begin(), shapes.end(), [](TShape *s) {
        return s->Picture().ImageKind == gkSvg;
    });
    // If the last save used SVG and this batch contains a bitmap, the type falls back to PNG;
    // otherwise the last type is proposed again.
    int32_t type = !svg && lastPictureType == psSvg ? psPng : lastPictureType;
    PictureNaming &naming = ProgramPictureNaming();
    WideString name = NextPictureName(naming, lastPictureFolder, type);
    if (!GetDocumentFileDialogs().ChoosePictureName(svg, name, type))
        return;
    // Stored before anything is written, so the choice is remembered even if writing fails.
    lastPictureType = type;
    // The parent path comes without a closing separator, so one is added: "C:/pics/a.png" gives
    // "C:/pics/".
    lastPictureFolder = std::filesystem::path(name).parent_path().u16string() + u"/";
    TakeChosenPictureName(naming, name, shapes.size() == 1);
    const Status first = WritePictureFile(*shapes.front(), name, type);
    // If the first picture cannot be written, the others are not tried, and the user sees one
    // message.
    if (!first)
        return ReportFailure(first);
    ReportFailure(SaveFurtherPictures(naming, name, type, shapes,
                                      [type](TShape &shape, const WideString &path) {
                                          return WritePictureFile(shape, path, type);
                                      }));
}

} // namespace

bool PictureCommandCarried(TCommandId id)
{
    return id == kCmdSelectPicture || id == kCmdDeletePicture || id == kCmdSavePictureAs;
}

bool ExecutePictureCommand(TDoc &doc, TCommandId id)
{
    switch (id) {
    case kCmdSelectPicture:
        SelectPictures(doc);
        return true;
    case kCmdDeletePicture:
        // Without this test the delete command would act on whatever ordinary text is selected.
        if (SelectedPictures(doc).empty())
            return true;
        SelectPictures(doc);
        return ExecuteDeleteCommand(doc, kCmdDelete);
    case kCmdSavePictureAs:
        SavePicturesAs(doc);
        return true;
    default:
        return false;
    }
}
