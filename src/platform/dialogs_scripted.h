#pragma once
#include "platform/dialogs.h"

#include <deque>
#include <vector>

// A dialogs service for tests: answers come from a queue the test fills, and
// every question is recorded so the test can check what was asked. A question
// the script did not expect is answered as if cancelled and marked, so the test
// sees it through unscripted() instead of hanging on a real dialog.
namespace platform {

enum class DialogKind { message, input, open_file, save_file, colour, font, printer };

struct DialogQuestion {
    DialogKind kind = DialogKind::message;
    QString title;
    QString text;                  // message text, input prompt, or the file filter
    Buttons buttons = Buttons::ok; // message boxes
    Icon icon = Icon::none;        // message boxes
    int default_button = 1;        // message boxes
    QString copyable;              // message boxes: the text to copy by hand
    QString default_text;          // input default, preset file name, current printer
    QString initial_folder;        // file dialogs
    int filter_index = 1;          // file dialogs: the filter entry shown first
    QString default_extension;     // save dialogs
    bool multi_select = false;     // open dialogs
    bool answered_from_script = false;
};

class ScriptedDialogs final : public Dialogs {
public:
    // Queue the next answers, in the order the questions will come.
    void answer_message(Answer answer);
    void answer_input(std::optional<QString> text);  // nothing: the user cancels
    void answer_open(QStringList files, int filter_index = 1);  // no files: cancel
    void answer_save(QString file, int filter_index = 1);       // empty: cancel
    void answer_colour(std::optional<QColor> colour);
    void answer_font(std::optional<FontChoice> font);
    void answer_printer(std::optional<QString> name);

    const std::vector<DialogQuestion>& questions() const { return asked_; }
    // Questions asked without a matching answer queued, and answers that did not
    // fit the question (a kind mismatch, or a button the box does not have).
    int unscripted() const { return unscripted_; }
    QStringList problems() const { return problems_; }
    // Answers queued but never asked for.
    size_t pending() const { return script_.size(); }
    void clear();

    Answer message_box(const MessageRequest& request) override;
    std::optional<QString> input_box(const InputRequest& request) override;
    FileAnswer open_file(const FileRequest& request) override;
    FileAnswer save_file(const FileRequest& request) override;
    std::optional<QColor> choose_colour(const QColor& initial, const QString& title) override;
    std::optional<FontChoice> choose_font(const FontChoice& initial, const QString& title) override;
    std::optional<QString> choose_printer(const QString& current) override;
    using Dialogs::message_box;

private:
    struct Scripted {
        DialogKind kind = DialogKind::message;
        Answer answer = Answer::ok;
        std::optional<QString> text;
        QStringList files;
        int filter_index = 1;
        std::optional<QColor> colour;
        std::optional<FontChoice> font;
    };
    // Records the question; returns the queued answer when it is of this kind.
    std::optional<Scripted> take(DialogQuestion question);
    void complain(const QString& problem);
    Scripted& queue(DialogKind kind);

    std::deque<Scripted> script_;
    std::vector<DialogQuestion> asked_;
    QStringList problems_;
    int unscripted_ = 0;
};

// Installs a ScriptedDialogs for the lifetime of the object and puts the
// previous service back afterwards.
class ScriptedDialogsScope {
public:
    ScriptedDialogsScope() : previous_(set_dialogs(&script)) {}
    ~ScriptedDialogsScope() { set_dialogs(previous_); }
    ScriptedDialogsScope(const ScriptedDialogsScope&) = delete;
    ScriptedDialogsScope& operator=(const ScriptedDialogsScope&) = delete;

    ScriptedDialogs script;

private:
    Dialogs* previous_;
};

}  // namespace platform
