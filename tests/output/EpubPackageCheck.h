/*
 * Turns an ePub file into a map of entry names to unpacked contents and reports structural faults
 * as a list of texts. ReadEpubPackage finds the archive's end record, walks the central directory
 * from there and fills an EpubPackage; a missing or wrong signature returns early with Readable
 * still false. CheckEpubStructure takes that value, gives up at once if it is unreadable or empty,
 * and otherwise collects problems from the remaining checks. The last check unpacks the XML files
 * into a temporary folder named after the process and needs a POSIX shell with xmllint on the
 * path.
 */
#pragma once
// Reads an ePub package with a ZIP reader of its own (the central directory, stored and
// deflated entries) and checks its structure independently of the writer: "mimetype"
// first, stored, holding the media type; the container naming the package document;
// every spine item in the manifest and every manifest file in the archive; every XHTML,
// OPF and NCX file well-formed by xmllint.
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

struct EpubPackage
{
    // Kept beside Files because the map sorts its names, which would lose which entry came first.
    std::vector<std::string> Order; // entry names in archive order
    std::map<std::string, std::string> Files;
    bool FirstStored = false;
    bool Readable = false;

    bool Has(const std::string &name) const { return Files.count(name) > 0; }
    // Unlike the map's own operator this adds nothing: an absent name gives a shared empty string,
    // so a missing file and an empty one look alike. Has tells them apart.
    const std::string &operator[](const std::string &name) const
    {
        static const std::string none;
        const auto it = Files.find(name);
        return it == Files.end() ? none : it->second;
    }
    // The entry names under a folder prefix ending in one of the extensions.
    std::vector<std::string> Named(const std::string &prefix, const std::string &suffix) const
    {
        std::vector<std::string> out;
        // Going through Order keeps the result in archive order. An empty suffix matches each name
        // under the prefix.
        for (const std::string &name : Order)
            if (name.starts_with(prefix) && name.ends_with(suffix))
                out.push_back(name);
        return out;
    }
};

// Reads a little-endian number of up to four bytes, highest byte first: 50 4B 05 06 gives
// 0x06054b50. The cast to uint8_t keeps bytes above 0x7F from being sign-extended. The index is
// not checked, so at + width must lie within bytes.
inline uint32_t EpubLe(const std::string &bytes, size_t at, int width)
{
    uint32_t value = 0;
    for (int i = width - 1; i >= 0; --i)
        value = value << 8 | static_cast<uint8_t>(bytes[at + static_cast<size_t>(i)]);
    return value;
}

inline EpubPackage ReadEpubPackage(const std::string &path)
{
    EpubPackage package;
    std::ifstream file(path, std::ios::binary);
    std::stringstream buffer;
    buffer << file.rdbuf();
    const std::string bytes = buffer.str();
    // 22 bytes is the end record without a comment. Anything shorter cannot hold one, and the
    // subtraction below would wrap around.
    if (bytes.size() < 22)
        return package;
    // Searches backwards, since an archive comment of unknown length may follow the record.
    size_t end = bytes.size() - 22;
    while (end > 0 && EpubLe(bytes, end, 4) != 0x06054b50)
        --end;
    // The loop also stops at position 0 without a match, so the signature is tested once more.
    if (EpubLe(bytes, end, 4) != 0x06054b50)
        return package;
    // Offset 10 of the end record holds the number of entries, offset 16 the place of the first
    // directory entry.
    const uint32_t count = EpubLe(bytes, end + 10, 2);
    size_t at = EpubLe(bytes, end + 16, 4);
    for (uint32_t i = 0; i < count && at + 46 <= bytes.size(); ++i) {
        if (EpubLe(bytes, at, 4) != 0x02014b50)
            return package;
        const uint32_t method = EpubLe(bytes, at + 10, 2);
        const uint32_t compressed = EpubLe(bytes, at + 20, 4);
        const uint32_t size = EpubLe(bytes, at + 24, 4);
        const uint32_t nameLength = EpubLe(bytes, at + 28, 2);
        const uint32_t extra = EpubLe(bytes, at + 30, 2);
        const uint32_t comment = EpubLe(bytes, at + 32, 2);
        const uint32_t local = EpubLe(bytes, at + 42, 4);
        const std::string name = bytes.substr(at + 46, nameLength);
        // Steps over the 46 fixed bytes and the three variable fields to the next entry, so the
        // name has to be read before this.
        at += 46 + nameLength + extra + comment;
        // The local header carries its own name and extra lengths, which may differ from the
        // directory's. For "mimetype" at offset 0 without extra data the contents start at 30 + 8
        // = 38.
        const size_t data =
            local + 30 + EpubLe(bytes, local + 26, 2) + EpubLe(bytes, local + 28, 2);
        std::string content;
        if (method == 0) {
            content = bytes.substr(data, compressed);
        } else if (method == 8) {
            // Room for the whole unpacked size lets a single inflate call finish the entry.
            content.resize(size);
            z_stream stream{};
            // Negative window bits select raw deflate data, because ZIP entries have no zlib
            // header.
            inflateInit2(&stream, -MAX_WBITS);
            stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(bytes.data() + data));
            stream.avail_in = compressed;
            stream.next_out = reinterpret_cast<Bytef *>(content.data());
            stream.avail_out = size;
            inflate(&stream, Z_FINISH);
            inflateEnd(&stream);
        }
        if (i == 0)
            package.FirstStored = method == 0;
        package.Order.push_back(name);
        package.Files[name] = content;
    }
    package.Readable = true;
    return package;
}

