#pragma once
#include <QWidget>

class QPlainTextEdit;

namespace tarvex {

class frm_main;

// readme.txt of the program folder, read again at every opening.
class frm_contents : public QWidget {
    Q_OBJECT
public:
    explicit frm_contents(QWidget* parent = nullptr);
    ~frm_contents() override;

    QPlainTextEdit* txt_readme = nullptr;
};

// Opens the contents window (creating it on first use), fills it and focuses it.
frm_contents* open_contents(frm_main& main);
// The contents window while it is loaded, else nullptr.
frm_contents* contents_window();

}  // namespace tarvex
