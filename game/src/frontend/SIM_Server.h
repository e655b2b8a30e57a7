// The update server: asks it whether a newer version exists and fetches the patch it names.
#pragma once

/*
 * Requests go over the engine's HTTP client (SIM_Internet) to the host of the installed
 * "data/links.ini" (section "links", key "update_host": a host name with an optional
 * ":port"); plain HTTP GET only, no redirects. The reply page is stored in the user's
 * "webdebug" folder under a unique name (mkstemp), read line by line into the debug log and
 * deleted; it is capped at ReplyByteLimit bytes and ReplySecondsLimit seconds.
 *
 * A reply line holding "message" is read as "message,<name>,<size>,<sha256>" (the engine's CSV
 * reader; a later such line replaces an earlier one). A patch is offered only when the name
 * is a plain file name of letters, digits, ".", "_" and "-" ending in ".tar.gz" and the size
 * and digest are given. A declared size of 0 or above kPatchBytesMax is refused before anything
 * is asked. The patch download stops at that size, gives up when it moves nothing for
 * PatchStallSecondsLimit or runs past PatchSecondsLimit, and must match the size and the
 * SHA-256, or it is deleted. SIM_Internet::Cancel (Escape, shut-down) stops it within a second. The digest
 * comes over the same plain HTTP, so it shows that the file arrived whole, not who made it: nothing
 * downloaded is ever run, opened or unpacked.
 *
 * Threading: used by the update check's worker only; one instance through SIM_GetServer().
 */

#include <string>

class SIM_Server
{
public:
    static constexpr long long kReplyBytes = 64 * 1024;
    static constexpr long kReplySeconds = 20;
    static constexpr size_t kDigestLength = 64;                      // hex digits of a SHA-256
    static constexpr long long kPatchBytesMax = 512LL * 1024 * 1024; // far above any patch of the game
    static constexpr long kPatchSeconds = 30 * 60;                   // a patch that takes longer is given up
    static constexpr long kPatchStallSeconds = 30; // ... and so is one that moves nothing this long

    SIM_Server();

    // The host of "data/links.ini", or "" when none is set or it is not a plain host name.
    static std::string UpdateHost();
    // True for a name the updater may download: see the note above.
    static bool IsPatchName(const std::string& name);
    // The SHA-256 of the file in lower-case hex, or "" when it cannot be read.
    static std::string FileDigest(const std::string& path);

    void OpenConnection();
    void CloseConnection();
    // Makes a fresh, unique reply file in the web-debug folder and names it in the buffer.
    void ChooseTempFileName();
    // The message of the update reply, or "error checking for update".
    std::string CheckUpdate(float version);
    // Reads the reply file named in the buffer (every line to the debug log); its message, "" when
    // no line holds one. Deletes the file when asked.
    std::string GetMessageFromFilename(bool deleteFile);
    // Fetches the patch into the patch folder (not again when a file of that name is there) and
    // checks it against the reply's size and digest; a file that fails is deleted.
    bool DownloadUpdate(std::string name);

    char TempFileName[256];   // the reply file of the request in progress
    long long PatchSize = -1; // from the reply's message line; -1 when none was given
    std::string PatchDigest;  // likewise, lower-case hex
    long long ReplyByteLimit = kReplyBytes;
    long ReplySecondsLimit = kReplySeconds; // tests make it short
    long PatchSecondsLimit = kPatchSeconds; // likewise
    long PatchStallSecondsLimit = kPatchStallSeconds;
};

SIM_Server* SIM_GetServer();
