#include "shell/covers_needed_commands.h"

#include "shell/frm_main.h"

#include <QAction>

namespace tarvex {

void connect_covers_needed_commands(frm_main& main) {
    if (!platform::installed_service<CoversNeeded>()) return;
    QObject::connect(main.mnu_needed, &QAction::triggered, &main, [w = &main] {
        if (CoversNeeded* service = platform::installed_service<CoversNeeded>()) service->show_needed_window(*w);
        else platform::report_missing_service("CoversNeeded", "show_needed_window");
    });
}

bool is_needed_list_path(const QString& path) { return path.endsWith(QLatin1String(".qcn"), Qt::CaseInsensitive); }

}  // namespace tarvex
