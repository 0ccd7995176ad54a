/*
 * Gives tests of the online services a common base: a view that keeps what an upload tells the
 * window, and a fixture that builds the services on top of the stub setup. The fixture makes the
 * stub environment first, then the services, then the scope that installs them, and takes these
 * down in reverse order. A derived fixture that overrides SetUp calls this one first and stops if
 * it failed fatally.
 */
#pragma once
#include "foundation/mod_log.h"
#include "foundation/mod_secure.h"
#include "foundation/mod_settings.h"
#include "online/online_services.h"
#include "online/upload_view.h"
#include "support/stub_fixture.h"
#include "support/test_env.h"

#include <QStringList>
#include <map>
#include <memory>
#include <optional>

namespace online_testing {

// The main window as an upload shows in it, in memory.
struct RecordingUploadView final : tarvex::UploadView {
    void set_status(const QString& text) override { statuses << text; }
    void show_progress(bool visible) override { progress_visible = visible; }
    void set_progress_maximum(int maximum) override { progress_maximum = maximum; }
    void set_progress_value(int value) override {
        progress_value = value;
        // Zero stays out of the list, so a reset of the bar is not taken for a step: 0, 40, 100, 0
        // leaves 40 and 100 here and 0 in progress_value.
        if (value > 0) progress_values << value;
    }
    void set_window_enabled(bool enabled) override { (enabled ? enables : disables)++; window_enabled = enabled; }
    void redraw() override {}
    void set_row_status(int row, const QString& text) override { rows[row] = text; }

    QStringList statuses;
    QList<int> progress_values;
    bool progress_visible = false;
    int progress_maximum = 0;
    int progress_value = 0;
    int enables = 0;
    int disables = 0;
    bool window_enabled = true;
    std::map<int, QString> rows;
};

// The online services pointed at the vendor stand-in, with fresh places and
// the whole log recorded.
class OnlineTest : public testing_support::StubTest {
protected:
    void SetUp() override {
        StubTest::SetUp();
        // A fatal failure in the base only ends the base's own SetUp, so without this check the
        // services would be built on a half-made stub.
        if (HasFatalFailure()) return;
        environment.emplace();
        tarvex::set_server_constants();
        tarvex::log_state().logging_level = [] { return 3; };
        online = std::make_unique<tarvex::OnlineServices>();
        online_scope.emplace(*online);
    }
    void TearDown() override {
        online_scope.reset();
        online.reset();
        environment.reset();
        StubTest::TearDown();
    }

    QStringList log_lines() const {
        QStringList lines;
        for (const tarvex::LogRow& row : tarvex::log_state().rows) lines << row.message;
        return lines;
    }

    testing_support::TestPlaces places;
    std::optional<testing_support::StubEnvironmentScope> environment;
    std::unique_ptr<tarvex::OnlineServices> online;
    std::optional<tarvex::OnlineScope> online_scope;
};

}  // namespace online_testing
