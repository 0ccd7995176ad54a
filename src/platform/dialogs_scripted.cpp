#include "platform/dialogs_scripted.h"

#include "platform/diagnostics.h"

namespace platform {
namespace {

const char* kind_name(DialogKind kind) {
    switch (kind) {
    case DialogKind::message: return "message box";
    case DialogKind::input: return "input box";
    case DialogKind::open_file: return "open dialog";
    case DialogKind::save_file: return "save dialog";
    case DialogKind::colour: return "colour dialog";
    case DialogKind::font: return "font dialog";
    case DialogKind::printer: return "printer dialog";
    }
    return "dialog";
}

DialogQuestion question_of(DialogKind kind, const QString& title, const QString& text) {
    DialogQuestion q;
    q.kind = kind;
    q.title = title;
    q.text = text;
    return q;
}

DialogQuestion file_question(DialogKind kind, const FileRequest& request) {
    DialogQuestion q = question_of(kind, request.title, request.filter);
    q.default_text = request.file_name;
    q.initial_folder = request.initial_folder;
    q.filter_index = request.filter_index;
    q.default_extension = request.default_extension;
    q.multi_select = request.multi_select;
    return q;
}

}  // namespace

ScriptedDialogs::Scripted& ScriptedDialogs::queue(DialogKind kind) {
    script_.emplace_back();
    script_.back().kind = kind;
    return script_.back();
}

void ScriptedDialogs::answer_message(Answer answer) { queue(DialogKind::message).answer = answer; }
void ScriptedDialogs::answer_input(std::optional<QString> text) { queue(DialogKind::input).text = std::move(text); }
void ScriptedDialogs::answer_colour(std::optional<QColor> colour) { queue(DialogKind::colour).colour = colour; }
void ScriptedDialogs::answer_font(std::optional<FontChoice> font) { queue(DialogKind::font).font = std::move(font); }
void ScriptedDialogs::answer_printer(std::optional<QString> name) { queue(DialogKind::printer).text = std::move(name); }

void ScriptedDialogs::answer_open(QStringList files, int filter_index) {
    Scripted& s = queue(DialogKind::open_file);
    s.files = std::move(files);
    s.filter_index = filter_index;
}

void ScriptedDialogs::answer_save(QString file, int filter_index) {
    Scripted& s = queue(DialogKind::save_file);
    if (!file.isEmpty()) s.files << file;
    s.filter_index = filter_index;
}

void ScriptedDialogs::clear() {
    script_.clear();
    asked_.clear();
    problems_.clear();
    unscripted_ = 0;
}

void ScriptedDialogs::complain(const QString& problem) {
    ++unscripted_;
    problems_ << problem;
    report(Severity::warning, QStringLiteral("Scripted dialogs: ") + problem);
}

std::optional<ScriptedDialogs::Scripted> ScriptedDialogs::take(DialogQuestion question) {
    const QString what = QStringLiteral("%1 \"%2\"").arg(QString::fromLatin1(kind_name(question.kind)), question.text);
    if (script_.empty() || script_.front().kind != question.kind) {
        complain(script_.empty() ? QStringLiteral("no answer queued for ") + what
                                 : QStringLiteral("%1 queued, but asked %2")
                                       .arg(QString::fromLatin1(kind_name(script_.front().kind)), what));
        asked_.push_back(std::move(question));
        return std::nullopt;
    }
    question.answered_from_script = true;
    asked_.push_back(std::move(question));
    Scripted s = std::move(script_.front());
    script_.pop_front();
    return s;
}

Answer ScriptedDialogs::message_box(const MessageRequest& request) {
    DialogQuestion q = question_of(DialogKind::message, request.title, request.text);
    q.buttons = request.buttons;
    q.icon = request.icon;
    q.default_button = request.default_button;
    q.copyable = request.copyable;
    const auto s = take(std::move(q));
    if (!s) return cancel_answer(request.buttons);
    if (!answers_of(request.buttons).contains(s->answer)) {
        complain(QStringLiteral("scripted answer %1 is not a button of message box \"%2\"")
                     .arg(int(s->answer))
                     .arg(request.text));
        return cancel_answer(request.buttons);
    }
    return s->answer;
}

std::optional<QString> ScriptedDialogs::input_box(const InputRequest& request) {
    DialogQuestion q = question_of(DialogKind::input, request.title, request.prompt);
    q.default_text = request.default_text;
    const auto s = take(std::move(q));
    return s ? s->text : std::nullopt;
}

FileAnswer ScriptedDialogs::open_file(const FileRequest& request) {
    const auto s = take(file_question(DialogKind::open_file, request));
    FileAnswer answer;
    answer.filter_index = request.filter_index;
    if (!s || s->files.isEmpty()) return answer;
    answer.accepted = true;
    answer.files = request.multi_select ? s->files : s->files.mid(0, 1);
    answer.filter_index = s->filter_index;
    return answer;
}

FileAnswer ScriptedDialogs::save_file(const FileRequest& request) {
    const auto s = take(file_question(DialogKind::save_file, request));
    FileAnswer answer;
    answer.filter_index = request.filter_index;
    if (!s || s->files.isEmpty()) return answer;
    answer.accepted = true;
    answer.files = s->files;
    answer.filter_index = s->filter_index;
    return answer;
}

std::optional<QColor> ScriptedDialogs::choose_colour(const QColor& initial, const QString& title) {
    DialogQuestion q = question_of(DialogKind::colour, title, {});
    q.default_text = initial.name();
    const auto s = take(std::move(q));
    return s ? s->colour : std::nullopt;
}

std::optional<FontChoice> ScriptedDialogs::choose_font(const FontChoice& initial, const QString& title) {
    DialogQuestion q = question_of(DialogKind::font, title, {});
    q.default_text = initial.font.toString();
    const auto s = take(std::move(q));
    return s ? s->font : std::nullopt;
}

std::optional<QString> ScriptedDialogs::choose_printer(const QString& current) {
    DialogQuestion q = question_of(DialogKind::printer, {}, {});
    q.default_text = current;
    const auto s = take(std::move(q));
    return s ? s->text : std::nullopt;
}

}  // namespace platform
