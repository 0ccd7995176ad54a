#include "foundation/mod_ftp.h"

#include "foundation/cFTP.h"
#include "foundation/mod_log.h"
#include "foundation/mod_secure.h"

namespace tarvex {

bool establish_connection(cFTP& mFTP) {
    const SecureState& server = secure_state();
    if (mFTP.OpenConnection(server.ftp_host, server.ftp_port, server.ftp_user, server.ftp_password)) return true;
    // The user is told the same for every failure; the log keeps why, in the
    // server's own words where it answered (a refused login is not a dead server).
    add_log(QStringLiteral("The upload server did not take the connection: ") + ftp_error_for_log(mFTP), 1);
    return false;
}

QString ftp_error_for_log(const cFTP& mFTP) {
    QString reason = mFTP.GetLastErrorMessage();
    for (QChar& c : reason)
        if (c.category() == QChar::Other_Control) c = QLatin1Char(' ');
    return reason.simplified();
}

}  // namespace tarvex
