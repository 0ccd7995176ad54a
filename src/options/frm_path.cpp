/*
 * Lets the user pick a folder from a tree and hands it back as text in a line edit owned by the
 * caller. On opening, the box's text is resolved to an existing folder, which becomes the tree's
 * current entry. Set Path reads that entry back, normalises it and closes the dialog, while Cancel
 * leaves the box untouched.
 */
#include "options/frm_path.h"

#include "platform/keep_in_view.h"
#include "platform/paths.h"

#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace tarvex {

QString chooser_start_folder(const QString& box_text, const QString& fallback) {
    QString folder = QDir::isAbsolutePath(box_text) ? box_text : fallback;
    folder = QDir::cleanPath(folder);
    // Climbs one level a round: if only "/data" exists, "/data/Covers/old" goes to "/data/Covers"
    // and then "/data". A path that is its own parent, such as "/", ends the loop even if it is no
    // folder.
    while (!QFileInfo(folder).isDir()) {
        const QString parent = QFileInfo(folder).path();
        if (parent == folder) break;
        folder = parent;
    }
    return folder;
}

QString chosen_folder_text(const QString& folder) {
    const QString clean = QDir::cleanPath(folder);
    // The root cleans to "/" and must not become "//". An empty folder would also come out as "/",
    // so cmd_set_click() tests for that first.
    return clean.endsWith(u'/') ? clean : clean + u'/';
}

frm_path::frm_path(QLineEdit* txt_coverpath, QWidget* owner) : QDialog(owner), txt_coverpath_(txt_coverpath) {
    setObjectName(QStringLiteral("frm_path"));
    setWindowTitle(QStringLiteral("Set Path"));
    model_ = new QFileSystemModel(this);
    model_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    model_->setRootPath(QStringLiteral("/"));
    Dir1 = new QTreeView(this);
    Dir1->setObjectName(QStringLiteral("Dir1"));
    Dir1->setModel(model_);
    // "/" stays the top entry, so the root itself can be chosen.
    Dir1->setSortingEnabled(true);
    Dir1->sortByColumn(0, Qt::AscendingOrder);
    // Column 0 holds the names; the model's other columns are hidden.
    for (int column = 1; column < model_->columnCount(); ++column) Dir1->hideColumn(column);
    Dir1->header()->hide();
    Dir1->setMinimumSize(380, 320);

    cmd_set = new QPushButton(QStringLiteral("Set Path"), this);
    cmd_set->setObjectName(QStringLiteral("cmd_set"));
    cmd_set->setDefault(true);
    cmd_cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmd_cancel->setObjectName(QStringLiteral("cmd_cancel"));
    connect(cmd_set, &QPushButton::clicked, this, &frm_path::cmd_set_click);
    connect(cmd_cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmd_set);
    buttons->addWidget(cmd_cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Dir1);
    layout->addLayout(buttons);

    const QString fallback = QDir::cleanPath(platform::paths::program_dir() + QStringLiteral("/Covers"));
    show_folder(chooser_start_folder(txt_coverpath_ ? txt_coverpath_->text() : QString(), fallback));
}

QString frm_path::current_folder() const { return model_->filePath(Dir1->currentIndex()); }

void frm_path::show_folder(const QString& folder) {
    const QModelIndex index = model_->index(folder);
    // A folder the model cannot find leaves the current entry as it was.
    if (!index.isValid()) return;
    Dir1->setCurrentIndex(index);
    Dir1->expand(index);
    // QFileSystemModel loads folders in the background, so rows arriving later can push the
    // current entry out of sight.
    platform::keep_in_view_while_loading(*Dir1, *model_, model_->filePath(index));
}

void frm_path::cmd_set_click() {
    const QString folder = current_folder();
    // Without a current folder the box keeps its text, yet the dialog still closes as accepted.
    if (!folder.isEmpty() && txt_coverpath_) txt_coverpath_->setText(chosen_folder_text(folder));
    accept();
}

}  // namespace tarvex
