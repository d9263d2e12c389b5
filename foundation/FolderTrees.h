#pragma once
// Listing, measuring, copying and deleting whole folder trees, and the trash. Listings
// skip hidden entries (names beginning with a point) and do not follow links to folders.
#include "platform/Status.h"
#include "platform/StringTypes.h"

#include <cstdint>
#include <vector>

// Appends the full paths of the files matching the mask ("*.rtf", either case; "*.*" is
// every file) in the folder's tree: subfolders first, then the folder's own files. With
// includeEmptyFolders, every subfolder below the top that holds nothing is appended too,
// with a trailing separator.
// Hidden entries (names beginning with ".") count only with includeHidden.
void FindFilesInTree(const WideString &folder, const WideString &mask,
                     std::vector<WideString> &list, bool includeEmptyFolders,
                     bool includeHidden = false);
// Removes each immediate subfolder that has no entries.
void RemoveEmptySubfolders(const WideString &folder);
// The sizes of all files in the tree, each rounded up to whole blocks of the file system.
int64_t GetFolderTreeSize(const WideString &folder);

// Set from the options ("never move files to the trash").
void SetNeverUseRecycleBin(bool never);
// Deletes at once in portable mode or when the options say so; else moves to the trash.
bool DeleteFileToRecycleBin(const WideString &path);
// Deletes every entry of the tree (links themselves, never what they point to), then the folder.
void DeleteFolderTree(const WideString &folder, bool toRecycleBin);

// Copies the entries the source tree holds when the call starts (so a destination inside
// the source is not copied again); files already in the destination are skipped unless
// overwrite. With move, the listed source entries are deleted afterwards; the source
// folder itself stays. A failed copy asks askRetry (the message is 210 "Cannot create
// file" with the path); false when the user stopped it.
bool CopyFolderTree(const WideString &source, const WideString &destination, bool overwrite,
                    bool move, const AskRetry &askRetry);

// Overwrites the file's whole length with zero bytes, then deletes it (the deletion is
// tried even when it cannot be opened).
void WipeAndDeleteFile(const WideString &path);
