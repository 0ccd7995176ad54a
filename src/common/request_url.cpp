/*
 * Builds request addresses by joining fixed keys and encoded values, then parses and checks them.
 */
#include "common/request_url.h"

namespace common {

QByteArray encode_query_value(const QString& value) {
    // QByteArray::toPercentEncoding leaves exactly the unreserved set alone.
    return value.toUtf8().toPercentEncoding();
}

QString build_request_url(const QString& base, std::initializer_list<std::pair<const char*, QString>> parts) {
    QString url = base;
    for (const auto& [key, value] : parts) {
        url += QLatin1String(key);
        // Encoded bytes are plain ASCII, so Latin-1 loses nothing: "a&b c" arrives as "a%26b%20c".
        url += QString::fromLatin1(encode_query_value(value));
    }
    return url;
}

// Strict mode makes a malformed address an invalid QUrl, which is_web_address refuses, instead of
// repairing it.
QUrl request_url(const QString& address) { return QUrl::fromEncoded(address.toUtf8(), QUrl::StrictMode); }

bool is_web_address(const QUrl& url) {
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) &&
           !url.host().isEmpty();
}

}  // namespace common
