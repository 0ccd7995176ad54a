#pragma once
#include <QAbstractTableModel>

// lst_needed's rows: the covers-needed list as it stands, ID, title and found
// flag (a tick); reset whenever the list announces a change.
namespace tarvex {

class NeededListModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit NeededListModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // The column captions in the interface language.
    void set_headers(const QStringList& headers);

private:
    QStringList headers_;
};

}  // namespace tarvex
