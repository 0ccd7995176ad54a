// A main window unloaded while no event loop runs (a start that ends before
// the application's loop, or a test) must leave the process able to run
// events: a window built again, and any other owner of a transfer, still
// fetch from the server.
#include "common/event_wait.h"
#include "common/http_transfer.h"
#include "shell/frm_main.h"
#include "shell/frm_main_web.h"
#include "startup_world.h"
#include "support/vendor_stub.h"

#include <QCoreApplication>
#include <QTimer>

using namespace startup_testing;
using testing_support::run_until;

namespace {

class MainWindowAgain : public StartupWorld {
protected:
    void SetUp() override {
        StartupWorld::SetUp();
        ASSERT_TRUE(stub.started()) << stub.start_error().toStdString();
        ASSERT_TRUE(stub.set_scenario(""));
        stub.clear_request_log();
    }

    // A window that was shown and unloaded outside any event loop, and is gone.
    void unload_a_shown_window() {
        tarvex::Main({});
        ASSERT_TRUE(tarvex::main_form_loaded());
        tarvex::loaded_main_form()->show();
        tarvex::force_unload();
        EXPECT_FALSE(tarvex::main_form_loaded());
        restart();
    }
    QUrl statistics_url() const {
        return QUrl(stub.base_url() + "/modules.php?name=Print_Stats&op=update&db_user=anonymous");
    }

    testing_support::VendorStub& stub = testing_support::VendorStub::instance();
};

TEST_F(MainWindowAgain, TransfersStillRunAfterAWindowWasUnloadedOutsideAnEventLoop) {
    unload_a_shown_window();

    bool fired = false;
    QTimer::singleShot(0, [&fired] { fired = true; });
    EXPECT_TRUE(run_until([&fired] { return fired; }, 5000)) << "a timer no longer fires";

    // Another owner of a transfer.
    common::HttpTransfer transfer;
    ASSERT_TRUE(transfer.start_to_memory(QUrl(stub.retrieve_url() + "&Name=Demo&PW=&Product=Tarvex&Type=list"
                                                                     "&Title=NotRelavent")));
    int last_state = -1;
    QObject::connect(&transfer, &common::HttpTransfer::state_changed, [&last_state](int state) { last_state = state; });
    ASSERT_TRUE(run_until([&] { return last_state == common::transfer_state::response_received ||
                                       last_state == common::transfer_state::error; }, 20000));
    EXPECT_EQ(last_state, common::transfer_state::response_received) << transfer.error_text().toStdString();
    EXPECT_TRUE(transfer.body().contains("[DVD-MOVIE]"));
    transfer.discard();

    // A main window built again reads its pages.
    tarvex::Main({});
    ASSERT_TRUE(tarvex::main_form_loaded());
    tarvex::WebBrowser1* browser = tarvex::main_web_browser();
    ASSERT_NE(browser, nullptr);
    browser->statistics.navigate(statistics_url());
    ASSERT_TRUE(run_until([&] { return !browser->statistics.busy(); }, 20000));
    EXPECT_TRUE(browser->statistics.ok()) << browser->statistics.error_text().toStdString();
    EXPECT_EQ(stub.request_log().size(), 2);
    tarvex::force_unload();
}

// Inside the application's loop the unload still ends it, as the program's
// close box and File > Exit do.
TEST_F(MainWindowAgain, AnUnloadInsideTheApplicationsLoopEndsIt) {
    tarvex::Main({});
    ASSERT_TRUE(tarvex::main_form_loaded());
    QTimer::singleShot(0, [] { tarvex::force_unload(); });
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(7); });
    guard.start(10000);
    EXPECT_EQ(QCoreApplication::exec(), 0);
    EXPECT_FALSE(tarvex::main_form_loaded());
}

}  // namespace
