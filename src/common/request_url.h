#pragma once
#include <QByteArray>
#include <QString>
#include <QUrl>
#include <initializer_list>
#include <utility>

// Every request address the programs send is built here, so a value from
// outside (a title, a password, a user name) can never add, split or cut a
// query key.
namespace common {

// `value` as UTF-8, percent-encoded except the unreserved characters of
// RFC 3986 (A-Z a-z 0-9 - . _ ~), which stay as they are: an ordinary value
// such as "Night_Train_full.jpg" comes out unchanged.
QByteArray encode_query_value(const QString& value);

// `base` followed, for each part, by its key text as given (e.g. "&Name=")
// and the encoded value. `base` and the keys are the program's own text and
// are taken literally.
QString build_request_url(const QString& base, std::initializer_list<std::pair<const char*, QString>> parts);

// The address as a QUrl that keeps its bytes exactly as built (nothing
// decoded or re-encoded).
QUrl request_url(const QString& address);

// True for an http or https address with a host.
bool is_web_address(const QUrl& url);

}  // namespace common
