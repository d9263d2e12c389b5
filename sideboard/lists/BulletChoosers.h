#pragma once
// The two choosers that give a list level its bullet: a character of a font, or a picture
// from a file. The dialogs they open belong to higher layers, which install them; until
// then the choosers are not available and leave the level alone.
#include "platform/ServiceSlot.h"
#include "platform/StringTypes.h"

#include <cstdint>

class TDoc;
struct TCharAttrs;
struct TListLevel;

class BulletChooserDialogs
{
public:
    virtual ~BulletChooserDialogs() = default;
    // Whether the symbol chooser and the font dialog exist; the picture chooser always does.
    virtual bool SymbolsAvailable() const = 0;
    virtual bool FontsAvailable() const = 0;
    // face in: the face to show, out: the chosen character's face. 0 on Cancel.
    virtual char16_t ChooseSymbol(WideString &face, char16_t start) = 0;
    // Edits the label's character format in unset mode; false on Cancel.
    virtual bool ChooseFont(TCharAttrs &attrs) = 0;
    // The open-picture dialog starting at fileName (a file, or empty) or else in folder
    // (may be empty). On OK fileName is the chosen file and fileType its picture type
    // (a TPictureFileType, or 7 to recognise it).
    virtual bool ChoosePicture(WideString &fileName, const WideString &folder,
                               int32_t &fileType) = 0;
};
// Optional: the null object has no symbol chooser and no font dialog, and cancels the
// picture chooser.
ServiceSlot<BulletChooserDialogs> &BulletChooserDialogsSlot();

// The character in its face becomes the level's whole text and bullet; a picture bullet
// goes.
void SetBulletSymbol(TListLevel &level, const WideString &face, char16_t symbol);
// The symbol chooser on the level's face (the interface face when unset) and first
// character (a space for an empty text); true when a character was chosen.
bool ChooseBulletSymbol(TListLevel &level);

// Where the picture chooser starts: the last picture chosen when it still exists, else
// the clip library's bullets folder when it holds files.
struct TBulletPictureStart
{
    WideString FileName;
    WideString Folder;
};
TBulletPictureStart BulletPictureStart(const WideString &lastPicture,
                                       const WideString &clipLibraryRoot);
// A picture shape of doc made from the file becomes the level's bullet; false, with the
// level unchanged, when the file gives no picture.
bool SetBulletPicture(TListLevel &level, TDoc &doc, const WideString &fileName, int32_t fileType);
// The picture chooser from the last picture chosen (remembered in the General options on
// OK); the chosen picture becomes a shape of doc and the level's bullet.
bool ChooseBulletPicture(TListLevel &level, TDoc &doc);
// The font dialog on the level's label format; true on OK.
bool ChooseLevelLabelFont(TListLevel &level);
