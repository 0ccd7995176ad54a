#pragma once
#include <QString>

// Names on the cover-upload server: the local file split into its folder and
// the name it gets on the server, and the member folder of the account.
namespace tarvex {

struct UploadPathParts {
    QString upload_folder;     // up to and including the last "/"; empty when there is none
    QString upload_file_name;  // the rest: also the name the file gets on the server
};

UploadPathParts split_upload_path(const QString& path);

// A fresh name for a file while it travels to the member folder: hidden,
// ".part", with a random part no picture of the user is named like. Only a
// whole file gets its picture's name, by a rename once it has arrived.
QString temporary_upload_name();

// A name the server may be given: not empty, not "." or "..", and without
// "/", "\" or control characters (a line break would add an FTP command).
bool is_safe_remote_name(const QString& name);

// "vex_" and the account name, made safe as one folder name; "vex_anonymous"
// for an empty account (the account itself stays empty). Empty when nothing
// usable is left of the name.
QString member_folder_name(const QString& user_name);

// A name as a log line may show it: control characters become "?".
QString printable_name(const QString& name);

}  // namespace tarvex
