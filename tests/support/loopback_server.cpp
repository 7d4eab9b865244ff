/*
 * Answers HTTP requests with one accept thread plus a thread per connection. accept_loop hands
 * accepted sockets to serve, which reads and parses the head, reads the body, and has reply_for
 * record the request and choose the reply. mutex_ guards the routes, recorded requests, open
 * sockets and connection threads, which the test's thread shares with the server's. stop first
 * breaks the waits in poll, recv and reply delays, and only then joins the threads.
 */
#include "tests/support/loopback_server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstring>

namespace qbk_test {

namespace {

constexpr std::size_t kMaxHeaderBytes = 64 * 1024;
constexpr std::size_t kMaxBodyBytes = 32 * 1024 * 1024;

bool iequals(const std::string& a, const std::string& b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return std::tolower(x) == std::tolower(y); });
}

std::string trim(const std::string& s) {
    auto begin = s.find_first_not_of(" \t");
    if (begin == std::string::npos) return "";
    auto end = s.find_last_not_of(" \t");
    return s.substr(begin, end - begin + 1);
}

// Decodes in one pass, so decoded output is not read again: "a%2Bb+c" gives "a+b c", the escaped
// plus staying a plus. A percent sign without two hex digits after it is kept as it stands.
std::string decode(const std::string& s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '%' && i + 2 < s.size() && std::isxdigit(s[i + 1]) && std::isxdigit(s[i + 2])) {
            out += static_cast<char>(std::stoi(s.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            out += s[i] == '+' ? ' ' : s[i];
        }
    }
    return out;
}

const char* reason_phrase(int status) {
    switch (status) {
        case 200: return "OK";
        case 201: return "Created";
        case 204: return "No Content";
        case 301: return "Moved Permanently";
        case 302: return "Found";
        case 304: return "Not Modified";
        case 400: return "Bad Request";
        case 401: return "Unauthorized";
        case 403: return "Forbidden";
        case 404: return "Not Found";
        case 500: return "Internal Server Error";
        case 503: return "Service Unavailable";
        // Other codes still need some phrase in the status line, so a route may script any number.
        default: return "Status";
    }
}

bool send_all(int fd, const std::string& data) {
    std::size_t sent = 0;
    while (sent < data.size()) {
        // MSG_NOSIGNAL turns a write to a closed peer into an error return; without it SIGPIPE
        // could end the whole test process. send may take only part of the data, hence the loop.
        ssize_t n = ::send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return false;
        sent += static_cast<std::size_t>(n);
    }
    return true;
}

// Reads until the buffer holds at least `wanted` bytes; false on close or error.
bool read_until_size(int fd, std::string& buffer, std::size_t wanted) {
    char chunk[8192];
    // The buffer may already hold bytes that arrived with the head, so nothing is received when
    // they suffice. It can also end up longer than wanted.
    while (buffer.size() < wanted) {
        ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
        if (n <= 0) return false;
        buffer.append(chunk, static_cast<std::size_t>(n));
    }
    return true;
}

bool parse_head(const std::string& head, RecordedRequest& request) {
    std::size_t line_end = head.find("\r\n");
    std::string request_line = head.substr(0, line_end);
    auto first_space = request_line.find(' ');
    // When there is no first space, npos + 1 wraps to 0 and this search finds nothing either, so
    // the check below covers both.
    auto second_space = request_line.find(' ', first_space + 1);
    if (first_space == std::string::npos || second_space == std::string::npos) return false;
    request.method = request_line.substr(0, first_space);
    std::string target = request_line.substr(first_space + 1, second_space - first_space - 1);
    auto question = target.find('?');
    request.path = target.substr(0, question);
    if (question != std::string::npos) request.query = target.substr(question + 1);
    std::size_t pos = line_end + 2;
    while (pos < head.size()) {
        std::size_t end = head.find("\r\n", pos);
        if (end == std::string::npos) end = head.size();
        std::string line = head.substr(pos, end - pos);
        pos = end + 2;
        if (line.empty()) continue;
        auto colon = line.find(':');
        if (colon == std::string::npos) return false;
        request.headers.emplace_back(line.substr(0, colon), trim(line.substr(colon + 1)));
    }
    return true;
}

}  // namespace

