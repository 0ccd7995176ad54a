#pragma once
#include "cover_download_fixture.h"
#include "modes/section_mode_menus.h"
#include "online/online_fixture.h"
#include "shell/download_sections.h"
#include "support/stub_fixture.h"

namespace cover_download_testing {

// The cover download world with the real cover modes and download-section
// menus, and the upload server of the stand-in.
class ModuleRows : public CoverDownloadTest {
protected:
    void SetUp() override {
        CoverDownloadTest::SetUp();
        // A fatal failure in the base SetUp returns only from that function, so it is checked
        // before the window is used.
        if (HasFatalFailure()) return;
        environment.emplace();
        set_server_constants();
        modes_bound.emplace(*window);
        connect_download_sections(*window);
        ProgramSettings& s = program_settings();
        s.download_module_on = s.multi_print_on = false;
        real_modes.apply_settings();
    }
    void TearDown() override {
        // Undone in reverse order, before the base class's teardown; resetting an optional that
        // was never filled does nothing.
        modes_bound.reset();
        environment.reset();
        CoverDownloadTest::TearDown();
    }

    // Sorts a copy, so the caller keeps the on-screen order for later comparisons.
    static QStringList sorted(QStringList list) {
        list.sort();
        return list;
    }
    QStringList titles_shown() const {
        QStringList titles;
        for (int i = 0; i < window->lst_multi->topLevelItemCount(); ++i)
            titles << window->lst_multi->topLevelItem(i)->text(0);
        return titles;
    }
    QByteArrayList titles_requested() const {
        QByteArrayList titles;
        // Takes all that follows "&Title=" (7 characters), still percent-encoded.
        for (const QByteArray& target : requests()) titles << target.mid(target.indexOf("&Title=") + 7);
        return titles;
    }

    std::optional<testing_support::StubEnvironmentScope> environment;
    // Each service is declared before the scope that refers to it, so it outlives that scope.
    CoverModesService real_modes;
    CoverModesScope real_modes_installed{real_modes};
    ModesSectionMenus section_menus;
    SectionModeMenusScope section_menus_installed{section_menus};
    std::optional<ModeCommands> modes_bound;
    online_testing::RecordingUploadView upload_view;
    UploadViewScope upload_view_installed{upload_view};
};

}  // namespace cover_download_testing
