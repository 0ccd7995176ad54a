#pragma once
#include <QByteArray>
#include <QByteArrayList>
#include <QHash>
#include <QString>
#include <QStringList>

class QProcess;
class QTemporaryDir;

namespace testing_support {

// The local stand-in of the vendor's web and FTP services (tools/vendor_stub),
// started once per test program on free loopback ports and stopped when the
// application object goes away. Its data folder is made once from a fixed seed
// and reused by every test program; the FTP root, the request log and the
// scenario file are this program's own.
class VendorStub {
public:
    // The read-only FTP account; the writable one is the program's own upload account.
    static constexpr const char* ftp_reader = "viewer@orlenda.example";
    static constexpr const char* ftp_reader_password = "lookonly";

    // The running stand-in, started on the first call.
    static VendorStub& instance();

    bool started() const { return http_port_ > 0 && ftp_port_ > 0; }
    QString start_error() const { return error_; }

    int http_port() const { return http_port_; }
    int ftp_port() const { return ftp_port_; }
    QString host() const { return QStringLiteral("127.0.0.1"); }
    // "127.0.0.1:<port>": the value ORLENDA_WEB_HOST takes.
    QString web_host() const;
    QString base_url() const;      // "http://127.0.0.1:<port>"
    QString retrieve_url() const;  // base_url() + "/modules.php?name=Retrieve"
    // The environment that points the program at the stand-in.
    QHash<QByteArray, QString> environment() const;

    QString data_dir() const { return data_dir_; }
    QString ftp_root() const { return ftp_root_; }
    QString request_log_path() const { return log_path_; }
    QString scenario_path() const { return scenario_path_; }

    // One line "METHOD TARGET" per request, raw as it arrived.
    QByteArrayList request_log() const;
    void clear_request_log() const;
    // Replaces the faults on demand (read again at every request); "" serves normally.
    bool set_scenario(const QByteArray& text) const;
    // The known accounts of the data folder: name -> password.
    QHash<QString, QString> accounts() const;

    // Arguments that start another stand-in the same way (for tests of the
    // stand-in itself), with the given work folder and the shared data folder.
    QStringList arguments_for(const QString& work_dir) const;
    static QString python();
    static QString script();

    VendorStub(const VendorStub&) = delete;
    VendorStub& operator=(const VendorStub&) = delete;

private:
    VendorStub();
    ~VendorStub();
    static void stop_instance();

    QTemporaryDir* work_ = nullptr;
    QProcess* process_ = nullptr;
    int http_port_ = 0;
    int ftp_port_ = 0;
    QString data_dir_;
    QString ftp_root_;
    QString log_path_;
    QString scenario_path_;
    QString error_;
};

// The fields of the stand-in's first line ("vendor_stub http=.. ftp=.. data=.."), values decoded.
QHash<QString, QString> parse_vendor_stub_banner(const QByteArray& line);

}  // namespace testing_support
