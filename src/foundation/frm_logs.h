#pragma once
#include <QWidget>

class QTreeWidget;

namespace tarvex {

struct LogRow;

// The log window: the rows of the program log in two columns. It shows what
// the log recorded before it existed and follows every new row.
class frm_logs : public QWidget {
    Q_OBJECT
public:
    explicit frm_logs(QWidget* parent = nullptr);
    ~frm_logs() override;

    QTreeWidget* lst_error = nullptr;

    // The caption in the current interface language.
    void load_form_language();

    // Scrolls the list so that row `count` (1-based) is visible.
    void show_row(qint64 count);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void append_row(const LogRow& row);
    bool shown_before_ = false;
};

// The one log window, created hidden on first use.
frm_logs& frm_logs_window();
// Destroys the window (tests; the program keeps it until exit).
void close_frm_logs_window();

}  // namespace tarvex
