#pragma once
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QTemporaryDir>
#include <QThread>
#include <cups/cups.h>
#include <csignal>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

// A CUPS daemon of the test's own, with its configuration, spool, logs and
// socket in a temporary folder; the process talks to it instead of the system's.
// cups-pdf must run as root and reads its settings only from /etc/cups, so the
// daemon runs in a mount namespace of its own where /etc/cups is the private
// folder: the system's CUPS and its files are never touched. Where that cannot
// be (not root, no namespaces), why() says so and the test is skipped.
namespace print_testing {

class PrivateCups {
public:
    PrivateCups() { start(); }
    ~PrivateCups() {
        cupsSetServer(nullptr);
        if (server_set_ && had_server_.isNull()) qunsetenv("CUPS_SERVER");
        else if (server_set_) qputenv("CUPS_SERVER", had_server_);
        if (daemon_.state() == QProcess::NotRunning) return;
        resume();
        daemon_.terminate();
        if (!daemon_.waitForFinished(10000)) daemon_.kill();
        daemon_.waitForFinished(5000);
    }

    bool running() const { return why_.isEmpty(); }
    QString why() const { return why_; }
    QString socket() const { return dir_.path() + QStringLiteral("/cups.sock"); }
    QString out_dir() const { return dir_.path() + QStringLiteral("/out"); }
    QString log() const { return read(dir_.path() + QStringLiteral("/log/error_log")); }

    // Stops the daemon as a hung server is: connections are taken, nothing answers.
    bool pause() { return signal(SIGSTOP); }
    bool resume() { return signal(SIGCONT); }

    // A cups-pdf queue named `queue`, enabled and accepting jobs.
    bool add_pdf_queue(const QString& queue) {
        return tool(QStringLiteral("lpadmin"), {QStringLiteral("-p"), queue, QStringLiteral("-E"), QStringLiteral("-v"),
                                               QStringLiteral("cups-pdf:/"), QStringLiteral("-P"), pdf_ppd()});
    }
    // Runs one of CUPS's command-line tools against this daemon.
    bool tool(const QString& program, QStringList args) {
        QProcess p;
        p.start(program, QStringList{QStringLiteral("-h"), socket()} + args);
        return p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    }

private:
    // unshare and sh exec the daemon, so the started process is cupsd itself.
    bool signal(int sig) {
        const qint64 pid = daemon_.processId();
        return pid > 0 && ::kill(pid_t(pid), sig) == 0;
    }
    static QString pdf_ppd() { return QStringLiteral("/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd"); }
    static QString read(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    static bool write(const QString& path, const QString& text) {
        QFile f(path);
        return f.open(QIODevice::WriteOnly) && f.write(text.toUtf8()) >= 0;
    }

    bool configure() {
        const QString d = dir_.path();
        QFile::setPermissions(d, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                     QFileDevice::ReadOther | QFileDevice::ExeOther | QFileDevice::ReadGroup |
                                     QFileDevice::ExeGroup);
        for (const char* sub : {"etc", "spool", "cache", "state", "log", "out", "pdfspool"})
            if (!QDir(d).mkpath(QLatin1String(sub))) return false;
        // Filters run as the lp user and need a temporary folder they can write.
        if (!QDir(d).mkpath(QStringLiteral("tmp")) || ::chmod(QFile::encodeName(d + "/tmp").constData(), 01777) != 0)
            return false;
        return write(d + "/etc/cupsd.conf", QStringLiteral("Listen %1/cups.sock\nLogLevel debug\nWebInterface No\n"
                                                           "Browsing No\nDefaultAuthType None\n<Location />\n"
                                                           "  Order allow,deny\n  Allow all\n</Location>\n")
                                                .arg(d)) &&
               write(d + "/etc/cups-files.conf",
                     QStringLiteral("ServerRoot %1/etc\nRequestRoot %1/spool\nTempDir %1/tmp\nCacheDir %1/cache\n"
                                    "StateDir %1/state\nAccessLog %1/log/access_log\nErrorLog %1/log/error_log\n"
                                    "PageLog %1/log/page_log\nUser lp\nGroup lp\nSystemGroup root\n")
                         .arg(d)) &&
               write(d + "/etc/cups-pdf.conf", QStringLiteral("Out %1/out\nAnonDirName %1/out\nSpool %1/pdfspool\n"
                                                              "Log %1/log\nLogType 7\nUserUMask 0022\nLabel 0\n")
                                                   .arg(d));
    }

    void start() {
        if (geteuid() != 0) {
            why_ = QStringLiteral("cups-pdf runs only under a root daemon; this test runs as a user");
            return;
        }
        for (const char* program : {"cupsd", "unshare", "lpadmin"})
            if (QStandardPaths::findExecutable(QLatin1String(program)).isEmpty() &&
                !QFile::exists(QStringLiteral("/usr/sbin/") + QLatin1String(program))) {
                why_ = QStringLiteral("%1 is not installed (scripts/setup installs it)").arg(QLatin1String(program));
                return;
            }
        if (!QFile::exists(pdf_ppd()) || !dir_.isValid() || !configure()) {
            why_ = QStringLiteral("cups-pdf is not installed or the private folder cannot be laid out");
            return;
        }
        const QString d = dir_.path();
        daemon_.setProcessChannelMode(QProcess::MergedChannels);
        daemon_.start(QStringLiteral("unshare"),
                      {QStringLiteral("--mount"), QStringLiteral("--propagation"), QStringLiteral("private"),
                       QStringLiteral("sh"), QStringLiteral("-c"),
                       QStringLiteral("mount --bind \"$1\" /etc/cups && exec cupsd -f -c \"$2\" -s \"$3\""),
                       QStringLiteral("sh"), d + "/etc", d + "/etc/cupsd.conf", d + "/etc/cups-files.conf"});
        for (int i = 0; i < 100 && !QFile::exists(socket()); ++i) {
            if (daemon_.waitForFinished(100)) break;
        }
        if (!QFile::exists(socket())) {
            why_ = QStringLiteral("the private cupsd did not start: %1").arg(QString::fromUtf8(daemon_.readAll()));
            return;
        }
        cupsSetServer(QFile::encodeName(socket()).constData());
        // The program asks CUPS from threads of its own, which read the server from the environment.
        if (qEnvironmentVariableIsSet("CUPS_SERVER")) had_server_ = qgetenv("CUPS_SERVER");
        qputenv("CUPS_SERVER", QFile::encodeName(socket()));
        server_set_ = true;
    }

    QTemporaryDir dir_;
    QProcess daemon_;
    QString why_;
    QByteArray had_server_;  // null: CUPS_SERVER was not set
    bool server_set_ = false;
};

// Every job the queue has seen, finished and cancelled ones too.
struct QueuedJob {
    int id;
    int state;  // ipp_jstate_t
};
inline std::vector<QueuedJob> queue_jobs(const char* queue) {
    cups_job_t* jobs = nullptr;
    const int n = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, queue, 0, CUPS_WHICHJOBS_ALL);
    std::vector<QueuedJob> all;
    for (int i = 0; i < n; ++i) all.push_back({jobs[i].id, jobs[i].state});
    cupsFreeJobs(n, jobs);
    return all;
}

}  // namespace print_testing
