#pragma once
// Splitting and resolving web addresses, and telling whether a text looks like a web or
// mail address.
#include "platform/StringTypes.h"

#include <vector>

struct TURLComponents
{
    WideString Scheme; // without ":", or the drive letter of a Windows path
    WideString Host;
    WideString Path;           // without its leading "/"
    WideString Params;         // after ";"
    WideString Query;          // after "?"
    WideString Fragment;       // after "#"
    bool AbsolutePath = false; // the path began with "/"
    bool IsFile = false;       // the scheme is "file"
};

void ParseUrl(const WideString &text, TURLComponents &url);
// The reference resolved against the base; the reference's parts end up in url.
WideString ResolveRelativeUrl(const WideString &base, const WideString &reference,
                              TURLComponents &url);

// Starts with "ftp:", "http:", "https:", "mailto:" or "file:" (either case), or with "www".
bool HasUrlScheme(const WideString &text);
// Starts with "ftp.", "http.", "https.", "mailto." or "file." (either case): a host name
// that names its scheme.
bool StartsWithSchemeName(const WideString &text);
// Some "." other than the last character is followed by a digit or by two letters.
bool HasDomainLikePart(const WideString &text);
// The part after the last "." is in the list of known top-level domains.
bool HasKnownTopLevelDomain(const WideString &text);
bool LooksLikeUrl(const WideString &text);
// A drive ("C:") or network share ("\\server\share") with or without a name after it, or
// a name whose extension is one of extensions (without the dot, either case).
bool LooksLikeFileName(const WideString &text, const std::vector<WideString> &extensions);
// "http://" in front unless the text has a scheme.
WideString EnsureUrlScheme(const WideString &text);

// The known top-level domains, kept by the options; by default au com de edu fr gov net nz
// org tv uk.
void SetKnownTopLevelDomains(std::vector<WideString> domains);
