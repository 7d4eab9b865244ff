// HTTP over Qt Network: one request at a time, answered on the main loop
// while the platform's events are processed. TLS certificates and host names
// are always verified; redirects are handed back to the caller.
#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QSslConfiguration>
#include <QTimer>

#include <algorithm>
#include <string_view>

#include "engine/network_device/network_device_library_api.h"

namespace eng::net {

namespace {

QNetworkAccessManager& network_manager() {
    // Owned by the application object, so it goes away with it.
    static QPointer<QNetworkAccessManager> manager;
    if (!manager) manager = new QNetworkAccessManager(QCoreApplication::instance());
    return *manager;
}

// Splits "Name: value"; false for lines without a name or with line breaks.
bool split_header(const std::string& line, QByteArray& name, QByteArray& value) {
    if (line.find_first_of("\r\n") != std::string::npos) return false;
    auto colon = line.find(':');
    if (colon == std::string::npos) return false;
    name = QByteArray::fromStdString(line.substr(0, colon)).trimmed();
    value = QByteArray::fromStdString(line.substr(colon + 1)).trimmed();
    return !name.isEmpty() && !name.contains(' ');
}

HttpResult result_for_error(QNetworkReply::NetworkError error) {
    switch (error) {
        case QNetworkReply::ConnectionRefusedError: return HttpResult::cant_connect;
        case QNetworkReply::HostNotFoundError: return HttpResult::cant_resolve;
        case QNetworkReply::TimeoutError: return HttpResult::timeout;
        case QNetworkReply::SslHandshakeFailedError: return HttpResult::tls_handshake_error;
        case QNetworkReply::RemoteHostClosedError: return HttpResult::no_response;
        default: return HttpResult::connection_error;
    }
}

// Qt also reports an HTTP error status as a reply error (404 as
// ContentNotFoundError, 500 as InternalServerError, ...): such an answer
// arrived whole. These are the errors Qt derives from a 4xx or 5xx status.
bool is_error_status_mapping(QNetworkReply::NetworkError error) {
    switch (error) {
        case QNetworkReply::ProtocolInvalidOperationError:
        case QNetworkReply::AuthenticationRequiredError:
        case QNetworkReply::ProxyAuthenticationRequiredError:
        case QNetworkReply::ContentAccessDenied:
        case QNetworkReply::ContentNotFoundError:
        case QNetworkReply::ContentOperationNotPermittedError:
        case QNetworkReply::ContentConflictError:
        case QNetworkReply::ContentGoneError:
        case QNetworkReply::UnknownContentError:
        case QNetworkReply::InternalServerError:
        case QNetworkReply::OperationNotImplementedError:
        case QNetworkReply::ServiceUnavailableError:
        case QNetworkReply::UnknownServerError: return true;
        default: return false;
    }
}

// Whether an answer with this status carries a body its Content-Length counts.
bool status_has_body(int status) { return status >= 200 && status != 204 && status != 304; }

struct QtRequest {
    QPointer<QNetworkReply> reply;
    QPointer<QTimer> timer;
    HttpBackend::Callback on_done;
    std::int64_t body_size_limit = -1;
    bool head_request = false;
    std::string body;
    HttpResult abort_reason = HttpResult::success;  // set when we abort

    // Qt must not be aborted from inside the reply's own signals, so the
    // abort runs on the next event; nothing more is read meanwhile.
    void abort_with(HttpResult reason) {
        abort_reason = reason;
        if (reply) QMetaObject::invokeMethod(reply, &QNetworkReply::abort, Qt::QueuedConnection);
    }

    void read_available() {
        if (!reply || abort_reason != HttpResult::success) return;
        QByteArray chunk = reply->readAll();
        body.append(chunk.constData(), static_cast<std::size_t>(chunk.size()));
        if (body_size_limit >= 0 && static_cast<std::int64_t>(body.size()) > body_size_limit) {
            body.clear();
            abort_with(HttpResult::body_size_limit_exceeded);
        }
    }

    void check_declared_length() {
        if (!reply || body_size_limit < 0) return;
        bool known = false;
        qlonglong length = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(&known);
        if (known && length > body_size_limit) abort_with(HttpResult::body_size_limit_exceeded);
    }

    // A status arrived; did the whole body? Qt names a transfer that broke
    // off after the status as an error beside it; a body shorter than its
    // declared length is checked as well, unless Qt decoded a compressed one.
    bool body_arrived_whole(int status) const {
        QNetworkReply::NetworkError error = reply->error();
        if (error != QNetworkReply::NoError && !(status >= 400 && is_error_status_mapping(error))) return false;
        if (head_request || !status_has_body(status)) return true;
        QByteArray encoding = reply->rawHeader("Content-Encoding").trimmed().toLower();
        if (!encoding.isEmpty() && encoding != "identity") return true;
        bool known = false;
        qlonglong length = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(&known);
        return !known || length == static_cast<qlonglong>(body.size() + static_cast<std::size_t>(reply->bytesAvailable()));
    }

