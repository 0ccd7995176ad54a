// The HTTP module: GET requests over Qt Network.
#include "platform/http_module.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace tarvex_http {
namespace {

class NetworkReply final : public platform::HttpReply {
public:
    NetworkReply(QNetworkReply* reply, platform::HttpListener* listener) : reply_(reply) {
        // The calls go through `context_`, so they end with this object.
        QObject::connect(reply, &QNetworkReply::socketStartedConnecting, &context_,
                         [listener] { listener->connecting(); });
        QObject::connect(reply, &QNetworkReply::requestSent, &context_, [listener] { listener->request_sent(); });
        QObject::connect(reply, &QNetworkReply::metaDataChanged, &context_,
                         [listener] { listener->headers_changed(); });
        QObject::connect(reply, &QNetworkReply::readyRead, &context_, [listener] { listener->ready_read(); });
        QObject::connect(reply, &QNetworkReply::finished, &context_, [listener] { listener->finished(); });
    }

    ~NetworkReply() override {
        QObject::disconnect(reply_, nullptr, &context_, nullptr);
        // A reply that already failed stops by itself; aborting it again would
        // report a second error.
        if (reply_->isRunning() && reply_->error() == QNetworkReply::NoError) reply_->abort();
        // Possibly destroyed from one of the reply's own signals.
        reply_->deleteLater();
    }

    int status() const override { return reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(); }
    QString reason_phrase() const override {
        return reply_->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
    }
    bool has_header(const QByteArray& name) const override { return reply_->hasRawHeader(name); }
    QByteArray header(const QByteArray& name) const override { return reply_->rawHeader(name); }
    qint64 content_length() const override {
        const QVariant length = reply_->header(QNetworkRequest::ContentLengthHeader);
        return length.isValid() ? length.toLongLong() : -1;
    }
    QUrl url() const override { return reply_->url(); }
    qint64 bytes_available() const override { return reply_->bytesAvailable(); }
    QByteArray read_all() override { return reply_->readAll(); }
    QString error_text() const override {
        return reply_->error() == QNetworkReply::NoError ? QString() : reply_->errorString();
    }

private:
    QNetworkReply* reply_;
    QObject context_;
};

class NetworkClient final : public platform::HttpClient {
public:
    std::unique_ptr<platform::HttpReply> get(const QUrl& url, qint64 read_ahead,
                                             platform::HttpListener* listener) override {
        QNetworkRequest request(url);
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
        request.setTransferTimeout(0);
        // The body is kept byte for byte as the server sent it.
        request.setRawHeader("Accept-Encoding", "identity");
        QNetworkReply* reply = manager_.get(request);
        reply->setReadBufferSize(read_ahead);
        return std::make_unique<NetworkReply>(reply, listener);
    }

private:
    QNetworkAccessManager manager_;
};

std::unique_ptr<platform::HttpClient> make_client() { return std::make_unique<NetworkClient>(); }

}  // namespace
}  // namespace tarvex_http

// The one symbol the module shows to the program.
extern "C" __attribute__((visibility("default"))) const platform::HttpModule* tarvex_http_module() {
    static const platform::HttpModule table{platform::http_module_abi, tarvex_http::make_client};
    return &table;
}
