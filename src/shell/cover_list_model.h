#pragma once
#include "shell/mod_covers.h"

#include <QAbstractTableModel>
#include <vector>

class QAbstractItemView;

// lst_covers' rows: the cover list's view, title and size, refilled with one
// reset whenever the view changes.
namespace tarvex {

class CoverListModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit CoverListModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // Takes the cover list's view as it is now.
    void refill();
    const CoverRow* row(int index) const;

private:
    QList<CoverRow> items_;
};

// The rows selected in a view of the cover list, top to bottom.
std::vector<CoverRow> selected_covers(const QAbstractItemView& list);

// The covers chosen in `list`, a view on a CoverListModel, stay chosen when
// the list is filled anew and still holds them (an Options save or a new
// interface language fills it anew), and the current one stays current.
void keep_chosen_covers(QAbstractItemView& list);

}  // namespace tarvex
