// HTTP GET, HEAD and POST on libcurl for the update checker; downloads land via a temporary file.
#include "SIM_Internet.h"

#include "GDebugEngine.h"
#include "GFile.h"
#include "PlatformUtils.h"

#include <curl/curl.h>

#include <cstdio>

namespace
{
constexpr long kFirstSuccess = 200;
constexpr long kLastSuccess = 299;
constexpr long kNotFound = 404;

bool IsSuccess(long status)
{
    return status >= kFirstSuccess && status <= kLastSuccess;
}

// Where a download's body goes, and how much of it may come.
struct Sink
{
    FILE* File;
    long long MaxBytes; // 0: no cap
    long long Written;
};

size_t WriteToFile(char* data, size_t size, size_t count, void* sink)
{
    Sink* out = static_cast<Sink*>(sink);
    const size_t bytes = size * count;
    // Returning less than was handed over makes libcurl abort the transfer.
    if (out->MaxBytes > 0 && out->Written + static_cast<long long>(bytes) > out->MaxBytes) return 0;
    out->Written += static_cast<long long>(bytes);
    return fwrite(data, 1, bytes, out->File);
}

size_t Discard(char*, size_t size, size_t count, void*)
{
    return size * count;
}

// libcurl asks this at least about once a second, also while nothing arrives; a non-zero
// answer aborts the transfer.
int StopWhenCancelled(void* internet, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    return static_cast<const SIM_Internet*>(internet)->IsCancelled() ? 1 : 0;
}

// A dot-named file beside the target: hidden from listings, and on the same file system so
// that the rename into place is atomic.
std::string TemporaryPath(const std::string& localFile)
{
    const std::string corrected = PlatformUtils::CorrectFileName(localFile);
    const size_t slash = corrected.rfind('/');
    const std::string folder = slash == std::string::npos ? "" : corrected.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? corrected : corrected.substr(slash + 1);
    return folder + "." + name + ".download";
}
} // namespace

SIM_Internet::SIM_Internet()
{
    curl_global_init(CURL_GLOBAL_ALL);
}

SIM_Internet::~SIM_Internet()
{
    CloseLink();
    curl_global_cleanup();
}

bool SIM_Internet::OpenLink(const std::string& host)
{
    Host = host;
    return true;
}

void SIM_Internet::CloseLink()
{
    Host.clear();
    EndTransfer();
}

CURL* SIM_Internet::BeginTransfer(const std::string& path)
{
    EndTransfer();
    PHandle = curl_easy_init();
    if (!PHandle) return nullptr;
    curl_easy_setopt(PHandle, CURLOPT_URL, Url(path).c_str());
    curl_easy_setopt(PHandle, CURLOPT_NOSIGNAL, 1L); // runs on the update thread
    curl_easy_setopt(PHandle, CURLOPT_CONNECTTIMEOUT, kConnectTimeoutSeconds);
    curl_easy_setopt(PHandle, CURLOPT_LOW_SPEED_LIMIT, kLowSpeedLimitBytes);
    curl_easy_setopt(PHandle, CURLOPT_LOW_SPEED_TIME, kLowSpeedTimeSeconds);
    curl_easy_setopt(PHandle, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(PHandle, CURLOPT_XFERINFOFUNCTION, StopWhenCancelled);
    curl_easy_setopt(PHandle, CURLOPT_XFERINFODATA, this);
    // Plain HTTP to the named host only: no other protocol, no redirect.
    curl_easy_setopt(PHandle, CURLOPT_PROTOCOLS_STR, "http");
    curl_easy_setopt(PHandle, CURLOPT_REDIR_PROTOCOLS_STR, "http");
    curl_easy_setopt(PHandle, CURLOPT_FOLLOWLOCATION, 0L);
    return PHandle;
}

void SIM_Internet::EndTransfer()
{
    if (PHandle) curl_easy_cleanup(PHandle);
    PHandle = nullptr;
}

long SIM_Internet::Perform()
{
    if (IsCancelled())
    {
        GetDebug()->Debug("IERROR: [%s] %s", "cancelled", "Failed performing network reuqest");
        return 0;
    }
    const CURLcode result = curl_easy_perform(PHandle);
    if (result != CURLE_OK)
    {
        GetDebug()->Debug("IERROR: [%s] %s", curl_easy_strerror(result), "Failed performing network reuqest");
        return 0;
    }
    long status = 0;
    curl_easy_getinfo(PHandle, CURLINFO_RESPONSE_CODE, &status);
    return status;
}

bool SIM_Internet::DownloadFile(const std::string& path, const std::string& localFile, bool force,
                                long long maxBytes, long maxSeconds, long stallSeconds)
{
    if (!force && GFile::FileExists(localFile))
    {
        GetDebug()->Debug("IWARNING:  %s", ("local copy found: " + localFile).c_str());
        return false;
    }
    GetDebug()->Debug("SIM_Internet::DownloadFile(%s)", localFile.c_str());

    const std::string partial = TemporaryPath(localFile);
    FILE* file = PlatformUtils::OpenFile(partial, "wb");
    if (!file)
    {
        GetDebug()->Debug("IERROR: %s", "Failed writing local web copy");
        return false;
    }

    bool ok = false;
    Sink sink{file, maxBytes, 0};
    if (BeginTransfer(path))
    {
        curl_easy_setopt(PHandle, CURLOPT_WRITEFUNCTION, WriteToFile);
        curl_easy_setopt(PHandle, CURLOPT_WRITEDATA, &sink);
        if (maxSeconds > 0) curl_easy_setopt(PHandle, CURLOPT_TIMEOUT, maxSeconds);
        if (stallSeconds > 0) curl_easy_setopt(PHandle, CURLOPT_LOW_SPEED_TIME, stallSeconds);
        // A declared length above the cap is refused before any of the body is written.
        if (maxBytes > 0)
            curl_easy_setopt(PHandle, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxBytes));
        ok = IsSuccess(Perform());
    }
    // A short write (a full disk) must not pass for a complete download.
    if (fclose(file) != 0) ok = false;

    if (ok && std::rename(partial.c_str(), PlatformUtils::CorrectFileName(localFile).c_str()) != 0)
    {
        GetDebug()->Debug("IERROR: %s", "Failed writing local web copy");
        ok = false;
    }
    if (!ok) PlatformUtils::RemoveFile(partial);

    GetDebug()->DebugOut("SIM_Internet::DownloadFile ends");
    EndTransfer();
    return ok;
}

bool SIM_Internet::FileExists(const std::string& path)
{
    if (!BeginTransfer(path)) return false;
    curl_easy_setopt(PHandle, CURLOPT_NOBODY, 1L);
    const long status = Perform();
    EndTransfer();
    // No answer at all says nothing about the file.
    return status != 0 && status != kNotFound;
}

bool SIM_Internet::CopyFileToServer(const std::string& path, const char* data, int size)
{
    if (!BeginTransfer(path)) return false;
    const bool empty = !data || size <= 0;
    curl_easy_setopt(PHandle, CURLOPT_POSTFIELDSIZE, empty ? 0L : static_cast<long>(size));
    curl_easy_setopt(PHandle, CURLOPT_POSTFIELDS, empty ? "" : data);
    curl_easy_setopt(PHandle, CURLOPT_WRITEFUNCTION, Discard);
    const bool ok = IsSuccess(Perform());
    EndTransfer();
    return ok;
}

SIM_Internet* GetInternet()
{
    static SIM_Internet internet;
    return &internet;
}
