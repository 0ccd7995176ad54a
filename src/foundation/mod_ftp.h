#pragma once

namespace tarvex {

class cFTP;

// Opens the main window's FTP connection to the cover-upload server with the
// server constants (host, port, account, password). True when the connection
// is open; it changes no folder, sets no transfer type and shows nothing (the
// client keeps the error text, and the program log gets it).
bool establish_connection(cFTP& mFTP);

}  // namespace tarvex
