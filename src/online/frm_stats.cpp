/*
 * Builds the statistics dialog from labels and fills them from the program settings and the
 * stat_events() table. The table ties a label's object name to its caption and its counter, so
 * captions and values are written by loops that look the labels up by name. The caption pass and
 * the value pass set the text of the same labels, so the constructor runs the values last.
 */
#include "online/frm_stats.h"
#include "foundation/mod_languages.h"
#include "foundation/mod_settings.h"
#include "online/mod_stats.h"
#include "platform/qt_translations.h"
#include "print/print_services.h"
#include "shell/cover_list_age.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tarvex {

namespace {

// The object name is what findChild matches against the table's label names. The loops use its
// result unchecked, so a table entry needs a label made here under exactly that name.
QLabel* make_label(QWidget* parent, const char* name) {
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setTextFormat(Qt::PlainText);
    return label;
}

// A caption "Covers" with the value 12 reads "Covers:  12".
QString with_value(int text, const QString& value) { return get_text(text) + QStringLiteral(":  ") + value; }

}  // namespace

frm_stats::frm_stats(QWidget* parent)
    : UnloadableDialog([] { main_window().set_active_dialog(QString()); }, parent) {
    setObjectName(QStringLiteral("frm_stats"));
    setWindowIcon(QApplication::windowIcon());
    lbl_abuse = make_label(this, "lbl_abuse");
    lbl_abuse->setWordWrap(true);
    lbl_run = make_label(this, "lbl_run");
    lbl_coverupdate = make_label(this, "lbl_coverupdate");
    lbl_lists = make_label(this, "lbl_lists");
    lbl_listf = make_label(this, "lbl_listf");
    lbl_downs = make_label(this, "lbl_downs");
    lbl_downf = make_label(this, "lbl_downf");
    lbl_uploads = make_label(this, "lbl_uploads");
    lbl_uploadf = make_label(this, "lbl_uploadf");
    lbl_printed = make_label(this, "lbl_printed");
    cmd_close = new QPushButton(this);
    cmd_close->setObjectName(QStringLiteral("cmd_close"));
    // Enter closes the window.
    cmd_close->setDefault(true);

    auto* column = new QVBoxLayout(this);
    column->addWidget(lbl_abuse);
    column->addSpacing(8);
    for (QLabel* label : {lbl_run, lbl_coverupdate, lbl_lists, lbl_listf, lbl_downs, lbl_downf, lbl_uploads,
                          lbl_uploadf, lbl_printed})
        column->addWidget(label);
    column->addSpacing(8);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmd_close);
    column->addLayout(buttons);
    setMinimumWidth(420);

    connect(cmd_close, &QPushButton::clicked, this, [this] { cmd_close_Click(); });
    set_form_language();
    // With the dialog as receiver, Qt drops the connection when the dialog is destroyed.
    connect(&language_events(), &LanguageEvents::language_changed, this, &frm_stats::set_form_language);
    show_total_stats();
    // The counterpart is the callback given to the base class in the initializer, which sets an
    // empty name again.
    main_window().set_active_dialog(QStringLiteral("Stats"));
}

frm_stats::~frm_stats() { run_unload_reaction(); }

void frm_stats::set_form_language() {
    setWindowTitle(get_text(3301));
    lbl_abuse->setText(get_text(3306));
    lbl_coverupdate->setText(get_text(3302));
    lbl_run->setText(get_text(3307));
    for (const StatEvent& event : stat_events())
        findChild<QLabel*>(QLatin1String(event.label))->setText(get_text(event.label_text));
    cmd_close->setText(get_text(3312));
}

void frm_stats::show_total_stats() {
    const ProgramSettings& s = program_settings();
    // Stored in one form for every locale; shown as the interface language writes dates.
    const QLocale locale = platform::locale_for_language_name(language_state().current_language);
    lbl_coverupdate->setText(with_value(3302, shown_last_update(s.Last_Update, locale)));
    lbl_run->setText(with_value(3307, QString::number(s.Times_Run)));
    // The counter is a pointer to member applied to total_stats, so a further counter needs a
    // table entry and a label but no new code here.
    for (const StatEvent& event : stat_events())
        findChild<QLabel*>(QLatin1String(event.label))
            ->setText(with_value(event.label_text, QString::number(s.total_stats.*(event.counter))));
}

void frm_stats::cmd_close_Click() {
    // The dialog is hidden before the main window takes the focus, and unload comes last so that
    // nothing here touches the dialog after it.
    hide();
    main_window().focus_main();
    unload();
}

void show_statistics_window() {
    frm_stats& window = loaded_window<frm_stats>().load();
    // Skinned before it is shown, so it does not appear unskinned first.
    main_window().apply_skin(&window);
    window.show();
}

frm_stats* statistics_window() { return loaded_window<frm_stats>().get(); }

}  // namespace tarvex
