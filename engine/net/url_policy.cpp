#include "engine/net/url_policy.h"

#include <QHostAddress>
#include <QString>
#include <QUrl>

namespace eng::net {

bool is_loopback_host(std::string_view host) {
    QString name = QString::fromUtf8(host.data(), static_cast<qsizetype>(host.size()));
    if (name.startsWith('[') && name.endsWith(']')) name = name.mid(1, name.size() - 2);
    if (name.compare("localhost", Qt::CaseInsensitive) == 0) return true;
    QHostAddress address;
    return address.setAddress(name) && address.isLoopback();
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
