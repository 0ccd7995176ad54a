/*
 * Runs a Python script as a child process that plays the web and FTP services, and tells tests how
 * to reach it. The constructor blocks until the child prints one banner line, from which the
 * ports, the data folder, the FTP root and the log path are taken. After that the two sides meet
 * through files: tests write the scenario file and read or cut the request log. Check started()
 * before relying on any of these values.
 */
#include "support/vendor_stub.h"

#include "support/test_env.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QUrl>

#include <unistd.h>

namespace testing_support {
namespace {

VendorStub* the_stub = nullptr;

// The first run of a new generator writes the data folder: allow for it.
constexpr int start_timeout_ms = 90000;

}  // namespace

// Values are percent-encoded, so a space inside a path does not break the split into words:
// "data=/tmp/a%20b" gives data -> "/tmp/a b". The cut is at the first '=', so later ones stay in
// the value. A line with another first word gives an empty hash.
QHash<QString, QString> parse_vendor_stub_banner(const QByteArray& line) {
    QHash<QString, QString> fields;
    const QList<QByteArray> words = line.trimmed().split(' ');
    if (words.isEmpty() || words.front() != "vendor_stub") return fields;
    for (qsizetype i = 1; i < words.size(); ++i) {
        const qsizetype eq = words[i].indexOf('=');
        if (eq > 0) fields.insert(QString::fromUtf8(words[i].left(eq)),
                                  QUrl::fromPercentEncoding(words[i].mid(eq + 1)));
    }
    return fields;
}

QString VendorStub::python() { return QStringLiteral("/usr/bin/python3"); }  // the one with pyftpdlib
QString VendorStub::script() { return source_dir() + "/tools/vendor_stub/vendor_stub.py"; }

VendorStub& VendorStub::instance() {
    if (!the_stub) {
        // The pointer is kept even when the start fails, so later calls return the same failed
        // object instead of waiting again. The post routine runs while the QCoreApplication is
        // being destroyed.
        the_stub = new VendorStub;
        qAddPostRoutine(&VendorStub::stop_instance);
    }
    return *the_stub;
}

void VendorStub::stop_instance() {
    delete the_stub;
    the_stub = nullptr;
}

VendorStub::VendorStub() : work_(new QTemporaryDir), process_(new QProcess) {
    if (!work_->isValid()) {
        error_ = "no temporary folder for the vendor stand-in";
        return;
    }
    scenario_path_ = work_->filePath("scenario.txt");
    // The user id in the name gives each user a separate cache folder.
    const QString cache = QDir::tempPath() + "/tarvex-vendor-stub-" + QString::number(::getuid());
    process_->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // Standard input stays open: when this program dies, the stand-in sees its end and stops.
    process_->start(python(), {script(), "--data-cache", cache, "--work", work_->path(), "--scenario",
                               scenario_path_, "--stop-on-eof"});
    QElapsedTimer waited;
    waited.start();
    QByteArray output;
    // Waits in steps of 200 ms, without needing an event loop. A child that has exited ends the
    // wait early, but only once its remaining output has been read.
    while (!output.contains('\n') && waited.elapsed() < start_timeout_ms) {
        if (process_->state() == QProcess::NotRunning && !process_->bytesAvailable()) break;
        process_->waitForReadyRead(200);
        output += process_->readAllStandardOutput();
    }
    const QHash<QString, QString> fields = parse_vendor_stub_banner(output.left(output.indexOf('\n')));
    // A missing field reads as an empty string and so as port 0, which makes started() false.
    http_port_ = fields.value("http").toInt();
    ftp_port_ = fields.value("ftp").toInt();
    data_dir_ = fields.value("data");
    ftp_root_ = fields.value("ftp_root");
    log_path_ = fields.value("log");
    if (!started()) error_ = "the vendor stand-in did not start: " + QString::fromUtf8(output);
}

VendorStub::~VendorStub() {
    // Asks the child to stop and kills it only after 10 seconds; the work folder is deleted last
    // because the child uses it.
    if (process_->state() != QProcess::NotRunning) {
        process_->terminate();
        if (!process_->waitForFinished(10000)) {
            process_->kill();
            process_->waitForFinished(5000);
        }
    }
    delete process_;
    delete work_;
}

QString VendorStub::web_host() const { return host() + ":" + QString::number(http_port_); }
QString VendorStub::base_url() const { return "http://" + web_host(); }
QString VendorStub::retrieve_url() const { return base_url() + "/modules.php?name=Retrieve"; }

QHash<QByteArray, QString> VendorStub::environment() const {
    return {{"ORLENDA_WEB_HOST", web_host()},
            {"ORLENDA_FTP_HOST", host()},
            {"ORLENDA_FTP_PORT", QString::number(ftp_port_)}};
}

QByteArrayList VendorStub::request_log() const {
    QByteArrayList lines;
    // The newline after the last entry leaves an empty piece: two logged requests split into
    // three, and the third is dropped.
    for (const QByteArray& line : read_all(log_path_).split('\n'))
        if (!line.isEmpty()) lines.append(line);
    return lines;
}

void VendorStub::clear_request_log() const {
    // The stand-in appends, so after the cut its next line starts the file.
    QFile(log_path_).resize(0);
}

bool VendorStub::set_scenario(const QByteArray& text) const {
    // QSaveFile replaces the target only on commit(), so a request served meanwhile reads the old
    // or the new scenario, not half of one.
    QSaveFile file(scenario_path_);
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size() && file.commit();
}

QHash<QString, QString> VendorStub::accounts() const {
    QHash<QString, QString> result;
    for (const QByteArray& line : read_all(data_dir_ + "/accounts.txt").split('\n')) {
        // Splits at the first tab; lines without a tab or with an empty name are skipped.
        const qsizetype tab = line.indexOf('\t');
        if (tab > 0) result.insert(QString::fromUtf8(line.left(tab)), QString::fromUtf8(line.mid(tab + 1)));
    }
    return result;
}

QStringList VendorStub::arguments_for(const QString& work_dir) const {
    // Passes the folder already in use as --data, where the constructor gives --data-cache.
    return {script(), "--data", data_dir_, "--work", work_dir};
}

}  // namespace testing_support
