// A small HTTP server of the tests' own on 127.0.0.1: canned replies by path, requests recorded.
#include "QVHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace qvtest
{
namespace
{
// Answers HTTP requests on a loopback socket from a worker thread, so a test can set routes and
// read back requests while its client runs. The constructor binds the socket, learns the port and
// starts Serve, which accepts one connection at a time and hands it to Answer. Answer reads the
// headers, records the request line, copies the matching reply and sends it. Guard protects the
// routes and the recorded lines, which both threads use. BStop ends the accept loop and the
// replies that would otherwise run on.
constexpr int kPollMs = 20;

bool SendAll(int connection, const std::string& bytes)
{
    // send may take only part of the bytes, so the loop goes on from what was sent. MSG_NOSIGNAL
    // turns a closed peer into an error return, where SIGPIPE would end the test program.
    size_t sent = 0;
    while (sent < bytes.size())
    {
        const ssize_t n = send(connection, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return false;
        sent += static_cast<size_t>(n);
    }
    return true;
}

// True once the client has closed its side (or the socket failed).
bool ClientGone(int connection, int waitMs)
{
    pollfd peer{connection, POLLIN, 0};
    if (poll(&peer, 1, waitMs) <= 0) return false;
    char byte;
    // Peeking leaves any data in the socket: 0 is the client's close, while waiting bytes mean it
    // is still there.
    return recv(connection, &byte, 1, MSG_PEEK | MSG_DONTWAIT) <= 0;
}
} // namespace

HttpServer::HttpServer()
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
    // Started last, so the worker finds the listener and port set. After a failed bind or listen
    // there is no worker and Port stays 0.
    Worker = std::thread([this] { Serve(); });
}

HttpServer::~HttpServer()
{
    BStop.store(true);
    // Joined before the close, so the worker never polls a closed descriptor.
    if (Worker.joinable()) Worker.join();
    close(Listener);
}

void HttpServer::SetRoute(const std::string& target, Reply reply)
{
    std::lock_guard<std::mutex> lock(Guard);
    Routes[target] = std::move(reply);
}

void HttpServer::ClearRoutes()
{
    std::lock_guard<std::mutex> lock(Guard);
    Routes.clear();
}

std::vector<std::string> HttpServer::Requests()
{
    std::lock_guard<std::mutex> lock(Guard);
    return Seen;
}

void HttpServer::ClearRequests()
{
    std::lock_guard<std::mutex> lock(Guard);
    Seen.clear();
}

void HttpServer::Serve()
{
    while (!BStop.load())
    {
        pollfd waiting{Listener, POLLIN, 0};
        // The timeout bounds how long an idle worker takes to notice BStop.
        if (poll(&waiting, 1, kPollMs) <= 0) continue;
        const int connection = accept(Listener, nullptr, nullptr);
        if (connection < 0) continue;
        Answer(connection);
        close(connection);
    }
}

void HttpServer::Answer(int connection)
{
    std::string request;
    char buffer[4096];
    while (request.find("\r\n\r\n") == std::string::npos)
    {
        const ssize_t got = recv(connection, buffer, sizeof buffer, 0);
        if (got <= 0) return;
        request.append(buffer, static_cast<size_t>(got));
    }
    const std::string line = request.substr(0, request.find("\r\n"));
    // In "GET /a HTTP/1.1" start is 4 and the next space is at 6, which gives "/a". A query string
    // stays part of the target.
    const size_t start = line.find(' ') + 1;
    const std::string target = line.substr(start, line.find(' ', start) - start);

    Reply reply;
    {
        // The reply is copied under the lock and sent without it, so a long reply does not block
        // SetRoute or Requests.
        std::lock_guard<std::mutex> lock(Guard);
        Seen.push_back(line);
        const auto route = Routes.find(target);
        if (route == Routes.end())
            reply = Reply{404, "not found", "", Reply::NORMAL};
        else
            reply = route->second;
    }

    std::string head = "HTTP/1.1 " + std::to_string(reply.Status) + " Canned\r\n" + reply.ExtraHeaders +
                       "Connection: close\r\n";
    // The other modes give no length, so the client cannot tell from the headers where the body
    // ends.
    if (reply.Mode == Reply::NORMAL) head += "Content-Length: " + std::to_string(reply.Body.size()) + "\r\n";
    head += "\r\n";
    if (!SendAll(connection, head)) return;
    switch (reply.Mode)
    {
    case Reply::NORMAL:
        SendAll(connection, reply.Body);
        break;
    case Reply::ENDLESS:
        while (!BStop.load() && SendAll(connection, reply.Body))
        {
        }
        break;
    case Reply::STALL:
        SendAll(connection, reply.Body);
        while (!BStop.load() && !ClientGone(connection, kPollMs))
        {
        }
        break;
    }
}
} // namespace qvtest
