/*
 * Saves a document as an HTML page with numbered picture files, and produces the clipboard's HTML
 * by the same route. The pictures are named before the page is written: the names and the index of
 * each shape's name are gathered in the export settings, which a scope object holds while
 * SaveDocument runs. Files of an earlier export are removed before naming starts, because the
 * namer passes over numbers whose files exist. The clipboard route writes its page to a temporary
 * folder and reads the bytes back.
 */
#include "files/html/WebPageExport.h"

#include "document/TDoc.h"
#include "document/TInlineCode.h"
#include "document/shapes/TShape.h"
#include "files/SavingDriver.h"
#include "files/TDocSavingOptions.h"
#include "foundation/FolderPaths.h"
#include "foundation/FolderTrees.h"
#include "foundation/TempFiles.h"
#include "foundation/WindowsGlue.h"
#include "foundation/settings/TOptionsHolder.h"
#include "platform/Unicode.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <cstdio>

namespace {

constexpr std::u16string_view kClipboardPage = u"clip.htm";
constexpr std::u16string_view kClipboardFolder = u"ClipboardHtml/";

// JPEG and SVG pictures keep their own extension, and a shape's picture of another kind is named
// as PNG. Without a shape the extension comes from the background picture's path.
WideString PictureExtension(const TShape *shape, const WideString &backgroundPath)
{
    if (!shape)
        return LowerFileExtension(backgroundPath);
    switch (shape->Picture().ImageKind) {
    case gkJpeg:
        return u".jpg";
    case gkSvg:
        return u".svg";
    default:
        return u".png";
    }
}

bool IsWrittenPicture(const TShape &shape)
{
    return !shape.IsHorizontalRule() && shape.Picture().ImageKind != gkNone;
}

// The map holds an index into PictureNames, taken before the name is appended: with a background
// picture at 0, the first shape gets 1. A shape met again keeps its first name.
void NameShape(TShape *shape, TWebPictureNamer &namer, THtmlExportSettings &settings)
{
    if (!shape || !IsWrittenPicture(*shape) || settings.PictureOfShape.count(shape))
        return;
    settings.PictureOfShape[shape] = static_cast<int32_t>(settings.PictureNames.size());
    settings.PictureNames.push_back(namer.MakeWebPictureName(shape, {}));
}

// Shapes are reached in two ways, through the paragraph's shape fields and through object codes in
// its text. Both go through NameShape, so a shape found twice is still named once.
void NameParagraphPictures(TDoc &doc, TPar &par, TWebPictureNamer &namer,
                           THtmlExportSettings &settings)
{
    par.NormalizeCodes();
    for (ObjectHandle handle : par.ShapeFields())
        if (const TField *field = doc.Field(handle))
            NameShape(doc.Shape(field->Shape), namer, settings);
    ParTextItem item;
    for (int32_t pos = 0; NextTextItem(par.Text(), pos, item);)
        if (item.IsCode && item.Code == icObject)
            NameShape(doc.Shape(item.Value), namer, settings);
}

} // namespace

TSaveAsWebOptions &SaveAsWebOptions()
{
    return GetOptionsHolder().SaveAsWeb;
}

TWebPictureNamer::TWebPictureNamer(WideString targetFolder, WideString pictureFolder,
                                   bool clipboard, int32_t tick)
    : targetFolder_(std::move(targetFolder)), pictureFolder_(std::move(pictureFolder)),
      tickText_(clipboard ? std::to_string(tick) : AnsiString())
{
}

WideString TWebPictureNamer::MakeWebPictureName(const TShape *shape,
                                                const WideString &backgroundPath)
{
    const WideString extension = PictureExtension(shape, backgroundPath);
    // next_ carries on between calls, so a name is not handed out twice even though its file has
    // not been written yet. With next_ at 1 and "Img000001.png" present, the result is
    // "Img000002.png" and next_ ends at 3. The test includes the extension, so "Img000001.jpg"
    // would not block that PNG name.
    for (;; ++next_) {
        char number[16];
        std::snprintf(number, sizeof number, "%.6d", next_);
        const WideString name =
            pictureFolder_ + platform::Utf8ToWide("Img" + tickText_ + number) + extension;
        if (!FileExists(targetFolder_ + name)) {
            ++next_;
            return name;
        }
    }
}

