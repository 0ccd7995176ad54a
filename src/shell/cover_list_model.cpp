#include "shell/cover_list_model.h"

#include <QAbstractItemView>
#include <QItemSelectionModel>
#include <QSet>
#include <algorithm>
#include <memory>
#include <optional>

namespace tarvex {
namespace {

QString key_of(const CoverRow& cover) { return cover.title + u'\t' + cover.size; }

// What was chosen before a refill.
struct Chosen {
    QSet<QString> rows;
    std::optional<QString> current;
};

Chosen chosen_in(const QAbstractItemView& list) {
    Chosen chosen;
    for (const CoverRow& cover : selected_covers(list)) chosen.rows.insert(key_of(cover));
    const auto* model = qobject_cast<const CoverListModel*>(list.model());
    if (const CoverRow* current = model ? model->row(list.currentIndex().row()) : nullptr)
        chosen.current = key_of(*current);
    return chosen;
}

// Selects the rows still listed, in runs of neighbouring rows.
void choose_again(QAbstractItemView& list, const Chosen& chosen) {
    const auto* model = qobject_cast<const CoverListModel*>(list.model());
    QItemSelectionModel* selection = list.selectionModel();
    if (!model || !selection || (chosen.rows.isEmpty() && !chosen.current)) return;
    QItemSelection rows;
    const int count = model->rowCount();
    int run_start = -1;
    for (int i = 0; i <= count; ++i) {
        const QString key = i < count ? key_of(*model->row(i)) : QString();
        if (i < count && chosen.current == key)
            selection->setCurrentIndex(model->index(i, 0), QItemSelectionModel::NoUpdate);
        const bool picked = i < count && chosen.rows.contains(key);
        if (picked && run_start < 0) run_start = i;
        if (picked || run_start < 0) continue;
        rows.select(model->index(run_start, 0), model->index(i - 1, model->columnCount() - 1));
        run_start = -1;
    }
    selection->select(rows, QItemSelectionModel::Select);
}

}  // namespace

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

void keep_chosen_covers(QAbstractItemView& list) {
    auto* model = qobject_cast<CoverListModel*>(list.model());
    if (!model) return;
    auto chosen = std::make_shared<Chosen>();
    QObject::connect(model, &QAbstractItemModel::modelAboutToBeReset, &list,
                     [&list, chosen] { *chosen = chosen_in(list); });
    QObject::connect(model, &QAbstractItemModel::modelReset, &list, [&list, chosen] {
        choose_again(list, *chosen);
        *chosen = {};
    });
}

}  // namespace tarvex
