#include "foundation/frm_logs.h"

#include "foundation/mod_languages.h"
#include "foundation/mod_log.h"

#include <QHeaderView>
#include <QPointer>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <utility>

namespace tarvex {
namespace {

QPointer<frm_logs>& window_slot() {
    static QPointer<frm_logs> window;
    return window;
}

QTreeWidgetItem* make_item(const LogRow& row) {
    auto* item = new QTreeWidgetItem;
    item->setText(0, QString::number(row.count));
    item->setText(1, row.message);
    return item;
}

}  // namespace

frm_logs::frm_logs(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("frm_logs"));
    load_form_language();
    connect(&language_events(), &LanguageEvents::language_changed, this, &frm_logs::load_form_language);
    lst_error = new QTreeWidget(this);
    lst_error->setObjectName(QStringLiteral("lst_error"));
    lst_error->setColumnCount(2);
    lst_error->setHeaderLabels({QStringLiteral("count"), QStringLiteral("Description")});
    lst_error->setRootIsDecorated(false);
    lst_error->setUniformRowHeights(true);
    lst_error->header()->setStretchLastSection(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lst_error);
    resize(640, 240);

    QList<QTreeWidgetItem*> earlier;
    for (const LogRow& row : log_state().rows) earlier << make_item(row);
    lst_error->addTopLevelItems(earlier);
    log_state().on_row_added = [this](const LogRow& row) { append_row(row); };
}

void frm_logs::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The latest rows in view; laid out once, in the window's final style.
    if (!std::exchange(shown_before_, true)) lst_error->scrollToBottom();
}

void frm_logs::load_form_language() {
    const QString caption = get_text(QStringLiteral("2501"));
    setWindowTitle(caption.isEmpty() ? QStringLiteral("Logs") : caption);
}

frm_logs::~frm_logs() { log_state().on_row_added = nullptr; }

void frm_logs::append_row(const LogRow& row) {
    QTreeWidgetItem* item = make_item(row);
    lst_error->addTopLevelItem(item);
    lst_error->scrollToItem(item);
}

void frm_logs::show_row(qint64 count) {
    if (count < 1 || count > lst_error->topLevelItemCount()) return;
    lst_error->scrollToItem(lst_error->topLevelItem(int(count - 1)));
}

frm_logs& frm_logs_window() {
    QPointer<frm_logs>& window = window_slot();
    if (!window) window = new frm_logs;
    return *window;
}

void close_frm_logs_window() { delete window_slot().data(); }

}  // namespace tarvex
