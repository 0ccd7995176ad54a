#pragma once
#include <QWidget>

class QLabel;
class QPushButton;

// The About window and the contents window (readme.txt), opened from the main
// window's Help menu. Each is a single modeless window with the main window's
// skin; while one is open it is the active dialog.
namespace tarvex {

class frm_main;

// The vendor's contact lines shown by the About window.
inline constexpr const char* vendor_web_address = "https://www.orlenda.example/";
inline constexpr const char* vendor_support_address = "support@orlenda.example";
inline constexpr const char* vendor_postal_address = "Orlenda Software, PO Box 1040, 10115 Berlin";

class frm_About : public QWidget {
    Q_OBJECT
public:
    explicit frm_About(QWidget* parent = nullptr);
    ~frm_About() override;

    // Starts the system-information program the registry names, else the
    // desktop's own when installed; text 2015 when there is none or it does
    // not start.
    void StartSysInfo();
    // The captions in the interface language.
    void form_language();

    QPushButton* cmd_ok = nullptr;
    QPushButton* cmd_website = nullptr;
    QPushButton* cmdSysInfo = nullptr;
    QLabel* picIcon = nullptr;
    QLabel* lblTitle = nullptr;
    QLabel* lblVersion = nullptr;
    QLabel* lbl_contact = nullptr;
};

// Reads one text value of the registry; false (and `value` empty) when the key
// or the value is missing or the value is not a text.
bool GetKeyValue(quint32 root, const QString& key, const QString& value_name, QString& value);

// Opens the About window (creating it on first use) and focuses it.
frm_About* open_about(frm_main& main);
// The About window while it is loaded, else nullptr.
frm_About* about_window();

// Connects Help > About and Help > Contents of the main window.
void connect_help_commands(frm_main& main);

}  // namespace tarvex
