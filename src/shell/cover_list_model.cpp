#include "shell/cover_list_model.h"

#include <QAbstractItemView>
#include <QItemSelectionModel>
#include <algorithm>

namespace tarvex {

CoverListModel::CoverListModel(QObject* parent) : QAbstractTableModel(parent) {
    connect(&cover_list_events(), &CoverListEvents::view_changed, this, &CoverListModel::refill);
    refill();
}

int CoverListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(items_.size());
}

int CoverListModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 2; }

QVariant CoverListModel::data(const QModelIndex& index, int role) const {
    const CoverRow* cover = row(index.row());
    if (!cover || role != Qt::DisplayRole) return {};
    return index.column() == 0 ? cover->title : cover->size;
}

void CoverListModel::refill() {
    beginResetModel();
    items_ = cover_list_state().view.items;
    endResetModel();
}

const CoverRow* CoverListModel::row(int index) const {
    if (index < 0 || index >= static_cast<int>(items_.size())) return nullptr;
    return &items_.at(index);
}

std::vector<CoverRow> selected_covers(const QAbstractItemView& list) {
    std::vector<CoverRow> covers;
    const auto* model = qobject_cast<const CoverListModel*>(list.model());
    if (!model || !list.selectionModel()) return covers;
    QModelIndexList picked = list.selectionModel()->selectedRows(0);
    std::sort(picked.begin(), picked.end(), [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
    for (const QModelIndex& index : picked)
        if (const CoverRow* cover = model->row(index.row())) covers.push_back(*cover);
    return covers;
}

}  // namespace tarvex
