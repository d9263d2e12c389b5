#pragma once
// What start-up registers of every installed face, kept in a file between runs. Learning
// it from the fonts means opening each font file, more than a start can afford on a
// desktop with hundreds of them; so the facts are read once and trusted afterwards while
// the font files are unchanged (the same paths, sizes and modification times). A damaged
// or stale file is ignored and replaced; the file is written to a temporary file and
// renamed over the old one, so a reader never sees half of it.
#include "platform/StringTypes.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

struct InstalledFaceFacts
{
    WideString name;
    bool drawable = false; // drawn with its own outlines (or its stand-in's)
    bool symbol = false;
    uint8_t charSet = 0;
    uint8_t pitchAndFamily = 0;

    bool operator==(const InstalledFaceFacts &) const = default;
};

struct FontFileStamp
{
    AnsiString path; // UTF-8
    int64_t size = 0;
    int64_t modified = 0; // nanoseconds of the file clock

    bool operator==(const FontFileStamp &) const = default;
};

struct InstalledFaceCache
{
    std::vector<FontFileStamp> files; // sorted by path
    std::vector<InstalledFaceFacts> faces;
};

// Every file in the folders' trees, sorted by path.
std::vector<FontFileStamp> FontFileStamps(const std::vector<WideString> &folders);

// std::nullopt when the file is missing, of another version or damaged in any way.
std::optional<InstalledFaceCache> ReadInstalledFaceCache(const WideString &path);
// Creates the folder when missing; false when the file could not be written.
bool WriteInstalledFaceCache(const WideString &path, const InstalledFaceCache &cache);

using ReadFaceFacts = std::function<InstalledFaceFacts(const WideString &face)>;

// The facts of the faces that are drawable, in the order of faces: a face the cache file
// holds is taken from it while the files in fontFolders match its stamps; any other is
// read (read), and the file is then written anew.
std::vector<InstalledFaceFacts> LoadInstalledFaces(const WideString &cacheFile,
                                                   const std::vector<WideString> &fontFolders,
                                                   const std::vector<WideString> &faces,
                                                   const ReadFaceFacts &read);

// "$XDG_CACHE_HOME/Quillmar/font-faces"; in portable mode inside the program's folder.
WideString InstalledFaceCacheFile();