WideString WebPictureFolderOf(const WideString &pagePath)
{
    WideString base = ExtractFileName(pagePath);
    const WideString extension = FileExtension(base);
    base.resize(base.size() - extension.size());
    return base + u"_files/";
}

void CollectWebPictures(TDoc &doc, TWebPictureNamer &namer, const TSaveAsWebOptions &options,
                        THtmlExportSettings &settings)
{
    // The background picture has an entry in PictureNames but none in PictureOfShape. When its
    // file is absent, the shapes' indexes start at 0.
    if (!options.BkImg.empty() && FileExists(options.BkImg))
        settings.PictureNames.push_back(namer.MakeWebPictureName(nullptr, options.BkImg));
    const int32_t last = doc.StoryLastPar(spEndnotes);
    for (int32_t i = 0; i <= last; ++i) {
        TPar &par = *doc.ParagraphAt(i);
        // A list label is a paragraph of its own outside the numbered ones, so its pictures have
        // to be collected separately.
        if (par.HasListLabel() && par.LabelPar())
            NameParagraphPictures(doc, *par.LabelPar(), namer, settings);
        NameParagraphPictures(doc, par, namer, settings);
    }
}

void RemoveEarlierWebPictures(const WideString &pagePath)
{
    const WideString folder = ExtractFilePath(pagePath) + WebPictureFolderOf(pagePath);
    QDir dir(QString::fromStdU16String(folder));
    if (!dir.exists())
        return;
    // Only names in the export's own pattern are deleted: "Img000001.png" matches, "photo.png"
    // stays.
    static const QRegularExpression written(QStringLiteral("^(Img\\d+|symbol\\d+)\\.[A-Za-z]+$"));
    for (const QString &name : dir.entryList(QDir::Files | QDir::Hidden))
        if (written.match(name).hasMatch())
            dir.remove(name);
    // Hidden and system entries count as content too, so the folder goes only when nothing at all
    // is left in it.
    if (dir.isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
        QDir().rmdir(QString::fromStdU16String(folder));
}

FileResult WriteWebPage(TDoc &doc, const WideString &given, const TSaveAsWebOptions &options,
                        bool clipboard)
{
    const WideString path = ExpandToLongPath(given);
    const WideString targetFolder = ExtractFilePath(path);
    THtmlExportSettings settings;
    settings.ClipboardMode = clipboard;
    settings.BackgroundColor = clipboard ? kNoWebBackground : options.BkClr;
    // The background picture is cleared in a copy because the caller may pass the program-wide
    // options, which must keep their value.
    TSaveAsWebOptions used = options;
    if (clipboard)
        used.BkImg.clear();
    settings.BackgroundPicture = used.BkImg;
    // This has to come before the namer is used, or the old files would push the new numbers up.
    // Without a separate folder nothing is deleted, and the namer steps around existing files
    // beside the page.
    if (used.SepFldr) {
        settings.PictureFolder = WebPictureFolderOf(path);
        RemoveEarlierWebPictures(path);
    }
    TWebPictureNamer namer(targetFolder, settings.PictureFolder, clipboard, GetTickCount31());
    CollectWebPictures(doc, namer, used, settings);
    // The settings are moved from here and must not be used afterwards. The scope has to live
    // until SaveDocument returns.
    const HtmlExportScope scope(std::move(settings));
    TDocSavingOptions saving;
    saving.Format = dfText;
    saving.Flags = SaveFlagCopy | SaveFlagHtml;
    saving.FileName = path;
    saving.Range = MainTextRange(doc);
    return SaveDocument(doc, saving);
}

WideString ClipboardHtmlFolder()
{
    return GetTempFolder() + WideString(kClipboardFolder);
}

std::string WriteClipboardHtml(TDoc &doc)
{
    const WideString folder = ClipboardHtmlFolder();
    // The old folder is cleared first so that pictures of an earlier copy don't pile up;
    // ForceFolders then makes sure the folder exists.
    if (FolderExists(folder))
        DeleteFolderTree(folder, false);
    if (!ForceFolders(folder))
        return {};
    const WideString page = folder + WideString(kClipboardPage);
    if (!WriteWebPage(doc, page, SaveAsWebOptions(), true))
        return {};
    QFile file(QString::fromStdU16String(page));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
}
