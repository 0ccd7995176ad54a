#include "shell/frm_About.h"

#include "common/mod_reg.h"
#include "foundation/mod_languages.h"
#include "platform/dialogs.h"
#include "platform/process_launcher.h"
#include "shell/frm_contents.h"
#include "shell/frm_main.h"
#include "shell/mod_main.h"
#include "shell/mod_skins.h"
#include "shell/print_commands.h"
#include "shell/web_page.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStandardPaths>
#include <QVBoxLayout>

namespace tarvex {

namespace {

QPointer<frm_About>& about_slot() {
    static QPointer<frm_About> slot;
    return slot;
}

// A program the registry names is started only when it is there and may run.
bool start_if_executable(const QString& path) {
    const QFileInfo info(path);
    if (path.isEmpty() || !info.isFile() || !info.isExecutable()) return false;
    return platform::process_launcher().start_detached(info.absoluteFilePath());
}

}  // namespace

frm_About::frm_About(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("frm_About"));
    setAttribute(Qt::WA_DeleteOnClose);
    const QString title = QGuiApplication::applicationDisplayName();
    setWindowIcon(QApplication::windowIcon());

    picIcon = new QLabel(this);
    picIcon->setObjectName(QStringLiteral("picIcon"));
    picIcon->setPixmap(QApplication::windowIcon().pixmap(48, 48));
    picIcon->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    lblTitle = new QLabel(title, this);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    QFont big = lblTitle->font();
    big.setBold(true);
    big.setPointSizeF(big.pointSizeF() * 1.5);
    lblTitle->setFont(big);
    lblVersion = new QLabel(this);
    lblVersion->setObjectName(QStringLiteral("lblVersion"));
    lbl_contact = new QLabel(this);
    lbl_contact->setObjectName(QStringLiteral("lbl_contact"));
    lbl_contact->setTextInteractionFlags(Qt::TextSelectableByMouse);

    cmd_ok = new QPushButton(this);
    cmd_ok->setObjectName(QStringLiteral("cmd_ok"));
    cmd_ok->setDefault(true);
    cmd_website = new QPushButton(this);
    cmd_website->setObjectName(QStringLiteral("cmd_website"));
    cmdSysInfo = new QPushButton(this);
    cmdSysInfo->setObjectName(QStringLiteral("cmdSysInfo"));

    auto* text = new QVBoxLayout;
    text->addWidget(lblTitle);
    text->addWidget(lblVersion);
    text->addSpacing(12);
    text->addWidget(lbl_contact);
    auto* top = new QHBoxLayout;
    top->addWidget(picIcon);
    top->addLayout(text, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmd_website);
    buttons->addWidget(cmdSysInfo);
    buttons->addWidget(cmd_ok);
    auto* all = new QVBoxLayout(this);
    all->addLayout(top);
    all->addSpacing(12);
    all->addLayout(buttons);
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    form_language();
    connect(&language_events(), &LanguageEvents::language_changed, this, &frm_About::form_language);
    connect(cmd_ok, &QPushButton::clicked, this, &QWidget::close);
    connect(cmd_website, &QPushButton::clicked, this,
            [] { open_web_page(QLatin1String(vendor_web_address)); });
    connect(cmdSysInfo, &QPushButton::clicked, this, [this] { StartSysInfo(); });
    main_window_state().active_dialog = QStringLiteral("About");
}

frm_About::~frm_About() { main_window_state().active_dialog.clear(); }

void frm_About::StartSysInfo() {
    QString found;
    if (GetKeyValue(common::HKEY_LOCAL_MACHINE, QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools\\MSINFO"),
                    QStringLiteral("PATH"), found) &&
        start_if_executable(found))
        return;
    if (GetKeyValue(common::HKEY_LOCAL_MACHINE, QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools Location"),
                    QStringLiteral("MSINFO"), found) &&
        start_if_executable(found + QStringLiteral("/MSINFO32.EXE")))
        return;
    // The registry places are normally empty here; a desktop's own
    // system-information program stands in when one is installed.
    for (const char* tool : {"kinfocenter", "hardinfo2", "hardinfo", "gnome-system-monitor"}) {
        const QString program = QStandardPaths::findExecutable(QLatin1String(tool));
        if (program.isEmpty()) continue;
        if (platform::process_launcher().start_detached(program)) return;
        break;
    }
    platform::dialogs().message_box(get_text(2015), platform::Buttons::ok);
}

bool GetKeyValue(quint32 root, const QString& key, const QString& value_name, QString& value) {
    value.clear();
    const common::RegVariant read = common::reg_get_setting(root, key, value_name);
    if (!read.is_text()) return false;
    value = common::reg_text(read);
    return true;
}

void frm_About::form_language() {
    setWindowTitle(get_text(2011) + QLatin1Char(' ') + QGuiApplication::applicationDisplayName());
    lblVersion->setText(get_text(2010) + QLatin1Char(' ') + running_version());
    lbl_contact->setText(QString(39, u' ') + get_text(2012) + QStringLiteral(" :\n") +
                         QStringLiteral("      Internet:  ") + QLatin1String(vendor_web_address) + u'\n' +
                         QStringLiteral("          Email:  ") + QLatin1String(vendor_support_address) + u'\n' +
                         QStringLiteral("Postal Mail:  ") + QLatin1String(vendor_postal_address));
    cmd_ok->setText(get_text(2018));
    cmd_website->setText(get_text(2016));
    cmdSysInfo->setText(get_text(2017));
}

frm_About* about_window() { return about_slot().data(); }

frm_About* open_about(frm_main& main) {
    QPointer<frm_About>& slot = about_slot();
    if (!slot) slot = new frm_About(&main);
    skin_service().apply(slot);
    slot->show();
    slot->raise();
    slot->activateWindow();
    return slot;
}

void connect_help_commands(frm_main& main) {
    QObject::connect(main.mnu_about, &QAction::triggered, &main, [w = &main] { open_about(*w); });
    QObject::connect(main.mnu_contents, &QAction::triggered, &main, [w = &main] { open_contents(*w); });
}

}  // namespace tarvex
