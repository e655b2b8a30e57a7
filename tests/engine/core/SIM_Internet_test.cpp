// The HTTP client against a server on 127.0.0.1 that the test runs itself.
#include "GDebugEngine.h"
#include "QVTestSupport.h"
#include "SIM_Internet.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace
{
// A one-connection-at-a-time HTTP server on an ephemeral loopback port. Each path answers
// with a fixed status and body; every request line (and a POST's body) is recorded.
class LocalHttpServer
{
public:
    struct Reply
    {
        int Status;
        std::string Body;
    };

    // Binding to port 0 lets the kernel pick a free port, and getsockname reads the choice back
    // into Port. If bind or listen fails, Port stays 0 and no worker starts, which SetUp turns
    // into a test failure. The socket already listens when the constructor returns, so an early
    // client waits in the backlog instead of being refused.
    explicit LocalHttpServer(std::map<std::string, Reply> routes) : Routes(std::move(routes))
    {
        Listener = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = 0;
        if (bind(Listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            listen(Listener, 8) != 0)
            return;
        socklen_t length = sizeof address;
        getsockname(Listener, reinterpret_cast<sockaddr*>(&address), &length);
        Port = ntohs(address.sin_port);
        Worker = std::thread([this] { Serve(); });
    }

    // Serve sees Stop within one poll interval. The join comes before the close so that the worker
    // never polls or accepts on a closed descriptor. After a failed start there is no worker to
    // join.
    ~LocalHttpServer()
    {
        Stop.store(true);
        if (Worker.joinable()) Worker.join();
        close(Listener);
    }

    std::string Host() const { return "127.0.0.1:" + std::to_string(Port); }
    // Returns a copy made under the lock, because the worker thread may append to Seen while the
    // test looks at the result.
    std::vector<std::string> Requests()
    {
        std::lock_guard<std::mutex> lock(Guard);
        return Seen;
    }
    std::string LastBody()
    {
        std::lock_guard<std::mutex> lock(Guard);
        return PostBody;
    }

    int Port = 0;

private:
    void Serve()
    {
        constexpr int kPollMs = 20;
        while (!Stop.load())
        {
            pollfd waiting{Listener, POLLIN, 0};
            // The timeout is what lets the loop look at Stop again. Blocking in accept without it
            // would leave the destructor's join waiting for a connection that may not come.
            if (poll(&waiting, 1, kPollMs) <= 0) continue;
            const int connection = accept(Listener, nullptr, nullptr);
            if (connection >= 0)
            {
                Answer(connection);
                close(connection);
            }
        }
    }

    // Reads one whole request, records it, then answers it. A client that hangs up before the end
    // of its headers is neither recorded nor answered.
    void Answer(int connection)
    {
        std::string request;
        char buffer[4096];
        size_t headerEnd = std::string::npos;
        while (headerEnd == std::string::npos)
        {
            const ssize_t got = recv(connection, buffer, sizeof buffer, 0);
            if (got <= 0) return;
            request.append(buffer, static_cast<size_t>(got));
            // Searches everything gathered so far, not just the newest piece, since the blank line
            // may be split between two reads.
            headerEnd = request.find("\r\n\r\n");
        }
        size_t bodyLength = 0;
        const size_t lengthAt = request.find("Content-Length: ");
        // The name must lie before the blank line, or body text that looks like this header would
        // set the length. The 16 skips "Content-Length: " itself, so strtoul starts at the digits.
        if (lengthAt != std::string::npos && lengthAt < headerEnd)
            bodyLength = std::strtoul(request.c_str() + lengthAt + 16, nullptr, 10);
        // Part of the body may have arrived with the headers, so the total is compared: headers, 4
        // bytes of blank line, then the body. For "score=12" that is headerEnd + 12.
        while (request.size() < headerEnd + 4 + bodyLength)
        {
            const ssize_t got = recv(connection, buffer, sizeof buffer, 0);
            if (got <= 0) break;
            request.append(buffer, static_cast<size_t>(got));
        }

        const std::string line = request.substr(0, request.find("\r\n"));
        const size_t pathStart = line.find(' ') + 1;
        // In "GET /nothing HTTP/1.1" the path starts at 4 and the next space is at 12, which gives
        // the 8 characters of "/nothing".
        const std::string target = line.substr(pathStart, line.find(' ', pathStart) - pathStart);
        {
            // Recording happens before the answer is sent, so a test whose client call has
            // returned with a reply finds its request in the list.
            std::lock_guard<std::mutex> lock(Guard);
            Seen.push_back(line);
            PostBody = request.substr(headerEnd + 4);
        }

        const auto route = Routes.find(target);
        const Reply reply = route != Routes.end() ? route->second : Reply{404, "<html>no such page</html>"};
        std::string answer = "HTTP/1.1 " + std::to_string(reply.Status) + " Test\r\nConnection: close\r\n";
        // A 204 answer carries neither a length nor a body. HEAD still announces the length that a
        // GET would get, but the body is held back below.
        if (reply.Status != 204) answer += "Content-Length: " + std::to_string(reply.Body.size()) + "\r\n";
        answer += "\r\n";
        if (line.rfind("HEAD ", 0) != 0 && reply.Status != 204) answer += reply.Body;
        // With MSG_NOSIGNAL a client that has already hung up causes an error return here.
        // Otherwise SIGPIPE would end the whole test process.
        send(connection, answer.data(), answer.size(), MSG_NOSIGNAL);
    }

    // Read by the worker without a lock, which works because nothing changes it after the
    // constructor.
    std::map<std::string, Reply> Routes;
    int Listener = -1;
    std::atomic<bool> Stop{false};
    std::thread Worker;
    // Covers Seen and PostBody, which the worker writes and the test thread reads.
    std::mutex Guard;
    std::vector<std::string> Seen;
    // Replaced by each request, so it holds the body of the latest one and is empty after a GET or
    // HEAD.
    std::string PostBody;
};

const std::string kPatch(70000, 'p'); // larger than one network read

// GoogleTest builds a new fixture for each test, so every test gets its own server and starts with
// an empty request list.
class SIM_InternetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Requests must go straight to the loopback server, never through a proxy.
        for (const char* name :
             {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY", "ALL_PROXY", "all_proxy"})
            unsetenv(name);
        setenv("NO_PROXY", "127.0.0.1,localhost", 1);
        // Sends the debug log to this test's own folder, where the tests below read it back as
        // debug/debug.txt.
        GetDebug()->Initialise(User.Path());
        ASSERT_NE(Server.Port, 0);
        Internet.OpenLink(Server.Host());
    }

    qvtest::TempDir User;
    // Keys carry the leading slash of the request line, while the tests pass paths without it. A
    // path not listed here, such as "missing", gets the 404 page.
    LocalHttpServer Server{{
        {"/quorvane3/server/check_update.txt", {200, "version=1.15"}},
        {"/patches/big.bin", {200, kPatch}},
        {"/nothing", {204, ""}},
        {"/broken", {500, "<html>server error</html>"}},
        {"/post", {200, "thanks"}},
    }};
    SIM_Internet Internet;
};
} // namespace

TEST_F(SIM_InternetTest, DownloadKeepsOnlyWhatASuccessfulAnswerSent)
{
    struct Case
    {
        const char* Path;
        bool Existing; // a copy from an earlier download lies there already
        bool Result;
        bool FileAfter;
        std::string ContentAfter;
    };
    const Case cases[] = {
        {"quorvane3/server/check_update.txt", false, true, true, "version=1.15"},
        {"patches/big.bin", false, true, true, kPatch},
        {"patches/big.bin", true, true, true, kPatch}, // forced over the old copy
        {"nothing", false, true, true, ""},
        {"nothing", true, true, true, ""},
        {"missing", false, false, false, ""},
        {"missing", true, false, true, "old copy"}, // an error page never replaces the file
        {"broken", false, false, false, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.Path) + (c.Existing ? " over a copy" : ""));
        // A new folder for each row, so no file from one case can affect the next.
        qvtest::TempDir folder;
        const std::string local = folder / "reply.txt";
        if (c.Existing)
        {
            ASSERT_TRUE(qvtest::WriteFile(local, "old copy"));
        }
        EXPECT_EQ(Internet.DownloadFile(c.Path, local, true), c.Result);
        EXPECT_EQ(access(local.c_str(), F_OK) == 0, c.FileAfter);
        // Rows that expect no file also expect empty content here, so only the access check above
        // tells a missing file from the empty one that a 204 leaves.
        EXPECT_EQ(qvtest::ReadFile(local), c.ContentAfter);
        EXPECT_EQ(access((folder / ".reply.txt.download").c_str(), F_OK), -1); // nothing left behind
        // The handle must be null again after every outcome, failed downloads included.
        EXPECT_EQ(Internet.PHandle, nullptr);
    }
}

