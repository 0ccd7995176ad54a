#pragma once
#include <QByteArray>
#include <QString>
#include <QUrl>

#include <memory>

// The table of entry points of the HTTP module (tarvex_http.so). Qt Network
// and what it brings along (Kerberos, the proxy library) are opened with the
// first transfer, not with every start of the programs.
namespace platform {

// Told what a request on the wire does, on the event loop of the thread that
// sent it. The listener may destroy the reply from any of these calls.
class HttpListener {
public:
    virtual void connecting() = 0;  // a connection to the server is being opened
    virtual void request_sent() = 0;
    virtual void headers_changed() = 0;  // a status line and headers have arrived
    virtual void ready_read() = 0;
    virtual void finished() = 0;

protected:
    ~HttpListener() = default;
};

// One GET on the wire.
class HttpReply {
public:
    // Stops the request if it still runs; its listener hears nothing more.
    virtual ~HttpReply() = default;
    virtual int status() const = 0;  // 0 until the status line has arrived
    virtual QString reason_phrase() const = 0;
    virtual bool has_header(const QByteArray& name) const = 0;
    virtual QByteArray header(const QByteArray& name) const = 0;
    virtual qint64 content_length() const = 0;  // -1 when the server gave none
    virtual QUrl url() const = 0;
    virtual qint64 bytes_available() const = 0;
    virtual QByteArray read_all() = 0;
    // Why the request failed on the wire; empty while it has not.
    virtual QString error_text() const = 0;
};

// The requests of one owner; it outlives its replies.
class HttpClient {
public:
    virtual ~HttpClient() = default;
    // A GET of exactly `url`: redirects are left to the caller, nothing times
    // the request out, and the body comes as the server sent it (no content
    // coding asked for). At most `read_ahead` bytes are read ahead of the caller.
    virtual std::unique_ptr<HttpReply> get(const QUrl& url, qint64 read_ahead, HttpListener* listener) = 0;
};

struct HttpModule {
    int abi;  // http_module_abi of the build that made the module
    std::unique_ptr<HttpClient> (*make_client)();
};

inline constexpr int http_module_abi = 1;
inline constexpr const char* http_module_file = "tarvex_http.so";
inline constexpr const char* http_module_entry = "tarvex_http_module";

// The module's table, opened on the first call; nullptr (reported once) when
// the module cannot be opened or was built for another program version.
const HttpModule* http_module();

}  // namespace platform
