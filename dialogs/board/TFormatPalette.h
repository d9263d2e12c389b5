#pragma once
// The Format Palette: the user's ordered list of named formats, applied to the selection,
// loaded into the Format Brush or picked from a document. The items are the styles 1 to
// n-1 of a document without a window (its style 0, Normal, is no item): row i is style
// i + 1. A palette that differs from the built-in one is stored whole, as RTF, in
// General/FormatPalette; the built-in one comes from the language pack's
// "Format Palette.rtf" or, failing that, the program's own.
#include "document/TCharAttrs.h"
#include "platform/PixelGeometry.h"
#include "platform/StringTypes.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

class QImage;
class TDoc;
class TSettingsStorage;
class TStyle;

using THotKeyValue = uint32_t;

constexpr int32_t kMaxFormatNameLength = 255;

struct TFormatPaletteDrawing
{
    int32_t FrameInset = 1;
    bool WithHotKey = false; // the toolbar's drop-down names the key
    bool InBrush = false;    // three red frames
    bool Selected = false;   // one blue frame
    TRect Rect{};
};

class TFormatPalette
{
public:
    struct Sources
    {
        std::function<AnsiString()> Setting;                 // the stored palette, RTF
        std::function<std::optional<WideString>()> PackFile; // the language pack's file
    };

    TFormatPalette();
    ~TFormatPalette();
    TFormatPalette(const TFormatPalette &) = delete;
    TFormatPalette &operator=(const TFormatPalette &) = delete;

    Sources Inputs;

    // Unless loaded: the stored palette when it reads (modified), else the built-in one.
    void Load();
    bool Loaded() const { return document_ != nullptr; }
    // A new palette document from RTF text; an empty one when the text does not load.
    bool LoadFormatPaletteFromText(std::string_view rtf);
    // The built-in palette; not modified.
    void LoadDefaultFormatPalette();
    // Frees the palette at exit; a later use loads it again.
    void Close();

    TDoc &Document();
    bool Modified() const { return modified_; }
    void MarkModified() { modified_ = true; }

    int32_t ItemCount();
    TStyle &Item(int32_t row);

    // A new last item named "Format %d" (the smallest free number) with the format, or
    // everything unset; returns its row.
    int32_t AddItem(const TCharAttrs *format);
    // Returns the row to select: the same one, or the new last one.
    int32_t DeleteItem(int32_t row);
    // The item changes places with its neighbour (step -1 up, +1 down); false at an end.
    bool MoveItem(int32_t row, int32_t step);
    // The row of the item with the key, or -1.
    int32_t FindItemByHotKey(THotKeyValue key);
    // Why name cannot be the name of the item in row (another item's name, any case, or
    // blank or too long); none when it can.
    std::optional<AnsiString> NameRefusal(const WideString &name, int32_t row);
    WideString NextFormatName();

    // Whether the Format Brush holds exactly the item's formats.
    bool IsItemInFormatBrush(int32_t row);
    // The item's formats into the Format Brush (its style and list fields unset).
    void LoadFormatBrush(int32_t row);

    // The palette as RTF made one line, for the setting.
    AnsiString StoredText();
    // Writes General/FormatPalette when modified (General selected by the caller).
    void Save(TSettingsStorage &file);

    // Draws the item's sample into the canvas, or with no canvas returns the sample's
    // width (pixels, 10 more than the text).
    int32_t DrawItem(int32_t row, QImage *canvas, const TFormatPaletteDrawing &how);

    // The character format a sample is drawn in: Arial 11 pt under the item's set
    // attributes, a symbol font replaced by Arial, the size held to 4..14 pt.
    static TCharAttrs SampleCharFormat(const TCharAttrs &item);

private:
    std::unique_ptr<TDoc> document_;
    bool modified_ = false;
};

// The program's palette, loaded on first use.
TFormatPalette &GetFormatPalette();
