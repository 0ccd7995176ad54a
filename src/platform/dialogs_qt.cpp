// The dialogs the user sees: Qt's message box, input dialog and file, colour,
// font and printer dialogs. Texts from files or servers are shown as plain text.
#include "platform/dialogs.h"

#include <QApplication>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFontDialog>
#include <QGridLayout>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyle>
#include <QTextEdit>

#include <cmath>

namespace platform {
namespace {

QString title_or_app(const QString& title) {
    return title.isEmpty() ? QApplication::applicationDisplayName() : title;
}

QMessageBox::StandardButton standard_button(Answer answer) {
    switch (answer) {
    case Answer::ok: return QMessageBox::Ok;
    case Answer::cancel: return QMessageBox::Cancel;
    case Answer::abort: return QMessageBox::Abort;
    case Answer::retry: return QMessageBox::Retry;
    case Answer::ignore: return QMessageBox::Ignore;
    case Answer::yes: return QMessageBox::Yes;
    case Answer::no: return QMessageBox::No;
    }
    return QMessageBox::Ok;
}

QMessageBox::Icon message_icon(Icon icon) {
    switch (icon) {
    case Icon::critical: return QMessageBox::Critical;
    case Icon::question: return QMessageBox::Question;
    case Icon::exclamation: return QMessageBox::Warning;
    case Icon::information: return QMessageBox::Information;
    case Icon::none: break;
    }
    return QMessageBox::NoIcon;
}

QStyle::StandardPixmap style_icon(Icon icon) {
    switch (icon) {
    case Icon::critical: return QStyle::SP_MessageBoxCritical;
    case Icon::question: return QStyle::SP_MessageBoxQuestion;
    case Icon::exclamation: return QStyle::SP_MessageBoxWarning;
    case Icon::information:
    case Icon::none: break;
    }
    return QStyle::SP_MessageBoxInformation;
}

// The ending of a name filter's first pattern ("TIFF (*.tif *.tiff)" gives
// "tif"); "" for a filter of every file.
QString first_ending(const QString& name_filter) {
    static const QRegularExpression pattern(QStringLiteral("\\(\\*\\.([A-Za-z0-9]+)"));
    return pattern.match(name_filter).captured(1);
}

void prepare_file_dialog(QFileDialog& dialog, const FileRequest& request) {
    const QStringList filters = qt_name_filters(request.filter);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        // The dialog keeps its filters in its own spelling (runs of blanks
        // made one): pick the one asked for by its place, not by its text.
        dialog.selectNameFilter(dialog.nameFilters().value(qBound(1, request.filter_index, int(filters.size())) - 1));
    }
    if (!request.title.isEmpty()) dialog.setWindowTitle(request.title);
    if (!request.initial_folder.isEmpty()) dialog.setDirectory(request.initial_folder);
    if (!request.file_name.isEmpty()) dialog.selectFile(request.file_name);
    if (request.default_extension.isEmpty()) return;
    dialog.setDefaultSuffix(request.default_extension);
    // A name typed without an ending takes the ending of the type chosen,
    // so a file never carries another type's ending than what it holds.
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString& filter) {
        const QString ending = first_ending(filter);
        if (!ending.isEmpty()) dialog.setDefaultSuffix(ending);
    });
}

FileAnswer run_file_dialog(QFileDialog& dialog) {
    FileAnswer answer;
    answer.accepted = dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty();
    if (answer.accepted) answer.files = dialog.selectedFiles();
    answer.filter_index = std::max(1, int(dialog.nameFilters().indexOf(dialog.selectedNameFilter())) + 1);
    return answer;
}

// The text to copy: read-only, selectable, wrapped anywhere at `width`, as
// tall as its lines.
QTextEdit* copyable_box(QWidget* parent, const QString& text, int width) {
    auto* copyable = new QTextEdit(parent);
    copyable->setObjectName(QStringLiteral("copyable_text"));
    copyable->setAcceptRichText(false);
    copyable->setPlainText(text);
    copyable->setReadOnly(true);
    copyable->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    copyable->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    copyable->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    copyable->setFixedWidth(width);
    const int frame = 2 * copyable->frameWidth();
    copyable->document()->setTextWidth(width - frame);
    copyable->setFixedHeight(int(std::ceil(copyable->document()->size().height())) + frame);
    return copyable;
}

// The request's buttons, each closing `box` with its answer in `chosen`.
QDialogButtonBox* answer_buttons(QDialog& box, const MessageRequest& request, Answer& chosen) {
    auto* buttons = new QDialogButtonBox(&box);
    const QList<Answer> answers = answers_of(request.buttons);
    for (Answer a : answers) {
        QPushButton* button = buttons->addButton(QDialogButtonBox::StandardButton(standard_button(a)));
        QObject::connect(button, &QPushButton::clicked, &box, [&box, &chosen, a] {
            chosen = a;
            box.accept();
        });
    }
    const Answer default_answer = answers.value(qBound(1, request.default_button, int(answers.size())) - 1);
    if (QPushButton* button = buttons->button(QDialogButtonBox::StandardButton(standard_button(default_answer)))) {
        button->setDefault(true);
        button->setFocus();
    }
    return buttons;
}

