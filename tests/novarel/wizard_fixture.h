/*
 * Builds update-list text, reads and writes the installed products' registry values, and drives
 * the Novarel wizard by its own buttons. A test first sets what is installed and what list is
 * served, then calls start, or run_all to go through to the end, and afterwards compares the
 * registry and the window. The two fixtures share this path; the second only adds one installed
 * product before the test body runs.
 */
#pragma once
// Novarel started without arguments against the stand-in, as far as the wizard.
#include "common/event_wait.h"
#include "common/mod_reg.h"
#include "novarel/frm_main.h"
#include "novarel/frm_scan.h"
#include "novarel/mod_main.h"
#include "novarel/mod_products.h"
#include "platform/dialogs_scripted.h"
#include "support/screenshot.h"
#include "support/stub_fixture.h"
#include "support/test_env.h"

#include <QDir>
#include <QPushButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace novarel_testing {

using novarel::frm_main;
using novarel::products;
using testing_support::run_until;



// One update-list record; the package is TITLE.dat unless named.
inline QString record(const QString& app, const QString& title, const QString& ver,
                      const QString& object = "SHARED", const QString& pkg = {}, const QString& kb = "4") {
    // The closing line break lets records be joined into one list by plain concatenation. With
    // title "Templates" and no pkg the package becomes "Templates.dat" and the size field "4".
    return "[APP]" + app + "[/APP][TITLE]" + title + "[/TITLE][OBJECT]" + object + "[/OBJECT][VER]" + ver +
           "[/VER][PKG]" + (pkg.isEmpty() ? title + ".dat" : pkg) + "[/PKG][KB]" + kb + "[/KB]\r\n";
}

// The version recorded under Software\Orlenda\<key>.
inline QString recorded_version(const QString& key) {
    return common::reg_text(
        common::reg_get_setting(common::HKEY_LOCAL_MACHINE, "Software\\Orlenda\\" + key, "version"));
}

// Writes under the same key that recorded_version reads, so a test that installs nothing new reads
// back the version given here.
inline void set_installed(const QString& key, const QString& version = "1") {
    const QString k = "Software\\Orlenda\\" + key;
    common::reg_save_setting(common::HKEY_LOCAL_MACHINE, k, "installed", "1", common::REG_SZ);
    common::reg_save_setting(common::HKEY_LOCAL_MACHINE, k, "version", version, common::REG_SZ);
}

class Wizard : public testing_support::StubTest {
protected:
    void SetUp() override {
        StubTest::SetUp();
        qputenv("ORLENDA_WEB_HOST", stub.web_host().toUtf8());
    }
    void TearDown() override {
        // The windows go first, while the host variable and the base fixture are still in place.
        novarel::close_windows();
        qunsetenv("ORLENDA_WEB_HOST");
        StubTest::TearDown();
    }
    // Serves `list` as the update list (nothing: the stand-in's own).
    void serve(const QString& list) {
        QString escaped = list;
        // The scenario entry is a single line, so each real line break in the list is written as a
        // backslash and a letter.
        escaped.replace("\r", "\\r").replace("\n", "\\n");
        ASSERT_TRUE(stub.set_scenario(("update_list = text " + escaped + "\n").toUtf8()));
    }
    frm_main& start() {
        // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot stand in a
        // function that returns a reference.
        EXPECT_TRUE(novarel::Main({}));
        testing_support::keep_screenshot(novarel::scan_window(), "novarel_scan");
        novarel::scan_window()->set_pause_ms(10);
        frm_main& w = *novarel::wizard_window();
        EXPECT_TRUE(run_until([&] { return w.isVisible() && products().list_fetched; }));
        return w;
    }
    // From page 1 to the end of the downloads and the installation.
    frm_main& run_all(const common::TransferLimits& limits = {}) {
        frm_main& w = start();
        // Set before the clicks, so the limits already hold when the downloads begin.
        w.set_package_limits(limits);
        w.cmd_next->click();
        EXPECT_EQ(w.current_page(), w.fra_available);
        w.cmd_next->click();
        EXPECT_EQ(w.current_page(), w.fra_retrieve);
        EXPECT_FALSE(w.cmd_back->isEnabled());
        EXPECT_TRUE(run_until([&] { return w.next_caption() == frm_main::NextCaption::exit; }, 60000));
        return w;
    }
    QStringList items(frm_main& w) {
        QStringList labels;
        for (int i = 0; i < w.lst_available->topLevelItemCount(); ++i)
            labels << w.lst_available->topLevelItem(i)->text(0);
        return labels;
    }

    testing_support::TestPlaces places;
    platform::ScriptedDialogsScope dialogs;
};

// The wizard where Tarvex 3.0.0 is installed, in a folder of the test's own.
class InstalledWizard : public Wizard {
protected:
    void SetUp() override {
        Wizard::SetUp();
        product_dir = places.root() + "/tarvex-home";
        QDir().mkpath(product_dir);
        set_installed("Tarvex", "3.0.0");
        common::reg_save_setting(common::HKEY_LOCAL_MACHINE, "Software\\Orlenda\\Tarvex", "install_dir", product_dir,
                                 common::REG_SZ);
    }

    QString product_dir;
};

}  // namespace novarel_testing
