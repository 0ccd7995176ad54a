#include "shell/picture_browser.h"
#include "shell/frm_main.h"
#include "platform/keep_in_view.h"

#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QFileIconProvider>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QListView>
#include <QPainter>
#include <QScrollBar>
#include <QStorageInfo>
#include <QTreeView>

namespace tarvex {
namespace {

// A folder sign for the folder tree and none for the file list. The style's
// icons come from picture files, and reading one makes Qt ask every image
// plugin whether it knows the file: the window's first paint would load them
// all. Telling picture types apart would also load the whole MIME database.
QIcon folder_icon() {
    QImage image(16, 16, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QColor(156, 118, 38));
    painter.setBrush(QColor(241, 203, 96));
    const QPointF outline[] = {{1.5, 3.5}, {6.0, 3.5}, {7.5, 5.0}, {14.5, 5.0}, {14.5, 13.5}, {1.5, 13.5}};
    painter.drawPolygon(outline, int(std::size(outline)));
    painter.end();
    return QIcon(QPixmap::fromImage(image));
}

class BrowserIcons final : public QFileIconProvider {
public:
    // Made on the window's thread; the models' reading thread only copies it.
    BrowserIcons() : folder_(folder_icon()) {}
    QIcon icon(IconType type) const override { return type == File ? QIcon() : folder_; }
    QIcon icon(const QFileInfo& info) const override { return info.isDir() ? folder_ : QIcon(); }
    QString type(const QFileInfo& info) const override {
        return info.isDir() ? QStringLiteral("Folder") : QStringLiteral("File");
    }

private:
    QIcon folder_;
};

QAbstractFileIconProvider* browser_icons() {
    // Kept to the end: the models of every main window made use it.
    static auto* icons = new BrowserIcons;
    return icons;
}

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
    if (QFileSystemModel* folders = folder_model(w)) w.Dir1->setRootIndex(folders->index(drive));
    set_browser_folder(w, drive);
}

// Gives the lists their models and chains them: a folder sets the file list.
void make_models(frm_main& w) {
    auto* folders = new QFileSystemModel(w.Dir1);
    folders->setIconProvider(browser_icons());
    folders->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    folders->setRootPath(QDir::rootPath());
    w.Dir1->setModel(folders);
    // Through the header: the view's own hideColumn lays out every folder row at once.
    for (int column = 1; column < folders->columnCount(); ++column) w.Dir1->header()->hideSection(column);

    auto* files = new QFileSystemModel(w.File1);
    files->setIconProvider(browser_icons());
    files->setFilter(QDir::Files);
    w.File1->setModel(files);
    // A folder read again can replace the node the list shows from, and the
    // list then falls back to the top of the model: it is put back on the
    // folder whenever the model's rows change.
    const auto keep_folder = [files, list = w.File1] {
        const QModelIndex root = files->index(files->rootPath());
        if (root.isValid() && list->rootIndex() != root) list->setRootIndex(root);
    };
    QObject::connect(files, &QFileSystemModel::directoryLoaded, w.File1, keep_folder);
    QObject::connect(files, &QFileSystemModel::rowsInserted, w.File1, keep_folder);
    QObject::connect(files, &QFileSystemModel::rowsRemoved, w.File1, keep_folder);
    QObject::connect(files, &QFileSystemModel::layoutChanged, w.File1, keep_folder);
    QObject::connect(w.Dir1->selectionModel(), &QItemSelectionModel::currentChanged, w.File1,
                     [win = &w] { show_files_of(*win, browser_folder(*win)); });
}

// The lists are hidden in most modules, and reading folders is work: the
// models are made when the lists are first shown. Until then this keeps the
// folder they are to show.
class WaitingBrowser final : public QObject {
public:
    explicit WaitingBrowser(frm_main& w) : QObject(w.Dir1), w_(w) {
        setObjectName(QStringLiteral("waiting_browser"));
        w.Dir1->installEventFilter(this);
        w.File1->installEventFilter(this);
    }
    QString folder;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::Show) return false;
        // Once: the lists are watched no more.
        w_.Dir1->removeEventFilter(this);
        w_.File1->removeEventFilter(this);
        const QString wanted = folder;
        setObjectName(QString());  // the browser no longer waits
        make_models(w_);
        const QString drive = w_.Drive1->currentData().toString();
        if (!drive.isEmpty()) w_.Dir1->setRootIndex(folder_model(w_)->index(drive));
        set_browser_folder(w_, wanted.isEmpty() ? drive : wanted);
        deleteLater();
        return false;
    }

private:
    frm_main& w_;
};

WaitingBrowser* waiting_browser(const frm_main& w) {
    return w.Dir1->findChild<WaitingBrowser*>(QStringLiteral("waiting_browser"), Qt::FindDirectChildrenOnly);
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
    if (folder_model(w) || waiting_browser(w)) return;
    new WaitingBrowser(w);
    w.Drive1->clear();
    for (const QString& drive : browsable_drives()) w.Drive1->addItem(drive, drive);
    QObject::connect(w.Drive1, &QComboBox::currentIndexChanged, w.Dir1, [win = &w](int index) {
        if (index >= 0) show_folders_of_drive(*win, win->Drive1->itemData(index).toString());
    });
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
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) return false;
    if (WaitingBrowser* waiting = waiting_browser(w)) {
        waiting->folder = clean(folder);
        return true;
    }
    QFileSystemModel* folders = folder_model(w);
    if (!folders) return false;
    const QModelIndex index = folders->index(clean(folder));
    if (!index.isValid()) return false;
    w.Dir1->setCurrentIndex(index);
    platform::keep_in_view_while_loading(*w.Dir1, *folders, clean(folder));
    return true;
}

QString browser_folder(const frm_main& w) {
    if (const WaitingBrowser* waiting = waiting_browser(w)) return waiting->folder;
    const QFileSystemModel* folders = folder_model(w);
    if (!folders) return {};
    return folders->filePath(w.Dir1->currentIndex());
}

QString browser_file_folder(const frm_main& w) {
    // Once made, the file list shows the folder the browser waited with.
    if (const WaitingBrowser* waiting = waiting_browser(w)) return waiting->folder;
    const QFileSystemModel* files = file_model(w);
    return files ? files->rootPath() : QString();
}

}  // namespace tarvex
