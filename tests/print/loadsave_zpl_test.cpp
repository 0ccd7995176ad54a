#include "support/print_world.h"

#include <QDir>
#include <QFile>
#include <set>

using namespace tarvex;
using namespace print_testing;

namespace {

struct ReaderCase {
    const char* name;
    QByteArray bytes;
    bool decided;
    bool download;
    QStringList entries;
    int skipped;
};

}  // namespace

TEST(PrintListReader, FormsLineEndsAndBounds) {
    const std::set<QString> present = {"/covers/Star_Wars_full.jpg", "/covers/Alien.jpg"};
    const auto exists = [&present](const QString& line) { return present.count(line) > 0; };
    const QByteArray long_line = "/covers/" + QByteArray(print_list_max_line, 'x') + ".jpg";
    const std::vector<ReaderCase> cases = {
        {"picture list", "/covers/Star_Wars_full.jpg\r\n/covers/Alien.jpg\r\n", true, false,
         {"/covers/Star_Wars_full.jpg", "/covers/Alien.jpg"}, 0},
        {"download list", "Download on the Fly\r\nStar_Wars\r\n", true, true, {"Star_Wars"}, 0},
        {"first line names nothing", "/covers/Gone.jpg\r\nStar_Wars\r\n", true, true, {"Star_Wars"}, 0},
        {"later missing pictures still queued", "/covers/Alien.jpg\r\n/covers/Gone.jpg\r\n", true, false,
         {"/covers/Alien.jpg", "/covers/Gone.jpg"}, 0},
        {"empty lines, LF, lone CR, no last line end",
         "\r\n\nDownload on the Fly\n\nA_Title\rB_Title\r\n\r\nC_Title", true, true,
         {"A_Title", "B_Title", "C_Title"}, 0},
        {"header repeated inside a download list", "Download on the Fly\r\nA\r\nDownload on the Fly\r\nB\r\n",
         true, true, {"A", "B"}, 0},
        {"header text inside a picture list is an entry", "/covers/Alien.jpg\r\nDownload on the Fly\r\n", true,
         false, {"/covers/Alien.jpg", "Download on the Fly"}, 0},
        {"over-long and NUL lines left out", "Download on the Fly\r\n" + long_line + "\r\n" + QByteArray("A\0B", 3) + "\r\nC\r\n", true,
         true, {"C"}, 2},
        {"nothing but line ends", "\r\n\r\n\n", false, false, {}, 0},
        {"lines with control characters are no text", "/covers/Alien.jpg\r\nA\x01B\r\nC\tD\r\n\xFF\xD8\x1B\r\n", true,
         false, {"/covers/Alien.jpg", "C\tD"}, 2},
        {"empty file", "", false, false, {}, 0},
        {"Windows-1252 titles", "Download on the Fly\r\nCaf\xE9\r\n", true, true, {QString::fromUtf8("Café")}, 0},
        {"UTF-8 titles", "Download on the Fly\r\n\xE5\xB0\x81\xE9\x9D\xA2\r\n", true, true,
         {QString::fromUtf8("封面")}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const PrintList list = parse_print_list(c.bytes, exists);
        EXPECT_EQ(list.form_decided, c.decided);
        EXPECT_EQ(list.download_form, c.download);
        EXPECT_EQ(list.entries, c.entries);
        EXPECT_EQ(list.skipped_lines, c.skipped);
    }
}

TEST(PrintListReader, StopsAtTwoThousandEntries) {
    QByteArray bytes = "Download on the Fly\r\n";
    for (int i = 1; i <= 2005; ++i) bytes += "Title_" + QByteArray::number(i) + "\r\n";
    const PrintList list = parse_print_list(bytes, [](const QString&) { return false; });
    ASSERT_EQ(list.entries.size(), 2000);
    EXPECT_EQ(list.entries.last(), "Title_2000");
    EXPECT_EQ(list.skipped_lines, 5);
}

TEST(PrintListReader, TitlesDropFolderFullSuffixAndUnderscores) {
    EXPECT_EQ(queue_title("/covers/Star_Wars_full.jpg", false), "Star Wars");
    EXPECT_EQ(queue_title("/covers/Alien.jpg", false), "Alien.jpg");
    EXPECT_EQ(queue_title("C:\\covers\\Old_One_full.jpg", false), "Old One");
    EXPECT_EQ(queue_title("Star_Wars", true), "Star Wars");
    EXPECT_EQ(queue_title("AC/DC_Live", true), "AC/DC Live");  // a title, not a path
    EXPECT_EQ(queue_title("A_full.jpg_full.jpg", true), "A");
}

TEST_F(LoadSaveTest, OpeningAPictureListFillsQueueAndMultiList) {
    const QString star = file("Star_Wars_full.jpg", picture_bytes("jpeg"));
    const QString alien = file("Alien.jpg", picture_bytes("jpeg"));
    const QString list = file("covers.zpl", (star + "\r\n\r\n" + alien + "\r\n").toUtf8());
    cover_queue_append("Old", "/old.jpg");
    program_settings().download_module_on = true;

    open_path_by_type(list);
    EXPECT_TRUE(program_settings().multi_print_on);
    EXPECT_FALSE(program_settings().download_module_on);
    EXPECT_EQ(host.covers_cleared, 1);
    ASSERT_EQ(queue().count, 2);
    EXPECT_EQ(queue().cover_queue[1][column_title], "Star Wars");
    EXPECT_EQ(queue().cover_queue[1][column_path], star);
    EXPECT_EQ(queue().cover_queue[2][column_title], "Alien.jpg");
    EXPECT_EQ(queue().cover_queue[2][column_path], alien);
    EXPECT_TRUE(queue().cover_queue[0][column_path].isEmpty());
    EXPECT_EQ(host.multi_titles, (QStringList{"Star Wars", "Alien.jpg"}));
    EXPECT_EQ(host.panels_applied, 1);
    EXPECT_EQ(host.syncs, 1);
    EXPECT_TRUE(loadsave_state().open_file_path.isEmpty());
    EXPECT_TRUE(message_boxes().isEmpty());
}

TEST_F(LoadSaveTest, ALongListFillsRowsOneToTwoThousand) {
    QByteArray bytes = "Download on the Fly\r\n";
    for (int i = 1; i <= 2001; ++i) bytes += "Cover_" + QByteArray::number(i) + "\r\n";
    open_path_by_type(file("many.zpl", bytes));
    ASSERT_EQ(queue().count, 2000);
    EXPECT_TRUE(queue().cover_queue[0][column_title].isEmpty());
    EXPECT_EQ(queue().cover_queue[2000][column_path], "Cover_2000");
    EXPECT_EQ(queue().cover_queue[2000][column_title], "Cover 2000");
    EXPECT_EQ(host.multi_titles.size(), 2000);
    EXPECT_TRUE(program_settings().download_module_on);
    EXPECT_TRUE(log_lines().last().contains("1 lines left out")) << log_lines().last().toStdString();
}

TEST_F(LoadSaveTest, AMissingListChangesNothing) {
    cover_queue_append("Kept", "/kept.jpg");
    program_settings().download_module_on = true;
    open_path_by_type(places.root() + "/files/none.zpl");
    EXPECT_EQ(host.covers_cleared, 0);
    EXPECT_EQ(queue().count, 1);
    EXPECT_TRUE(program_settings().download_module_on);
    EXPECT_FALSE(program_settings().multi_print_on);
    ASSERT_EQ(message_boxes().size(), 1);
    EXPECT_TRUE(message_boxes()[0].contains("none.zpl"));
    EXPECT_EQ(host.panels_applied, 0);
}

// A file that is no list (a picture's bytes under a list's ending) says so and
// switches no module: its bytes are neither paths nor titles.
TEST_F(LoadSaveTest, AFileWithNoListLineIsToldAndQueuesNothing) {
    const QString path = places.write("files/damaged.zpl", QByteArray("\xFF\xD8\xFF\xE0\x00\x10JFIF\r\n\x1B\x02\x7F\r\n", 17));
    open_path_by_type(path);
    EXPECT_EQ(queue().count, 0);
    EXPECT_EQ(host.panels_applied, 0);
    ASSERT_EQ(message_boxes().size(), 1);
    EXPECT_TRUE(message_boxes()[0].contains("damaged.zpl"));
}

TEST_F(LoadSaveTest, WriterPicksTheFormByModeAndFirstPicture) {
    const QString first = places.root() + "/files/First_full.jpg";
    cover_queue_append("First", first);
    cover_queue_append("Second", "Second_title");
    EXPECT_EQ(print_list_text(false), first + "\r\nSecond_title\r\n");
    EXPECT_EQ(print_list_text(true), "Download on the Fly\r\nFirst\r\nSecond\r\n");
    file("First_full.jpg", picture_bytes("jpeg"));
    EXPECT_EQ(print_list_text(true), first + "\r\nSecond_title\r\n");
    cover_queue_append("Line\nbreak", "/a\r\nb.jpg");  // an entry always stays one line
    EXPECT_TRUE(print_list_text(false).endsWith("/a  b.jpg\r\n"));
}

TEST_F(LoadSaveTest, SaveListAsksOnlyWithMultiPrintCheckedAndReportsTheOutcome) {
    cover_queue_append("A", "/a.jpg");
    host.multi_print_check = false;
    save_print_list_zpl();
    EXPECT_TRUE(dialogs.script.questions().empty());

    host.multi_print_check = true;
    dialogs.script.answer_save(QString());  // cancelled
    save_print_list_zpl();
    ASSERT_EQ(dialogs.script.questions().size(), 1u);
    EXPECT_EQ(dialogs.script.questions()[0].text, "T1090 (*.zpl)|*.zpl");
    EXPECT_EQ(dialogs.script.questions()[0].initial_folder, places.program_dir());
    EXPECT_EQ(dialogs.script.questions()[0].default_extension, "zpl");
    EXPECT_EQ(log_lines().last(), "T1091");

    const QString unwritable = places.root() + "/no/such/folder/list.zpl";
    dialogs.script.answer_save(unwritable);
    save_print_list_zpl();
    EXPECT_EQ(message_boxes(), QStringList{"Failed to Save to Destination Path"});
    EXPECT_EQ(log_lines().last(), "Failed to Save ZPL to \"" + unwritable + "\"");

    const QString target = places.root() + "/list.zpl";
    dialogs.script.answer_save(target);
    save_print_list_zpl();
    EXPECT_EQ(log_lines().last(), "Saved ZPL to \"" + target + "\"");
    EXPECT_EQ(testing_support::read_all(target), "/a.jpg\r\n");
}

TEST_F(LoadSaveTest, NonLatinPathsSurviveSaveAndReloadByteForByte) {
    const QString a = file(QString::fromUtf8("Обложки/封面_full.jpg"), picture_bytes("jpeg"));
    const QString b = file(QString::fromUtf8("Ünïcödé Cover.jpg"), picture_bytes("jpeg"));
    const QByteArray original = (a + "\r\n" + b + "\r\n").toUtf8();
    open_path_by_type(file("in.zpl", original));
    ASSERT_EQ(queue().count, 2);
    EXPECT_EQ(queue().cover_queue[1][column_title], QString::fromUtf8("封面"));

    const QString saved = places.root() + "/out.zpl";
    dialogs.script.answer_save(saved);
    program_settings().multi_print_on = true;
    save_print_list_zpl();
    EXPECT_EQ(testing_support::read_all(saved), original);

    open_path_by_type(saved);
    EXPECT_EQ(queue().count, 2);
    EXPECT_EQ(queue().cover_queue[1][column_path], a);
    EXPECT_EQ(queue().cover_queue[2][column_path], b);

    // A download list goes round the same way.
    reset_cover_queue();
    const QByteArray titles = QString::fromUtf8("Download on the Fly\r\nAmélie\r\n七人の侍\r\n").toUtf8();
    open_path_by_type(file("titles.zpl", titles));
    const QString saved_titles = places.root() + "/titles_out.zpl";
    dialogs.script.answer_save(saved_titles);
    save_print_list_zpl();
    EXPECT_EQ(testing_support::read_all(saved_titles), titles);
}