    HttpResponse collect() {
        HttpResponse response;
        QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        if (abort_reason != HttpResult::success) {
            response.result = abort_reason;
        } else if (status.isValid()) {
            response.result = body_arrived_whole(status.toInt()) ? HttpResult::success : HttpResult::incomplete_body;
        } else {
            response.result = result_for_error(reply->error());
        }
        if (status.isValid()) response.response_code = status.toInt();
        for (const auto& pair : reply->rawHeaderPairs())
            response.headers.push_back(pair.first.toStdString() + ": " + pair.second.toStdString());
        if (response.result == HttpResult::success) {
            read_available();
            if (abort_reason == HttpResult::success) response.body = std::move(body);
            else response.result = abort_reason;
        }
        return response;
    }

    void finish() {
        if (!reply) return;
        HttpResponse response = collect();
        HttpBackend::Callback callback = std::move(on_done);
        release();
        if (callback) callback(response);
    }

    void release() {
        if (timer) timer->stop();  // it dies with the reply; it must not fire before
        timer = nullptr;
        if (reply) {
            reply->disconnect();
            reply->deleteLater();
        }
        reply = nullptr;
        on_done = nullptr;
        body.clear();
        abort_reason = HttpResult::success;
    }
};

class QtHttpBackend : public HttpBackend {
public:
    ~QtHttpBackend() override { cancel(); }  // aborts a request in flight without calling back
    RequestError start(const HttpRequestParams& params, const char* method, Callback on_done) override;
    void cancel() override;
    bool is_busy() const override { return impl_->reply != nullptr; }

private:
    std::unique_ptr<QtRequest> impl_ = std::make_unique<QtRequest>();
};

void QtHttpBackend::cancel() {
    if (!impl_->reply) return;
    QPointer<QNetworkReply> reply = impl_->reply;
    impl_->release();
    if (reply) reply->abort();
}

RequestError QtHttpBackend::start(const HttpRequestParams& params, const char* method, Callback on_done) {
    if (is_busy()) return RequestError::busy;

    QNetworkRequest request(QUrl(QString::fromStdString(params.url), QUrl::StrictMode));
    for (const auto& line : params.headers) {
        QByteArray name, value;
        if (!split_header(line, name, value)) return RequestError::invalid_header;
        request.setRawHeader(name, value);
    }
    // 3xx answers reach the caller as they are.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setPeerVerifyMode(QSslSocket::VerifyPeer);
    request.setSslConfiguration(tls);

    QByteArray body = QByteArray::fromStdString(params.body);
    QNetworkReply* reply = network_manager().sendCustomRequest(request, method, body);
    if (!reply) return RequestError::invalid_url;

    QtRequest* impl = impl_.get();
    impl->reply = reply;
    impl->on_done = std::move(on_done);
    impl->body_size_limit = params.body_size_limit;
    impl->head_request = std::string_view(method) == "HEAD";
    impl->body.clear();
    impl->abort_reason = HttpResult::success;

    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [impl] { impl->check_declared_length(); });
    QObject::connect(reply, &QIODevice::readyRead, reply, [impl] { impl->read_available(); });
    QObject::connect(reply, &QNetworkReply::finished, reply, [impl] { impl->finish(); });
    if (params.timeout_sec > 0) {
        // A child of the reply, so it goes away with it; real time, since the
        // network does not follow the game's frame clock.
        impl->timer = new QTimer(reply);
        impl->timer->setSingleShot(true);
        QObject::connect(impl->timer, &QTimer::timeout, reply, [impl, reply] {
            if (impl->reply == reply) impl->abort_with(HttpResult::timeout);
        });
        impl->timer->start(static_cast<int>(std::min(params.timeout_sec * 1000.0, 2.0e9)));
    }
    return RequestError::ok;
}

std::unique_ptr<HttpBackend> make_qt_http_backend() { return std::make_unique<QtHttpBackend>(); }

}  // namespace

}  // namespace eng::net

extern "C" __attribute__((visibility("default"))) const eng::net::NetworkDeviceLibraryApi* eng_network_device_library_api() {
    static const eng::net::NetworkDeviceLibraryApi api{eng::net::NetworkDeviceLibraryApi::kVersion,
                                                       &eng::net::make_qt_http_backend};
    return &api;
}