TEST_F(SIM_InternetTest, TheRequestIsTheHostThenThePath)
{
    qvtest::TempDir folder;
    EXPECT_TRUE(Internet.DownloadFile("quorvane3/server/check_update.txt", folder / "a.txt", false));
    ASSERT_EQ(Server.Requests().size(), 1u);
    EXPECT_EQ(Server.Requests()[0], "GET /quorvane3/server/check_update.txt HTTP/1.1");
}

TEST_F(SIM_InternetTest, ABodyPastTheByteCapFailsAndLeavesNoFile)
{
    // The cap is inclusive: with 70000 bytes sent, 69999 fails and 70000 passes. A cap of 0 means
    // no limit.
    const struct
    {
        long long Cap;
        bool Result;
    } cases[] = {{static_cast<long long>(kPatch.size()) - 1, false},
                 {static_cast<long long>(kPatch.size()), true},
                 {0, true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.Cap);
        qvtest::TempDir folder;
        const std::string local = folder / "big.bin";
        EXPECT_EQ(Internet.DownloadFile("patches/big.bin", local, true, c.Cap, 10), c.Result);
        EXPECT_EQ(access(local.c_str(), F_OK) == 0, c.Result);
        EXPECT_EQ(access((folder / ".big.bin.download").c_str(), F_OK), -1);
    }
}

