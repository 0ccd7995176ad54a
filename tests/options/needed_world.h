/*
 * Extends the options fixture with the online services and the covers-needed service, so that a
 * compare can run against a real main window. Tests fill the shared cover table, needed list and
 * settings through the static helpers, run the compare, then read the outcome from the cover view,
 * the queue, the window's list, the log or the scripted dialogs. The base SetUp has to come first
 * because it creates the window that the services are tied to.
 */
#pragma once
#include "online/online_services.h"
#include "options/frm_needed.h"
#include "options/mod_cneeded.h"
#include "options/needed_window_service.h"
#include "options_world.h"
#include "print/mod_cover_queue.h"
#include "shell/mod_covers.h"

#include <QTreeWidget>

// The covers-needed list with the real main window, the online services'
// download queue and the window service around it; the shipped language.dat.
namespace options_test {

class NeededWorld : public OptionsWorld {
protected:
    void SetUp() override {
        OptionsWorld::SetUp();
        tarvex::log_state().logging_level = [] { return 3; };
        main_installed = std::make_unique<tarvex::MainWindowServicesScope>(*window);
        online.downloads().connect_window(*window);
        service = std::make_unique<tarvex::CoversNeededService>(online.downloads());
        service_installed.emplace(*service);
        // The compare fills the list of the covers to fetch and print.
        tarvex::show_cover_queue(tarvex::QueueUse::print_downloads);
    }
    // Undoes SetUp in reverse: the scope goes before the service it refers to, and the main window
    // services go before the base destroys the window.
    void TearDown() override {
        service_installed.reset();
        service.reset();
        main_installed.reset();
        OptionsWorld::TearDown();
    }

    static void use_covers(const QStringList& titles) {
        tarvex::CoverTable& table = tarvex::cover_list_state().current;
        table.rows.clear();
        for (const QString& title : titles) table.rows.append(tarvex::CoverRow{title, QStringLiteral("40")});
    }
    // The change is announced last, when rows, file name and modified flag already agree.
    static void use_needed(const std::vector<tarvex::NeededRow>& rows, const QString& file = {}) {
        tarvex::NeededListState& s = tarvex::needed_list_state();
        s.rows = rows;
        s.file_name = file;
        s.modified = false;
        tarvex::needed_rows_changed();
    }
    static void choose(bool exact, bool queue) {
        tarvex::program_settings().CN_Exact_Match = exact;
        tarvex::program_settings().CN_Load = queue;
    }
    // Reads the view, not the current table that use_covers fills, so it tells what is on display.
    static QStringList shown_covers() {
        QStringList titles;
        for (const tarvex::CoverRow& row : tarvex::cover_list_state().view.items) titles << row.title;
        return titles;
    }
    QStringList multi_titles() const {
        QStringList titles;
        for (int i = 0; i < window->lst_multi->topLevelItemCount(); ++i) titles << window->lst_multi->topLevelItem(i)->text(0);
        return titles;
    }
    // Queue rows count from 1: with a count of 2 it reads entries 1 and 2 and leaves entry 0 out.
    // An empty queue gives an empty list.
    static QStringList queue_column(int column) {
        QStringList cells;
        const tarvex::CoverQueueState& q = tarvex::cover_queue_state();
        for (int i = 1; i <= q.count; ++i) cells << q.cover_queue[size_t(i)][size_t(column)];
        return cells;
    }
    static QStringList log_lines() {
        QStringList lines;
        for (const tarvex::LogRow& row : tarvex::log_state().rows) lines << row.message;
        return lines;
    }
    QStringList message_boxes() const {
        QStringList texts;
        for (const platform::DialogQuestion& q : dialogs.script.questions())
            if (q.kind == platform::DialogKind::message) texts << q.text;
        return texts;
    }
    // Marks multi-list rows as fetched and printed, as a download run does.
    void mark_printed(const QList<int>& rows) {
        for (int row : rows) online.downloads().set_row_state(online.downloads().run_queue(), row, tarvex::RowState::printed);
    }

    // These stay empty until SetUp because they need the window. The online services are a plain
    // member, declared before the scope and service that use them and so destroyed after them.
    std::unique_ptr<tarvex::MainWindowServicesScope> main_installed;
    tarvex::OnlineServices online;
    tarvex::OnlineScope online_installed{online};
    std::unique_ptr<tarvex::CoversNeededService> service;
    std::optional<tarvex::CoversNeededScope> service_installed;
};

}  // namespace options_test
