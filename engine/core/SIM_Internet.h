// The HTTP client of the update checker: fetches a page or a patch from one host into a file.
#pragma once

/*
 * SIM_Internet downloads files over plain HTTP with libcurl's easy interface. The shell's
 * update checker names its host once (OpenLink), then asks for a reply page or a patch by
 * its path on that host; the request URL is "http://" + host + "/" + path. A transfer
 * blocks the calling thread until it ends; failures go to the debug log only.
 *
 * A download is written to a hidden temporary file beside the target and renamed into
 * place only when the server answers with a 2xx status, so an error page never takes the
 * place of the file (and an earlier good copy survives a failed call). Transfers give up
 * when the connection cannot be made in time or the data stalls, rather than hang the
 * update thread. A download may also be capped in bytes and in total seconds: a body that
 * grows past the cap or a transfer that outlasts the limit fails, and nothing is kept.
 * Cancel, from any thread, stops the transfer in progress (and any later one) within about a
 * second, so that neither Escape nor shut-down waits on a slow server; ResetCancel, called
 * before a new round of requests, lets transfers run again.
 * Only plain HTTP is spoken and redirects are never followed: a 3xx answer is a failure,
 * so a request never reaches a host or protocol other than the one named.
 *
 * Threading: one transfer at a time; the shell calls it from its update thread only, but for
 * Cancel and IsCancelled, which any thread may call.
 * Ownership: one instance through GetInternet(); it owns libcurl's global state for the
 * process and the handle of the transfer in progress.
 */

#include <atomic>
#include <string>

typedef void CURL;

class SIM_Internet
{
public:
    using ProgressCallback = void (*)(const char*, float);

    SIM_Internet();
    virtual ~SIM_Internet();
    SIM_Internet(const SIM_Internet&) = delete;
    SIM_Internet& operator=(const SIM_Internet&) = delete;

    // Stores the host (a name, optionally with ":port"); contacts nothing, always true.
    bool OpenLink(const std::string& host);
    void CloseLink();
    // True when the server answered 2xx and the body is now in localFile. Without force an
    // existing localFile is kept, nothing is sent and the result is false. A maxBytes or
    // maxSeconds above 0 caps the body's size or the whole transfer's time; a stallSeconds
    // above 0 replaces kLowSpeedTimeSeconds, how long a transfer may move (almost) nothing.
    bool DownloadFile(const std::string& path, const std::string& localFile, bool force,
                      long long maxBytes = 0, long maxSeconds = 0, long stallSeconds = 0);
    // Asks for the path without its body: true unless the answer is 404 or none came.
    bool FileExists(const std::string& path);
    // Posts the bytes (an empty post for null data or size 0); true for a 2xx answer.
    bool CopyFileToServer(const std::string& path, const char* data, int size);
    // Stored only; no transfer reports progress.
    void SetCallback(ProgressCallback callback) { PCallback = callback; }
    // Any thread: the transfer in progress fails soon, and so does every later one until
    // ResetCancel.
    void Cancel() { BCancelled.store(true); }
    void ResetCancel() { BCancelled.store(false); }
    bool IsCancelled() const { return BCancelled.load(); }

    static constexpr long kConnectTimeoutSeconds = 20; // a host that does not answer
    static constexpr long kLowSpeedLimitBytes = 1;     // a transfer slower than this per second ...
    static constexpr long kLowSpeedTimeSeconds = 60;   // ... for this long has stalled and is dropped

    CURL* PHandle = nullptr; // the transfer in progress, null between transfers
    std::string Host;        // empty until OpenLink
    ProgressCallback PCallback = nullptr;
    std::atomic<bool> BCancelled{false}; // written by any thread, read by the transfer's progress check

private:
    std::string Url(const std::string& path) const { return "http://" + Host + "/" + path; }
    // Makes the handle for one request to the path, with the time-outs every transfer uses.
    CURL* BeginTransfer(const std::string& path);
    void EndTransfer();
    // Runs the transfer; the HTTP status, or 0 (after logging libcurl's reason) on failure.
    long Perform();
};

SIM_Internet* GetInternet();
