#include "common/mod_fileio.h"
#include "print/mod_print.h"
#include "support/print_world.h"

#include <QPlainTextEdit>

using namespace tarvex;
using namespace print_testing;

namespace {

class HistoryEncoding : public WindowsTest {};

// A history kept by an older program in Windows-1252, with titles printed
// since appended in UTF-8: the window shows every title as it was.
TEST_F(HistoryEncoding, OldWindows1252LinesAndNewUtf8LinesAllShowRight) {
    places.write(QStringLiteral("program/printed.txt"), "K\xf6ln\r\nM\xfcnchen \x80");
    ASSERT_TRUE(append_printed_history(QString::fromUtf8("Z\xc3\xbcrich \xe2\x82\xac")));
    show_print_history();
    EXPECT_EQ(history_window()->txt_readme->toPlainText(),
              QString::fromUtf8("K\xc3\xb6ln\nM\xc3\xbcnchen \xe2\x82\xac\nZ\xc3\xbcrich \xe2\x82\xac"));
}

}  // namespace
