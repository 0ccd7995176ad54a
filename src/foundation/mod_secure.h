#pragma once
#include "foundation/clsBlowfish.h"

#include <QString>
#include <utility>
#include <vector>
#include <memory>

// The settings store: the settings text in memory, settings.dat (the text as
// UTF-8, enciphered whole with clsBlowfish under the settings key) in the
// user's data folder, the lookup of one value, and the server constants.
namespace tarvex {

// The fixed key of every settings.dat.
inline constexpr const char* settings_key = "5QUARTZ";

struct SecureState {
    // Section headers "[name]" and "key=value" lines, every line ending CR LF.
    // Empty until a file has been read; rebuilt whole by save_settings.
    QString settings_text;

    // Server constants (set_server_constants); never stored.
    QString retrieve_url;  // "http://" + web host + "/modules.php?name=Retrieve"
    QString ftp_host;
    QString ftp_port;      // the upload server's port as text, "21" unless overridden
    QString ftp_user;
    QString ftp_password;

    // What the last load_settings found in settings.dat.
    DecryptStatus last_load_status = DecryptStatus::ok;

    // The one cipher object, created on first use and kept for the run.
    std::unique_ptr<clsBlowfish> cipher;
};

SecureState& secure_state();
void reset_secure_state();  // empty text, no constants, a fresh cipher on next use

// The one program-wide cipher object.
clsBlowfish& settings_cipher();

// The "Tarvex" folder in the data folder, and settings.dat in it.
QString settings_folder();
QString settings_file_path();
// Where an unreadable settings.dat is kept aside before the next save replaces it.
QString damaged_settings_file_path();

// The value of `key` in `section` of `text`, or `default_value` when the
// section or the key is missing. Only whole lines count: a header is a line
// "[section]", a key the text before the line's first "=", both matched
// without regard to letter case, and the search stays inside the section.
// The value is everything after that first "=". Lines end in CR LF or LF
// alike (a line without its line end does not count); blanks around a header
// line are ignored.
QString get_setting(const QString& section, const QString& key, const QString& default_value, const QString& text);
// Every key = value line of `section` in `text`, in file order.
std::vector<std::pair<QString, QString>> section_settings(const QString& section, const QString& text);

// Start-up: creates the settings folder (mode 0700) when missing, moves a
// settings.dat from the program folder there when none is there yet,
// deciphers it into the settings text and fills the settings record
// (read_settings). A file that does not decipher is read as far as it goes,
// logged and copied to damaged_settings_file_path(). The record is filled in
// every case; false (with `error`) when the folder could not be created or
// the old file could not be moved.
bool load_settings(QString* error = nullptr);

// Enciphers the settings text into settings.dat, replacing the old file
// atomically (mode 0600), and makes the settings folder private (0700) also
// when it was there before. False, with a log line, when it could not be written;
// the old file is then untouched.
bool write_settings_file();

// The built-in web and FTP endpoints of the vendor's services, or those of
// ORLENDA_WEB_HOST (host or host:port), ORLENDA_FTP_HOST and ORLENDA_FTP_PORT.
void set_server_constants();

}  // namespace tarvex
