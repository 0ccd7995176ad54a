#pragma once
#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>
#include <optional>

// Every question the program puts to the user goes through one service, so a
// window never talks to QMessageBox or QFileDialog itself and tests can answer
// the questions from a script (dialogs_scripted.h).
namespace platform {

// Button sets of a message box.
enum class Buttons { ok, ok_cancel, abort_retry_ignore, yes_no_cancel, yes_no, retry_cancel };

enum class Icon { none, critical, question, exclamation, information };

// The button the user chose; the numbers are the classic message-box results.
enum class Answer { ok = 1, cancel = 2, abort = 3, retry = 4, ignore = 5, yes = 6, no = 7 };

struct MessageRequest {
    QString text;
    QString title;             // empty: the application's title
    Buttons buttons = Buttons::ok;
    Icon icon = Icon::none;
    int default_button = 1;    // 1, 2 or 3: which button of the set is the default
    // Text the user may have to copy (an address to open by hand): shown
    // under `text`, wrapped wherever the box ends, selectable, as plain text.
    QString copyable;
};

struct InputRequest {
    QString prompt;
    QString title;             // empty: the application's title
    QString default_text;
};

struct FileRequest {
    QString title;             // empty: the platform's own caption
    QString filter;            // "Jpeg(*.jpg)|*.jpg|All Files (*.*)|*.*"
    int filter_index = 1;      // 1-based entry of `filter` shown first
    QString initial_folder;
    QString file_name;         // preset name
    QString default_extension; // added to a typed save name without one ("jpg", no dot)
    bool multi_select = false; // open only
};

struct FileAnswer {
    bool accepted = false;     // false: cancelled
    QStringList files;         // full paths, "/" separated
    int filter_index = 1;      // the filter entry in use when the dialog closed
};

struct FontChoice {
    QFont font;
    QColor colour;
};

class Dialogs {
public:
    virtual ~Dialogs() = default;
    virtual Answer message_box(const MessageRequest& request) = 0;
    // The typed text, or nothing when cancelled.
    virtual std::optional<QString> input_box(const InputRequest& request) = 0;
    virtual FileAnswer open_file(const FileRequest& request) = 0;
    virtual FileAnswer save_file(const FileRequest& request) = 0;
    virtual std::optional<QColor> choose_colour(const QColor& initial, const QString& title = {}) = 0;
    virtual std::optional<FontChoice> choose_font(const FontChoice& initial, const QString& title = {}) = 0;
    // The chosen printer's name, or nothing when cancelled.
    virtual std::optional<QString> choose_printer(const QString& current) = 0;

    // Short form for the common case.
    Answer message_box(const QString& text, Buttons buttons = Buttons::ok, Icon icon = Icon::none,
                       const QString& title = {});
};

// The service in use: the Qt dialogs unless a test installed another.
Dialogs& dialogs();
// Installs `replacement` (not owned; nullptr puts the Qt dialogs back) and
// returns the one it replaces.
Dialogs* set_dialogs(Dialogs* replacement);

// The answer a box gives when it is closed without a button (Escape, the
// window's close button): the set's cancelling button.
Answer cancel_answer(Buttons buttons);
// The buttons of a set, in their order on screen.
QList<Answer> answers_of(Buttons buttons);

// A "description|pattern|description|pattern" filter as Qt's name filters:
// "Jpeg (*.jpg *.JPG)"; patterns separated by ";" become blank-separated, each
// also in capitals, and "*.*" becomes "*" (every name, as on Windows).
QStringList qt_name_filters(const QString& filter);

}  // namespace platform
