#include "shell/picture_browser.h"
#include "shell/frm_main.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QListView>
#include <QStorageInfo>
#include <QTreeView>

namespace tarvex {
namespace {

QFileSystemModel* folder_model(const frm_main& w) { return qobject_cast<QFileSystemModel*>(w.Dir1->model()); }
QFileSystemModel* file_model(const frm_main& w) { return qobject_cast<QFileSystemModel*>(w.File1->model()); }

QString clean(const QString& path) { return QDir::cleanPath(QFileInfo(path).absoluteFilePath()); }

void show_files_of(frm_main& w, const QString& folder) {
    QFileSystemModel* files = file_model(w);
    if (!files) return;
    files->setRootPath(folder);
    w.File1->setRootIndex(files->index(folder));
}

void show_folders_of_drive(frm_main& w, const QString& drive) {
    QFileSystemModel* folders = folder_model(w);
    if (!folders) return;
    w.Dir1->setRootIndex(folders->index(drive));
    set_browser_folder(w, drive);
}

}  // namespace

QStringList browsable_drives() {
    QStringList drives;
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        if (!volume.isValid() || !volume.isReady() || volume.bytesTotal() <= 0) continue;
        if (!QFileInfo(volume.rootPath()).isDir() || drives.contains(volume.rootPath())) continue;
        drives << volume.rootPath();
    }
    drives.sort();
    return drives;
}

void set_up_picture_browser(frm_main& w) {
    auto* folders = new QFileSystemModel(w.Dir1);
    folders->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    folders->setRootPath(QDir::rootPath());
    w.Dir1->setModel(folders);
    for (int column = 1; column < folders->columnCount(); ++column) w.Dir1->hideColumn(column);

    auto* files = new QFileSystemModel(w.File1);
    files->setFilter(QDir::Files);
    w.File1->setModel(files);

    w.Drive1->clear();
    for (const QString& drive : browsable_drives()) w.Drive1->addItem(drive, drive);

    QObject::connect(w.Drive1, &QComboBox::currentIndexChanged, w.Dir1, [win = &w](int index) {
        if (index >= 0) show_folders_of_drive(*win, win->Drive1->itemData(index).toString());
    });
    QObject::connect(w.Dir1->selectionModel(), &QItemSelectionModel::currentChanged, w.File1,
                     [win = &w] { show_files_of(*win, browser_folder(*win)); });
}

void set_browser_drive(frm_main& w, const QString& path) {
    const QString drive = QStorageInfo(path).rootPath();
    if (drive.isEmpty()) return;
    int index = w.Drive1->findData(drive);
    if (index < 0) {
        w.Drive1->addItem(drive, drive);
        index = w.Drive1->count() - 1;
    }
    if (index == w.Drive1->currentIndex()) show_folders_of_drive(w, drive);  // no change signal comes
    else w.Drive1->setCurrentIndex(index);
}

bool set_browser_folder(frm_main& w, const QString& folder) {
    QFileSystemModel* folders = folder_model(w);
    if (!folders || folder.isEmpty() || !QFileInfo(folder).isDir()) return false;
    const QModelIndex index = folders->index(clean(folder));
    if (!index.isValid()) return false;
    w.Dir1->setCurrentIndex(index);
    w.Dir1->scrollTo(index);
    return true;
}

QString browser_folder(const frm_main& w) {
    const QFileSystemModel* folders = folder_model(w);
    if (!folders) return {};
    return folders->filePath(w.Dir1->currentIndex());
}

QString browser_file_folder(const frm_main& w) {
    const QFileSystemModel* files = file_model(w);
    return files ? files->rootPath() : QString();
}

}  // namespace tarvex
