/*
 * Decides from the scheme and host whether a URL may be fetched, and cuts the origin out of an
 * address. check_url parses strictly with QUrl and asks is_loopback_host only for plain http.
 * url_origin works on the text alone and validates nothing.
 */
#include "engine/net/url_policy.h"

#include <arpa/inet.h>

#include <QString>
#include <QUrl>

namespace eng::net {

// Literal addresses only (a URL's host comes here in its normal form):
// 127.0.0.0/8, ::1 and IPv4 loopback addresses mapped into IPv6.
bool is_loopback_host(std::string_view host) {
    // "[::1]" becomes "::1", as inet_pton takes no brackets.
    if (host.size() >= 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
    const std::string name(host);
    if (QString::fromStdString(name).compare("localhost", Qt::CaseInsensitive) == 0) return true;
    in_addr v4{};
    if (inet_pton(AF_INET, name.c_str(), &v4) == 1) return (ntohl(v4.s_addr) >> 24) == 127;
    in6_addr v6{};
    if (inet_pton(AF_INET6, name.c_str(), &v6) != 1) return false;
    // A mapped address keeps its IPv4 part in bytes 12 to 15, so byte 12 is 127 for
    // ::ffff:127.0.0.1.
    return IN6_IS_ADDR_LOOPBACK(&v6) || (IN6_IS_ADDR_V4MAPPED(&v6) && v6.s6_addr[12] == 127);
}

RequestError check_url(std::string_view url) {
    QUrl parsed(QString::fromUtf8(url.data(), static_cast<qsizetype>(url.size())), QUrl::StrictMode);
    if (!parsed.isValid() || parsed.host().isEmpty()) return RequestError::invalid_url;
    const QString scheme = parsed.scheme().toLower();
    if (scheme == "https") return RequestError::ok;
    if (scheme != "http") return RequestError::invalid_url;
    return is_loopback_host(parsed.host().toStdString()) ? RequestError::ok : RequestError::insecure_url;
}

std::string url_origin(std::string_view url) {
    const auto scheme_end = url.find("://");
    if (scheme_end == std::string_view::npos) return "";
    const std::string_view origin = url.substr(0, url.find_first_of("/?#", scheme_end + 3));
    return QString::fromUtf8(origin.data(), static_cast<qsizetype>(origin.size())).toLower().toStdString();
}

}  // namespace eng::net
