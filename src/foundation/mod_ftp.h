#pragma once
#include <QString>

namespace tarvex {

class cFTP;

// Opens the main window's FTP connection to the cover-upload server with the
// server constants (host, port, account, password). True when the connection
// is open; it changes no folder, sets no transfer type and shows nothing (the
// client keeps the error text, and the program log gets it).
bool establish_connection(cFTP& mFTP);

// The client's last error text on one line, as the program log takes it (a
// server's multi-line reply is joined with blanks).
QString ftp_error_for_log(const cFTP& mFTP);

}  // namespace tarvex
