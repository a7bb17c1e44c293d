// A small HTTP/1.1 server on 127.0.0.1 for tests, on cpp-httplib: fixed answers by path (GET and
// POST), answers that can be held back until the server stops, and a log of the requests seen.
#pragma once

#include <atomic>
#include <chrono>
#include <httplib.h>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class LocalHttpServer {
public:
    struct Answer {
        int status = 200;
        std::string content_type = "application/json";
        std::string body;
        std::vector<std::string> headers;  // extra "Name: value" lines
        int delay_ms = 0;                  // held back this long (cut short when the server stops)
    };
    // One request as the server received it.
    struct Seen {
        std::string method;
        std::string path;
        std::multimap<std::string, std::string> params;  // the query, decoded
        std::multimap<std::string, std::string, httplib::detail::ci> headers;
        std::string body;

        std::string header(const std::string& name) const {
            auto it = headers.find(name);
            return it == headers.end() ? std::string() : it->second;
        }
        std::string param(const std::string& name) const {
            auto it = params.find(name);
            return it == params.end() ? std::string() : it->second;
        }
    };

    LocalHttpServer() {
        auto handler = [this](const httplib::Request& req, httplib::Response& res) { serve(req, res); };
        server_.Get(".*", handler);
        server_.Post(".*", handler);
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // A stop before the server runs would be missed and leave the thread listening.
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    ~LocalHttpServer() {
        stopping_ = true;
        server_.stop();
        thread_.join();
    }

    void route(const std::string& path, Answer answer) {
        std::lock_guard lock(mutex_);
        routes_[path] = std::move(answer);
    }
    int port() const { return port_; }
    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
    std::string base_url() const { return url(""); }
    // The requests received so far, oldest first.
    std::vector<Seen> requests() const {
        std::lock_guard lock(mutex_);
        return seen_;
    }

private:
    void serve(const httplib::Request& req, httplib::Response& res) {
        Answer answer{404, "text/plain", "not found", {}, 0};
        {
            std::lock_guard lock(mutex_);
            seen_.push_back({req.method, req.path, {req.params.begin(), req.params.end()},
                             {req.headers.begin(), req.headers.end()}, req.body});
            if (auto it = routes_.find(req.path); it != routes_.end()) answer = it->second;
        }
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(answer.delay_ms);
        while (!stopping_ && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        res.status = answer.status;
        for (const std::string& h : answer.headers) {
            const size_t colon = h.find(':');
            if (colon == std::string::npos) continue;
            const size_t value = h.find_first_not_of(' ', colon + 1);
            res.set_header(h.substr(0, colon), value == std::string::npos ? "" : h.substr(value));
        }
        res.set_content(answer.body, answer.content_type);
    }

    httplib::Server server_;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::thread thread_;
    mutable std::mutex mutex_;
    std::map<std::string, Answer> routes_;
    std::vector<Seen> seen_;
};