// A message with a text to copy by hand. The message box's label wraps only
// between words, so a long address ran off the box, and its text could not
// be selected: the text to copy stands in a read-only box of its own, wrapped
// anywhere, as wide as the message.
Answer message_with_copyable(const MessageRequest& request) {
    QDialog box(QApplication::activeWindow());
    box.setObjectName(QStringLiteral("message_with_copyable"));
    box.setWindowTitle(title_or_app(request.title));
    auto* grid = new QGridLayout(&box);
    grid->setSizeConstraint(QLayout::SetFixedSize);
    if (request.icon != Icon::none) {
        auto* icon = new QLabel(&box);
        const int size = box.style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, &box);
        icon->setPixmap(box.style()->standardIcon(style_icon(request.icon), nullptr, &box).pixmap(size));
        grid->addWidget(icon, 0, 0, 2, 1, Qt::AlignTop);
    }
    const int width = box.fontMetrics().averageCharWidth() * 60;
    auto* text = new QLabel(request.text, &box);
    text->setObjectName(QStringLiteral("message_text"));
    text->setTextFormat(Qt::PlainText);
    text->setWordWrap(true);
    text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    text->setFixedWidth(width);
    grid->addWidget(text, 0, 1);
    grid->addWidget(copyable_box(&box, request.copyable, width), 1, 1);
    Answer chosen = cancel_answer(request.buttons);
    grid->addWidget(answer_buttons(box, request, chosen), 2, 0, 1, 2);
    box.exec();
    return chosen;
}

class QtDialogs final : public Dialogs {
public:
    Answer message_box(const MessageRequest& request) override {
        if (!request.copyable.isEmpty()) return message_with_copyable(request);
        QMessageBox box(message_icon(request.icon), title_or_app(request.title), request.text, QMessageBox::NoButton,
                        QApplication::activeWindow());
        box.setTextFormat(Qt::PlainText);
        const QList<Answer> answers = answers_of(request.buttons);
        for (Answer a : answers) box.addButton(standard_button(a));
        box.setDefaultButton(standard_button(answers.value(qBound(1, request.default_button, int(answers.size())) - 1)));
        box.setEscapeButton(box.button(standard_button(cancel_answer(request.buttons))));
        box.exec();
        const auto pressed = box.standardButton(box.clickedButton());
        for (Answer a : answers)
            if (standard_button(a) == pressed) return a;
        return cancel_answer(request.buttons);
    }

    std::optional<QString> input_box(const InputRequest& request) override {
        QInputDialog dialog(QApplication::activeWindow());
        dialog.setWindowTitle(title_or_app(request.title));
        dialog.setLabelText(request.prompt);
        dialog.setTextValue(request.default_text);
        if (dialog.exec() != QDialog::Accepted) return std::nullopt;
        return dialog.textValue();
    }

    FileAnswer open_file(const FileRequest& request) override {
        QFileDialog dialog(QApplication::activeWindow());
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(request.multi_select ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
        prepare_file_dialog(dialog, request);
        return run_file_dialog(dialog);
    }

    FileAnswer save_file(const FileRequest& request) override {
        QFileDialog dialog(QApplication::activeWindow());
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        prepare_file_dialog(dialog, request);
        return run_file_dialog(dialog);
    }

    std::optional<QColor> choose_colour(const QColor& initial, const QString& title) override {
        const QColor colour = QColorDialog::getColor(initial, QApplication::activeWindow(), title);
        if (!colour.isValid()) return std::nullopt;
        return colour;
    }

    std::optional<FontChoice> choose_font(const FontChoice& initial, const QString& title) override {
        bool ok = false;
        const QFont font = QFontDialog::getFont(&ok, initial.font, QApplication::activeWindow(), title);
        if (!ok) return std::nullopt;
        return FontChoice{font, initial.colour};  // Qt's font dialog has no colour of its own
    }

    std::optional<QString> choose_printer(const QString& current) override {
        QPrinter printer;
        if (!current.isEmpty()) printer.setPrinterName(current);
        QPrintDialog dialog(&printer, QApplication::activeWindow());
        if (dialog.exec() != QDialog::Accepted) return std::nullopt;
        return printer.printerName();
    }
};

}  // namespace

Dialogs& qt_dialogs() {
    static QtDialogs instance;
    return instance;
}

}  // namespace platform
