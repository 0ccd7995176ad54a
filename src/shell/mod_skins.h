#pragma once
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

// Skins: a .skn file in the program folder's skins/ folder gives every window
// of the program the same look. Our .skn format is a header and a Qt style
// sheet:
//
//   Tarvex skin 1
//   Name: Paper
//   <blank line>
//   QWidget { ... }
//
// A skin that cannot be used leaves the standard look.
namespace tarvex {

// The style sheet of a skin text, or nothing (with `why` filled) when the
// header is missing or the style sheet is empty or its braces do not match.
bool parse_skin(const QByteArray& text, QString& style_sheet, QString& why);

// Where the skin named by the settings value lies: only its file-name part
// is used, so a value holding a path cannot reach outside the skins folder.
QString skin_file(const QString& current_skin);

// The program's windows that take the skin, by object name.
bool takes_skin(const QWidget* window);

class SkinService {
public:
    // Loads the skin named `current_skin`; false (standard look and a log
    // line) when it is missing or unreadable. Every window skinned before
    // takes the new look at once. The skin file loaded last is not read again
    // while it is unchanged.
    bool load(const QString& current_skin);
    // Gives `window` the loaded skin (the standard look when none loaded).
    void apply(QWidget* window);
    const QString& style_sheet() const { return style_sheet_; }
    // From now on every window that takes_skin() is skinned as it is shown,
    // also those whose owners show them without asking this service.
    void skin_windows_as_shown();

private:
    QString style_sheet_;
    QString loaded_;  // which file, as it was, style_sheet_ came from
    QList<QPointer<QWidget>> skinned_;
};

SkinService& skin_service();

}  // namespace tarvex
