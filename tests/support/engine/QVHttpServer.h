// A small HTTP server of the tests' own on 127.0.0.1: canned replies by path, requests recorded.
#pragma once

/*
 * Listens on an ephemeral loopback port (Host() gives "127.0.0.1:<port>") and answers one
 * connection at a time on a thread of its own. Each request target is looked up in the routes
 * (exact match); an unknown one gets 404. A reply may also be endless (the body repeats until
 * the client hangs up) or stall (the headers and a first chunk, then silence until the client
 * hangs up), to test a client's caps and time limits. Every request line ("GET /path
 * HTTP/1.1") is recorded in arrival order. Routes may be changed between requests.
 */

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace qvtest
{
class HttpServer
{
public:
    struct Reply
    {
        enum MODE
        {
            NORMAL,
            ENDLESS,
            STALL,
        };
        int Status = 200;
        std::string Body;
        std::string ExtraHeaders; // whole lines, each ending in "\r\n" ("Location: ...\r\n")
        MODE Mode = NORMAL;
    };

    HttpServer();
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    void SetRoute(const std::string& target, Reply reply);
    void ClearRoutes();
    std::string Host() const { return "127.0.0.1:" + std::to_string(Port); }
    std::vector<std::string> Requests();
    void ClearRequests();

    int Port = 0;

private:
    void Serve();
    void Answer(int connection);

    int Listener = -1;
    std::atomic<bool> BStop{false};
    std::thread Worker;
    std::mutex Guard; // Routes and Seen
    std::map<std::string, Reply> Routes;
    std::vector<std::string> Seen;
};
} // namespace qvtest
