/*
 * Picks the options' own extension list when it has entries, else a fixed lower-case list built on
 * first use. Callers get a reference, so the options must outlive the result.
 */
#include "foundation/settings/AutocorrectFileExtensions.h"

const std::vector<WideString> &BuiltInFileExtensions()
{
    static const std::vector<WideString> extensions = {
        u"avi", u"bmp", u"cod",  u"css",  u"dat", u"dll",  u"doc", u"docx", u"emf",
        u"exe", u"gif", u"htm",  u"html", u"ini", u"jpeg", u"jpg", u"js",   u"lnk",
        u"log", u"mp3", u"mpeg", u"mpg",  u"pdf", u"php",  u"png", u"rtf",  u"tmp",
        u"txt", u"wav", u"wmf",  u"wmv",  u"wri", u"xls",  u"xml", u"zip"};
    return extensions;
}

const std::vector<WideString> &FileExtensionsOf(const TAutocorrectOptions &options)
{
    return options.FileExts.empty() ? BuiltInFileExtensions() : options.FileExts;
}