TEST_F(SIM_InternetTest, AnExistingFileWithoutForceSendsNothing)
{
    qvtest::TempDir folder;
    const std::string local = folder / "reply.txt";
    ASSERT_TRUE(qvtest::WriteFile(local, "kept"));
    EXPECT_FALSE(Internet.DownloadFile("quorvane3/server/check_update.txt", local, false));
    // An empty request list shows that the local copy is checked before anything goes out on the
    // network.
    EXPECT_TRUE(Server.Requests().empty());
    EXPECT_EQ(qvtest::ReadFile(local), "kept");
    EXPECT_NE(qvtest::ReadFile(User / "debug/debug.txt").find("IWARNING:  local copy found: " + local),
              std::string::npos);
}

TEST_F(SIM_InternetTest, FailuresReturnFalseAndLeaveNoFile)
{
    qvtest::TempDir folder;
    // A local file that cannot be created.
    EXPECT_FALSE(
        Internet.DownloadFile("quorvane3/server/check_update.txt", folder / "no/such/folder/a.txt", true));
    // The unwritable target is noticed before any request is sent.
    EXPECT_TRUE(Server.Requests().empty());

    // A host that refuses the connection.
    int closedPort;
    {
        // Takes a free port and gives it up at the end of the scope, which leaves a port number
        // that nothing listens on.
        LocalHttpServer gone({});
        closedPort = gone.Port;
    }
    Internet.OpenLink("127.0.0.1:" + std::to_string(closedPort));
    EXPECT_FALSE(Internet.DownloadFile("quorvane3/server/check_update.txt", folder / "a.txt", true));
    EXPECT_EQ(access((folder / "a.txt").c_str(), F_OK), -1);
    // No answer at all counts as not existing, unlike the 500 answer in
    // FileExistsAsksWithoutTheBody.
    EXPECT_FALSE(Internet.FileExists("quorvane3/server/check_update.txt"));

    const std::string log = qvtest::ReadFile(User / "debug/debug.txt");
    EXPECT_NE(log.find("IERROR: Failed writing local web copy"), std::string::npos);
    EXPECT_NE(log.find("Failed performing network reuqest"), std::string::npos);
}

TEST_F(SIM_InternetTest, FileExistsAsksWithoutTheBody)
{
    EXPECT_TRUE(Internet.FileExists("patches/big.bin"));
    EXPECT_FALSE(Internet.FileExists("missing"));
    EXPECT_TRUE(Internet.FileExists("broken")); // only a 404 says the file is not there
    const std::vector<std::string> requests = Server.Requests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0], "HEAD /patches/big.bin HTTP/1.1");
}

TEST_F(SIM_InternetTest, CopyFileToServerPostsTheBytes)
{
    // The array has 9 bytes with its terminator. Passing 8 posts the text alone.
    const char data[] = "score=12";
    EXPECT_TRUE(Internet.CopyFileToServer("post", data, 8));
    EXPECT_EQ(Server.LastBody(), "score=12");
    EXPECT_TRUE(Internet.CopyFileToServer("post", nullptr, 0));
    // The body from the first post has been overwritten, so the empty post did reach the server.
    EXPECT_EQ(Server.LastBody(), "");
    EXPECT_FALSE(Internet.CopyFileToServer("missing", data, 8));
    EXPECT_EQ(Server.Requests()[0], "POST /post HTTP/1.1");
}