// The problems found; none for a sound package.
inline std::vector<std::string> CheckEpubStructure(const EpubPackage &package)
{
    std::vector<std::string> problems;
    if (!package.Readable || package.Order.empty())
        return {"not a readable archive"};
    // front() is allowed here because an empty package has already returned.
    if (package.Order.front() != "mimetype" || !package.FirstStored ||
        package["mimetype"] != "application/epub+zip")
        problems.push_back("mimetype is not the first stored entry with the media type");
    if (package["META-INF/container.xml"].find("full-path=\"Ops/content.opf\"") ==
        std::string::npos)
        problems.push_back("the container does not name Ops/content.opf");
    const std::string &opf = package["Ops/content.opf"];
    std::map<std::string, std::string> manifest;
    // The pattern expects id directly followed by href, so a manifest item with its attributes in
    // another order would not be found.
    const std::regex item("<item id=\"([^\"]*)\" href=\"([^\"]*)\"");
    for (auto it = std::sregex_iterator(opf.begin(), opf.end(), item); it != std::sregex_iterator();
         ++it)
        manifest[(*it)[1]] = (*it)[2];
    if (manifest.empty())
        problems.push_back("no manifest");
    // Manifest paths are relative to the package document, hence the "Ops/" prefix.
    for (const auto &[id, href] : manifest)
        if (!package.Has("Ops/" + href))
            problems.push_back("manifest file missing: " + href);
    const std::regex itemref("<itemref idref=\"([^\"]*)\"");
    for (auto it = std::sregex_iterator(opf.begin(), opf.end(), itemref);
         it != std::sregex_iterator(); ++it)
        if (!manifest.count((*it)[1]))
            problems.push_back("spine item not in the manifest: " + std::string((*it)[1]));
    // Well-formedness by an independent parser.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("qm-epub-check-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::string command = "xmllint --noout --nonet";
    int files = 0;
    for (const std::string &name : package.Order) {
        if (!name.ends_with(".html") && !name.ends_with(".opf") && !name.ends_with(".ncx") &&
            !name.ends_with(".xml"))
            continue;
        const std::filesystem::path target = folder / name;
        std::filesystem::create_directories(target.parent_path());
        // The temporary stream is closed at the end of the statement, so the file is complete
        // before xmllint reads it.
        std::ofstream(target, std::ios::binary) << package[name];
        command += " '" + target.string() + "'";
        ++files;
    }
    // One run covers all the files, so a failure does not name the culprit. A missing xmllint also
    // gives a non-zero status and counts as a problem.
    if (files > 0 && std::system((command + " 2>/dev/null").c_str()) != 0)
        problems.push_back("xmllint finds a file not well-formed");
    std::filesystem::remove_all(folder);
    return problems;
}
