/*
 * Shows the program-wide covers-needed list to a view without keeping rows of its own: rowCount
 * and data read needed_list_state() afresh. The list's rows_changed signal resets the whole model,
 * so a change to the rows that is not announced leaves the view with an old row count. Only the
 * column captions are stored here.
 */
#include "options/needed_list_model.h"

#include "options/mod_cneeded.h"

namespace tarvex {

NeededListModel::NeededListModel(QObject* parent) : QAbstractTableModel(parent) {
    connect(&needed_list_events(), &NeededListEvents::rows_changed, this, [this] {
        beginResetModel();
        endResetModel();
    });
}

int NeededListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(needed_list_state().rows.size());
}

int NeededListModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 3; }

QVariant NeededListModel::data(const QModelIndex& index, int role) const {
    const auto& rows = needed_list_state().rows;
    // An index made before the list shrank can still arrive here; it gets an empty value instead
    // of a read past the end.
    if (!index.isValid() || size_t(index.row()) >= rows.size()) return {};
    const NeededRow& row = rows[size_t(index.row())];
    // The stored flag shows as a tick, the same in every language.
    if (index.column() == 2 && role == Qt::CheckStateRole) return row.is_found() ? Qt::Checked : Qt::Unchecked;
    if (role != Qt::DisplayRole) return {};
    if (index.column() == 0) return row.id;
    if (index.column() == 1) return row.title;
    return {};
}

QVariant NeededListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    return headers_.value(section);
}

void NeededListModel::set_headers(const QStringList& headers) {
    headers_ = headers;
    emit headerDataChanged(Qt::Horizontal, 0, 2);
}

}  // namespace tarvex
