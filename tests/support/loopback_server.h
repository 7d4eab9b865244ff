// A small HTTP/1.1 server on 127.0.0.1 with an ephemeral port, for tests.
// It records every request as it arrived (header order and raw body bytes
// kept) and answers from scripted replies per route. Every answer closes its
// connection, so each request is seen exactly once.
#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace qbk_test {

using HeaderList = std::vector<std::pair<std::string, std::string>>;

struct RecordedRequest {
    std::string method;
    std::string path;   // without the query
    std::string query;  // raw, without "?"
    HeaderList headers; // in the order received, names as sent
    std::string body;   // raw bytes
    // First header of that name (case-insensitive), or "".
    std::string header(const std::string& name) const;
    // Percent-decoded value of a query parameter, or "".
    std::string query_param(const std::string& name) const;
};

struct ScriptedReply {
    int status = 200;
    HeaderList headers;  // a Content-Length or Transfer-Encoding given here is sent as it stands
    std::string body;
    int delay_ms = 0;             // wait before answering (ends early on stop)
    bool drop_connection = false; // close the connection without any answer
    bool reset_after = false;     // end with a reset (RST) instead of a clean close
};

class LoopbackServer {
public:
    using Handler = std::function<ScriptedReply(const RecordedRequest&)>;

    LoopbackServer() = default;
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    bool start();  // false when no port could be bound
    void stop();   // ends delays, closes connections, joins every thread
    int port() const { return port_; }
    std::string base_url() const;  // "http://127.0.0.1:<port>"

    // Exact method and path; later calls replace earlier ones. Requests that
    // match no route get 404.
    void set_route(const std::string& method, const std::string& path, ScriptedReply reply);
    void set_route_handler(const std::string& method, const std::string& path, Handler handler);

    std::vector<RecordedRequest> requests() const;
    std::size_t request_count() const;
    void clear_requests();

private:
    void accept_loop();
    void serve(int fd);
    ScriptedReply reply_for(const RecordedRequest& request);
    bool wait_or_stop(int delay_ms);

    mutable std::mutex mutex_;
    std::condition_variable stop_signal_;
    std::map<std::pair<std::string, std::string>, Handler> routes_;
    std::vector<RecordedRequest> requests_;
    std::vector<int> open_fds_;
    std::vector<std::thread> connection_threads_;
    std::thread accept_thread_;
    std::atomic<bool> stopping_{false};
    int listen_fd_ = -1;
    int wake_pipe_[2] = {-1, -1};
    int port_ = 0;
};

}  // namespace qbk_test
