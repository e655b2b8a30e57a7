// The update server: asks it whether a newer version exists and fetches the patch it names.
#include "SIM_Server.h"

#include "CSV.h"
#include "GDebugEngine.h"
#include "GFile.h"
#include "IniLoader.h"
#include "PlatformUtils.h"
#include "SIM_Internet.h"
#include "app_game.h"

#include <openssl/evp.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace
{
constexpr const char* kNoAnswer = "error checking for update";
constexpr const char* kPlatform = "linux";
constexpr const char* kPatchExtension = ".tar.gz";
constexpr int kLineSize = 2048; // a reply line is read up to 2047 characters
constexpr int kPathSize = 2048;

// The marker files are looked up relative to the working directory. French wins when both are
// there, and English is the answer when neither is.
std::string Language()
{
    if (GFile::FileExists("data/french.id")) return "french";
    if (GFile::FileExists("data/german.id")) return "german";
    return "english";
}

// Exactly 64 hex digits in either case; an empty or missing field fails on its length.
bool IsHexDigest(const std::string& text)
{
    if (text.size() != SIM_Server::kDigestLength) return false;
    for (char c : text)
        if (!isxdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

std::string Lower(std::string text)
{
    // The cast to unsigned char matters: tolower is undefined for negative values other than EOF,
    // which a plain char can hold.
    for (char& c : text)
        c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
    return text;
}
} // namespace

SIM_Server::SIM_Server()
{
    memset(TempFileName, 0, sizeof(TempFileName));
}

std::string SIM_Server::UpdateHost()
{
    IniLoader links;
    if (!links.LoadSection("links", "data/links.ini")) return "";
    const std::string host = links.GetValue("update_host");
    // A host name with an optional port: anything else (a scheme, a path, a user) is refused.
    const size_t colon = host.find(':');
    const std::string name = host.substr(0, colon);
    if (name.empty()) return "";
    for (char c : name)
        if (!isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '-') return "";
    if (colon != std::string::npos)
    {
        const std::string port = host.substr(colon + 1);
        if (port.empty() || port.size() > 5) return "";
        for (char c : port)
            if (!isdigit(static_cast<unsigned char>(c))) return "";
    }
    return host;
}

// With no slash allowed, the name can't lead out of the patch folder when DownloadUpdate joins it
// to a path. The extension is matched in lower case only, and ".tar.gz" alone is refused because
// nothing stands before it.
bool SIM_Server::IsPatchName(const std::string& name)
{
    const size_t extension = strlen(kPatchExtension);
    if (name.size() <= extension || name.compare(name.size() - extension, extension, kPatchExtension) != 0)
        return false;
    if (name[0] == '.' || name[0] == '-') return false; // not hidden, not an option
    for (char c : name)
        if (!isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '_' && c != '-') return false;
    return true;
}

// Each step runs only while ok holds, and the file and the context are released on every path. An
// empty file still gets a digest, that of no data.
std::string SIM_Server::FileDigest(const std::string& path)
{
    FILE* file = PlatformUtils::OpenFile(path, "rb");
    if (!file) return "";
    EVP_MD_CTX* context = EVP_MD_CTX_new();
    bool ok = context && EVP_DigestInit_ex(context, EVP_sha256(), nullptr) == 1;
    unsigned char block[8192];
    size_t count;
    while (ok && (count = fread(block, 1, sizeof(block), file)) > 0)
        ok = EVP_DigestUpdate(context, block, count) == 1;
    // fread returns 0 both at the end and on an error; without this test a half-read file would
    // yield a digest that looks valid.
    ok = ok && !ferror(file);
    fclose(file);
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    ok = ok && EVP_DigestFinal_ex(context, digest, &length) == 1;
    // Freeing a null context does nothing, so a failed EVP_MD_CTX_new needs no branch of its own.
    EVP_MD_CTX_free(context);
    if (!ok) return "";
    std::string hex;
    char pair[3];
    for (unsigned int i = 0; i < length; ++i)
    {
        // Two digits per byte with a leading zero, so byte 10 becomes "0a". Lower case matters
        // because DownloadUpdate compares this text directly with PatchDigest.
        snprintf(pair, sizeof(pair), "%02x", digest[i]);
        hex += pair;
    }
    return hex;
}

void SIM_Server::OpenConnection()
{
    GetInternet()->OpenLink(UpdateHost());
}

void SIM_Server::CloseConnection()
{
    GetInternet()->CloseLink();
}

void SIM_Server::ChooseTempFileName()
{
    const std::string folder = GetGame()->WebDebugFolder;
    snprintf(TempFileName, sizeof(TempFileName), "%s/tmpXXXXXX.html", folder.c_str());
    // The 5 is the length of ".html", which must stay behind the six X's. mkstemps writes the
    // chosen name back into the buffer and creates the file, so the name is taken from then on.
    const int fd = mkstemps(TempFileName, 5);
    if (fd < 0)
    {
        GetDebug()->Debug("Cannot make a reply file in %s", folder.c_str());
        // An empty name is how CheckUpdate learns of the failure.
        TempFileName[0] = '\0';
        return;
    }
    // Only the name is needed: the download and the later reading both go by path.
    close(fd);
}

std::string SIM_Server::CheckUpdate(float version)
{
    // The last reply's size and digest are dropped first, so that after a failed check
    // DownloadUpdate refuses instead of using old values.
    PatchSize = -1;
    PatchDigest.clear();
    ChooseTempFileName();
    if (!TempFileName[0]) return kNoAnswer;
    char path[kPathSize];
    snprintf(path, sizeof(path), "quorvane3/server/check_update.php?&current_version=%f&platform=%s&lang=%s",
             static_cast<double>(version), kPlatform, Language().c_str());
    if (!GetInternet()->DownloadFile(path, TempFileName, true, ReplyByteLimit, ReplySecondsLimit))
    {
        // The file exists since ChooseTempFileName, even when nothing arrived, so it is removed
        // here; on success GetMessageFromFilename deletes it.
        GFile::Delete(TempFileName);
        return kNoAnswer;
    }
    return GetMessageFromFilename(true);
}

// Also sets PatchSize and PatchDigest from the same line. "message,a.tar.gz,1000,<digest>" returns
// "a.tar.gz" and stores 1000 with the digest in lower case; a missing or malformed size becomes -1
// and a bad digest "".
std::string SIM_Server::GetMessageFromFilename(bool deleteFile)
{
    FILE* file = PlatformUtils::OpenFile(TempFileName, "rt");
    if (!file)
    {
        // Logged, not boxed: a box here would stop the worker until someone clicks it.
        GetDebug()->Debug("SIM_SERVER: Failed to open script response at: %s", TempFileName);
        return "";
    }
    std::string message;
    char line[kLineSize];
    while (fgets(line, sizeof(line), file))
    {
        line[strcspn(line, "\r\n")] = '\0';
        GetDebug()->Debug("%s", line);
        // The word may stand anywhere in the line, but the fields are still counted from its first
        // comma.
        if (!strstr(line, "message")) continue;
        CSV cells;
        cells.Initialise(line, ',');
        cells.SkipNextToken();
        message = cells.GetNextString();
        const std::string size = cells.GetNextString();
        const std::string digest = cells.GetNextString();
        char* end = nullptr;
        const long long value = size.empty() ? -1 : strtoll(size.c_str(), &end, 10);
        // The whole field must be a number: "12x" stops at the x and gives -1, as do "-5" and an
        // empty field, for which end stays null. A number too large becomes the greatest long
        // long, which DownloadUpdate refuses.
        PatchSize = (end && *end == '\0' && value >= 0) ? value : -1;
        PatchDigest = IsHexDigest(digest) ? Lower(digest) : "";
    }
    fclose(file);
    if (deleteFile) GFile::Delete(TempFileName);
    return message;
}

// Needs a CheckUpdate before it on the same object, since the size and digest come from that
// reply; without one the empty digest ends it here.
bool SIM_Server::DownloadUpdate(std::string name)
{
    if (!IsPatchName(name) || PatchDigest.empty()) return false;
    // A size of 0 would leave the download uncapped.
    if (PatchSize <= 0 || PatchSize > kPatchBytesMax)
    {
        GetDebug()->Debug("Patch %s refused: its size %lld is not from 1 to %lld bytes", name.c_str(),
                          PatchSize, kPatchBytesMax);
        return false;
    }
    const std::string local = GetGame()->PatchFolder + "/" + name;
    if (!GetInternet()->DownloadFile("quorvane3/server/patches/" + name, local, false, PatchSize,
                                     PatchSecondsLimit, PatchStallSecondsLimit))
        return false;
    struct stat info = {};
    const long long length = stat(local.c_str(), &info) == 0 ? static_cast<long long>(info.st_size) : -1;
    // PatchSize is above 0 here, so the -1 of a failed stat can't match. The length is compared
    // first, which spares hashing a file of the wrong size, and the "" of an unreadable file never
    // equals the digest, which isn't empty.
    if (length != PatchSize || FileDigest(local) != PatchDigest)
    {
        GetDebug()->Debug("Downloaded patch %s does not match its size or digest: deleted", name.c_str());
        PlatformUtils::RemoveFile(local);
        return false;
    }
    return true;
}

SIM_Server* SIM_GetServer()
{
    static SIM_Server server;
    return &server;
}
