#include "support/print_world.h"

using namespace tarvex;
using namespace print_testing;

TEST_F(LoadSaveTest, ACutOffJpegIsReportedAsDamagedNotLoaded) {
    const QByteArray whole = picture_bytes("jpeg", Qt::red, {300, 300});
    const QString damaged = QStringLiteral(": The file is damaged or is not a JPEG picture.");
    struct Case {
        const char* name;
        QByteArray bytes;
        bool loads;
    };
    // ".jpg" opens directly, ".jpeg" goes through the conversion.
    const std::vector<Case> cases = {
        {"whole.jpg", whole, true},
        {"cut.jpg", whole.left(whole.size() / 2), false},
        {"short.jpg", whole.left(whole.size() - 1), false},
        {"cut.jpeg", whole.left(whole.size() / 2), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cover.install(host);
        host.status.clear();
        dialogs.script.clear();
        const QString path = file(c.name, c.bytes);
        open_path_by_type(path);
        EXPECT_EQ(cover_state().picture_loaded, c.loads);
        if (c.loads) {
            EXPECT_EQ(host.status, t(1076));
            continue;
        }
        EXPECT_TRUE(cover.slots_filled.empty());
        EXPECT_NE(host.status, t(1076));
        EXPECT_EQ(host.status, t(1077));
        EXPECT_TRUE(log_lines().join('\n').contains(damaged)) << log_lines().join('\n').toStdString();
        EXPECT_FALSE(message_boxes().isEmpty());
    }
}
