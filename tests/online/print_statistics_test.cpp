// Every copy a real print makes is counted in the usage statistics.
#include "online/online_services.h"
#include "print/mod_print.h"
#include "support/print_world.h"

using namespace tarvex;

namespace {

class PrintedCopies : public print_testing::DispatcherTest {
protected:
    void SetUp() override {
        DispatcherTest::SetUp();
        program_settings().No_Statistics = true;  // counted, never reported: no web host here
        online_scope.emplace(online);
    }
    void TearDown() override {
        // Ends the installation while the base fixture is still set up. The services themselves
        // are a member and live on until after TearDown.
        online_scope.reset();
        DispatcherTest::TearDown();
    }
    OnlineServices online;
    std::optional<OnlineScope> online_scope;
};

}  // namespace

TEST_F(PrintedCopies, EachCopyOfAPrintedCoverCountsOnce) {
    program_settings().Mode = QStringLiteral("DVD Full Cover");
    int expected = 0;
    // The total runs on across both prints: 3 after the first, 4 after the second. Counting jobs
    // instead of copies would give 1 and then 2. Starting expected at 0 relies on a total that is
    // zero before the first print.
    for (const qint16 copies : {qint16(3), qint16(1)}) {
        cover_state().pictures.img_full = print_testing::solid_picture(Qt::red);
        program_settings().Print_Copies = copies;
        ASSERT_EQ(print_cover(), PrintOutcome::printed);
        expected += copies;
        EXPECT_EQ(program_settings().total_stats.Sent_To_Printer, expected);
    }
    EXPECT_TRUE(host.stats.empty()) << "the online services counted, not the stand-in";
}
