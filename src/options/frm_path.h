#pragma once
#include <QDialog>

class QFileSystemModel;
class QLineEdit;
class QPushButton;
class QTreeView;

// The covers-folder chooser of the preferences window: a folder tree (the
// file system has no drives here) that writes the chosen folder into the
// preferences window's path box and nowhere else; Save there stores it.
namespace tarvex {

// The folder the chooser opens at for the text of the path box: the folder
// itself when it exists, else its nearest existing parent; an empty or
// relative text (an old Windows path) opens at `fallback` the same way.
QString chooser_start_folder(const QString& box_text, const QString& fallback);

// The path box's text for a chosen folder: cleaned, with one closing "/".
QString chosen_folder_text(const QString& folder);

class frm_path : public QDialog {
    Q_OBJECT
public:
    // `txt_coverpath` is the preferences window's box, read on load and
    // written by Set Path.
    frm_path(QLineEdit* txt_coverpath, QWidget* owner);

    QTreeView* Dir1 = nullptr;
    QPushButton* cmd_set = nullptr;
    QPushButton* cmd_cancel = nullptr;

    // The folder the tree shows as current.
    QString current_folder() const;
    void show_folder(const QString& folder);

    void cmd_set_click();

private:
    QLineEdit* txt_coverpath_;
    QFileSystemModel* model_ = nullptr;
};

}  // namespace tarvex