std::string RecordedRequest::header(const std::string& name) const {
    for (const auto& [key, value] : headers)
        if (iequals(key, name)) return value;
    return "";
}

std::string RecordedRequest::query_param(const std::string& name) const {
    std::size_t pos = 0;
    // With "a=1&b=x%20y", the first pair ends at 3 and the next starts at 4; asking for "b"
    // returns "x y". The last pair moves pos past the size, which ends the loop. Names are decoded
    // before comparing, and the first match wins.
    while (pos <= query.size()) {
        std::size_t end = query.find('&', pos);
        if (end == std::string::npos) end = query.size();
        std::string pair = query.substr(pos, end - pos);
        auto eq = pair.find('=');
        if (decode(pair.substr(0, eq)) == name) return eq == std::string::npos ? "" : decode(pair.substr(eq + 1));
        pos = end + 1;
    }
    return "";
}

LoopbackServer::~LoopbackServer() { stop(); }

bool LoopbackServer::start() {
    if (listen_fd_ >= 0) return true;
    stopping_ = false;
    listen_fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listen_fd_ < 0) return false;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel pick a free one; getsockname below reads back which it was. pipe2
    // comes last in the chain, so a failure leaves only the socket to close.
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (::bind(listen_fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listen_fd_, 64) != 0 ||
        ::getsockname(listen_fd_, reinterpret_cast<sockaddr*>(&address), &length) != 0 ||
        ::pipe2(wake_pipe_, O_CLOEXEC) != 0) {
        ::close(listen_fd_);
        listen_fd_ = -1;
        return false;
    }
    port_ = ntohs(address.sin_port);
    accept_thread_ = std::thread([this] { accept_loop(); });
    return true;
}

void LoopbackServer::stop() {
    if (listen_fd_ < 0) return;
    {
        std::lock_guard lock(mutex_);
        // Set under the mutex so that a thread in wait_or_stop cannot check the flag, miss the
        // notification and sleep on. The shutdown wakes threads blocked on their sockets but
        // leaves closing to serve, which owns the descriptors.
        stopping_ = true;
        for (int fd : open_fds_) ::shutdown(fd, SHUT_RDWR);
    }
    stop_signal_.notify_all();
    char byte = 1;
    // The byte wakes accept_loop, whose poll has no timeout.
    [[maybe_unused]] auto written = ::write(wake_pipe_[1], &byte, 1);
    // The accept thread must end first: after that no connection thread can be added, so the swap
    // below takes them all.
    accept_thread_.join();
    std::vector<std::thread> threads;
    {
        std::lock_guard lock(mutex_);
        threads.swap(connection_threads_);
    }
    // Joined without the lock, because serve needs mutex_ to finish.
    for (auto& thread : threads) thread.join();
    ::close(listen_fd_);
    ::close(wake_pipe_[0]);
    ::close(wake_pipe_[1]);
    // Marks the server as stopped: a second stop, such as the destructor's, returns at once, and
    // start may open a new socket.
    listen_fd_ = -1;
    wake_pipe_[0] = wake_pipe_[1] = -1;
}

std::string LoopbackServer::base_url() const { return "http://127.0.0.1:" + std::to_string(port_); }

void LoopbackServer::set_route(const std::string& method, const std::string& path, ScriptedReply reply) {
    // The handler keeps its own copy of the reply and returns a fresh one per request, so serve
    // can change drop_connection without altering the route.
    set_route_handler(method, path, [reply](const RecordedRequest&) { return reply; });
}

void LoopbackServer::set_route_handler(const std::string& method, const std::string& path, Handler handler) {
    std::lock_guard lock(mutex_);
    routes_[{method, path}] = std::move(handler);
}

std::vector<RecordedRequest> LoopbackServer::requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

std::size_t LoopbackServer::request_count() const {
    std::lock_guard lock(mutex_);
    return requests_.size();
}

void LoopbackServer::clear_requests() {
    std::lock_guard lock(mutex_);
    requests_.clear();
}

