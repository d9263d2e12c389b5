/*
 * Gives a list level its bullet through dialogs reached by a service slot, which falls back to an
 * object that cancels everything. Each chooser works out a starting point, asks the dialog, and
 * changes the level after a choice was made. A symbol bullet and a picture bullet share the level:
 * setting a symbol removes the picture, while setting a picture leaves the text in place.
 */
#include "sideboard/lists/BulletChoosers.h"

#include "document/TAutoList.h"
#include "document/TDoc.h"
#include "document/shapes/PictureFileShapes.h"
#include "foundation/FolderPaths.h"
#include "foundation/fonts/TFontManager.h"
#include "foundation/settings/OptionRecords.h"
#include "foundation/settings/TOptionsHolder.h"
#include "platform/ServiceSlotListing.h"
#include "sideboard/lists/GalleryPictureBullets.h"
#include "sideboard/lists/TListGallery.h"

#include <QDir>

namespace {

constexpr char16_t kInterfaceFace[] = u"Arial";
constexpr int32_t kDefaultCharSet = 1;

class NoBulletChooserDialogs : public BulletChooserDialogs
{
public:
    bool SymbolsAvailable() const override { return false; }
    bool FontsAvailable() const override { return false; }
    char16_t ChooseSymbol(WideString &, char16_t) override { return 0; }
    bool ChooseFont(TCharAttrs &) override { return false; }
    bool ChoosePicture(WideString &, const WideString &, int32_t &) override { return false; }
};

// Must stand before dialogsSlot: objects in one source file are constructed in order, and the slot
// is given this one.
NoBulletChooserDialogs noDialogs;
ServiceSlot<BulletChooserDialogs> dialogsSlot =
    ServiceSlot<BulletChooserDialogs>::Optional("bullet chooser dialogs", noDialogs);

// A folder that does not exist lists no files and so counts as empty; subfolders are not counted.
bool FolderHoldsFiles(const WideString &folder)
{
    return !QDir(QString::fromStdU16String(folder)).entryList(QDir::Files).isEmpty();
}

} // namespace

ServiceSlot<BulletChooserDialogs> &BulletChooserDialogsSlot()
{
    return dialogsSlot;
}
QM_LIST_SLOT(BulletChooserDialogsSlot)

void SetBulletSymbol(TListLevel &level, const WideString &face, char16_t symbol)
{
    const ObjectHandle font = FontManager().GetFont(face, kDefaultCharSet);
    level.LevelText = WideString(1, symbol);
    level.LabelFormat[caFont] = int32_t(font);
    level.PictureBullet = kNoHandle;
}

bool ChooseBulletSymbol(TListLevel &level)
{
    const TRegFont *font = FontManager().Font(level.LabelFormat[caFont]);
    WideString face = font ? font->name : WideString(kInterfaceFace);
    const char16_t start = level.LevelText.empty() ? u' ' : level.LevelText.front();
    // The dialog may replace face with the chosen character's face, which is why a local copy is
    // passed and the level stays untouched on Cancel.
    const char16_t symbol = BulletChooserDialogsSlot().Get().ChooseSymbol(face, start);
    if (symbol == 0)
        return false;
    SetBulletSymbol(level, face, symbol);
    return true;
}

// At most one of the two fields is filled, the file before the folder; both stay empty when
// neither is usable.
TBulletPictureStart BulletPictureStart(const WideString &lastPicture,
                                       const WideString &clipLibraryRoot)
{
    TBulletPictureStart start;
    if (!lastPicture.empty() && FileExists(lastPicture))
        start.FileName = lastPicture;
    else if (!clipLibraryRoot.empty()) {
        const WideString folder = GalleryBulletsFolder(clipLibraryRoot);
        if (FolderHoldsFiles(folder))
            start.Folder = folder;
    }
    return start;
}

bool SetBulletPicture(TListLevel &level, TDoc &doc, const WideString &fileName, int32_t fileType)
{
    // The bullet is stored as a handle, not a pointer. The count is taken as the new shape's
    // handle only after checking that this handle really leads to the shape, so the level never
    // gets another shape's number.
    TShape *shape = doc.CreatePictureShapeFromFile(fileName, fileType, 0);
    // A new shape takes the last handle.
    if (!shape || doc.Shape(doc.ShapeHandleCount()) != shape)
        return false;
    level.PictureBullet = doc.ShapeHandleCount();
    return true;
}

bool ChooseBulletPicture(TListLevel &level, TDoc &doc)
{
    TGeneralOptions &options = GetOptionsHolder().General;
    const TListGallery &gallery = ProgramListGallery();
    // ClipLibraryRoot is a callable that may be unset; the root is then empty and the clip library
    // is passed over.
    const WideString root =
        gallery.Inputs.ClipLibraryRoot ? gallery.Inputs.ClipLibraryRoot() : WideString();
    TBulletPictureStart start = BulletPictureStart(options.LastBulPic, root);
    int32_t fileType = 0;
    if (!BulletChooserDialogsSlot().Get().ChoosePicture(start.FileName, start.Folder, fileType))
        return false;
    // Remembered as soon as the dialog is accepted, before the file is loaded, so the next chooser
    // starts there even when this file gives no picture.
    options.LastBulPic = start.FileName;
    return SetBulletPicture(level, doc, start.FileName, fileType);
}

bool ChooseLevelLabelFont(TListLevel &level)
{
    return BulletChooserDialogsSlot().Get().ChooseFont(level.LabelFormat);
}