void LoopbackServer::accept_loop() {
    for (;;) {
        pollfd fds[2] = {{listen_fd_, POLLIN, 0}, {wake_pipe_[0], POLLIN, 0}};
        if (::poll(fds, 2, -1) < 0) continue;
        if (stopping_ || (fds[1].revents & POLLIN)) return;
        if (!(fds[0].revents & POLLIN)) continue;
        int fd = ::accept4(listen_fd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) continue;
        std::lock_guard lock(mutex_);
        // stop may have walked open_fds_ between the accept and this lock. A socket added now
        // would miss its shutdown and could hold up the join, so it is closed here instead.
        if (stopping_) {
            ::close(fd);
            return;
        }
        open_fds_.push_back(fd);
        connection_threads_.emplace_back([this, fd] { serve(fd); });
    }
}

bool LoopbackServer::wait_or_stop(int delay_ms) {
    std::unique_lock lock(mutex_);
    // True when the whole delay passed, false when stop cut it short or had already begun.
    return !stop_signal_.wait_for(lock, std::chrono::milliseconds(delay_ms), [this] { return stopping_.load(); });
}

ScriptedReply LoopbackServer::reply_for(const RecordedRequest& request) {
    Handler handler;
    {
        std::lock_guard lock(mutex_);
        requests_.push_back(request);
        auto found = routes_.find({request.method, request.path});
        if (found != routes_.end()) handler = found->second;
    }
    if (!handler) return ScriptedReply{404, {{"Content-Type", "text/plain"}}, "not found"};
    return handler(request);
}

void LoopbackServer::serve(int fd) {
    std::string buffer;
    std::size_t head_end = std::string::npos;
    char chunk[8192];
    // The size is checked before each read, so the buffer can pass the limit by less than one
    // chunk. A head still unfinished then, or cut off by a close, leaves head_end at npos and gets
    // a 400.
    while ((head_end = buffer.find("\r\n\r\n")) == std::string::npos && buffer.size() < kMaxHeaderBytes) {
        ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
        if (n <= 0) break;
        buffer.append(chunk, static_cast<std::size_t>(n));
    }
    RecordedRequest request;
    bool ok = head_end != std::string::npos && parse_head(buffer.substr(0, head_end), request);
    if (ok) {
        std::size_t body_length = 0;
        std::string declared = request.header("Content-Length");
        if (!declared.empty()) body_length = std::min<std::size_t>(std::stoull(declared), kMaxBodyBytes);
        // Skips the four bytes of the blank-line marker; what follows is body that came along with
        // the head. A body that ends early makes ok false, so that request is answered with 400
        // and not recorded.
        std::string rest = buffer.substr(head_end + 4);
        ok = read_until_size(fd, rest, body_length);
        request.body = rest.substr(0, body_length);
    }
    ScriptedReply reply = ok ? reply_for(request) : ScriptedReply{400, {}, "bad request"};
    if (reply.delay_ms > 0 && !wait_or_stop(reply.delay_ms)) reply.drop_connection = true;
    if (!reply.drop_connection) {
        std::string out = "HTTP/1.1 " + std::to_string(reply.status) + " " + reason_phrase(reply.status) + "\r\n";
        bool has_length = false;
        for (const auto& [name, value] : reply.headers) {
            has_length = has_length || iequals(name, "Content-Length") || iequals(name, "Transfer-Encoding");
            out += name + ": " + value + "\r\n";
        }
        if (!has_length) out += "Content-Length: " + std::to_string(reply.body.size()) + "\r\n";
        out += "Connection: close\r\n\r\n";
        // HEAD gets the same headers, including the length of the body it does not receive.
        if (request.method != "HEAD") out += reply.body;
        send_all(fd, out);
    }
    {
        std::lock_guard lock(mutex_);
        // Removed before the close below: the kernel may reuse the number at once, and stop would
        // then shut down an unrelated descriptor.
        open_fds_.erase(std::remove(open_fds_.begin(), open_fds_.end(), fd), open_fds_.end());
    }
    if (reply.reset_after) {
        wait_or_stop(100);  // let the client read what was sent first
        linger abrupt{1, 0};  // closing with a zero linger sends RST
        ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &abrupt, sizeof abrupt);
    } else {
        ::shutdown(fd, SHUT_RDWR);
    }
    ::close(fd);
}

}  // namespace qbk_test
