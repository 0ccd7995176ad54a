/*
 * Checks the cover queue's list operations, the mapping between file names, cover types and
 * titles, and the sorting of server replies into pictures, web pages and text answers. The queue
 * tests build a state from literal rows, apply one operation and compare what is left by value, so
 * they need no window or server. The reply tests pass judge_reply literal bytes and compare the
 * kind it returns.
 */
#include "online/mod_cover_reply.h"
#include "online/mod_download_queue.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

using namespace tarvex;

namespace {

// Rows are numbered from 1: the count is raised before each store, so the first row lands in slot
// 1 and slot 0 stays untouched.
CoverQueueState queue_of(const std::vector<std::array<QString, 3>>& rows) {
    CoverQueueState q;
    for (const auto& row : rows) q.cover_queue[++q.count] = row;
    return q;
}

std::vector<std::array<QString, 3>> rows_of(const CoverQueueState& q) {
    std::vector<std::array<QString, 3>> rows;
    for (int i = 1; i <= q.count; ++i) rows.push_back(q.cover_queue[i]);
    return rows;
}

QByteArray jpeg(int side) { return testing_support::jpeg_bytes(side, side); }

TEST(DownloadQueue, RowsSharingATitleKeepTheirOwnFilesWhenSynced) {
    CoverQueueState q = queue_of({{"Night Train", "/a/Night_Train.jpg", "1"},
                                  {"Demo", "/b/Demo.jpg", "2"},
                                  {"Night Train", "/c/Night_Train.jpg", "3"}});
    // Equal titles are matched in order of occurrence: the first "Night Train" takes the /a/ file,
    // the second the /c/ file. Looking up by title alone would give both rows the same file.
    sync_queue_with_list(q, {"Night Train", "Night Train", "Demo"});
    EXPECT_EQ(rows_of(q), (std::vector<std::array<QString, 3>>{{"Night Train", "/a/Night_Train.jpg", "1"},
                                                               {"Night Train", "/c/Night_Train.jpg", "3"},
                                                               {"Demo", "/b/Demo.jpg", "2"}}));
    EXPECT_TRUE(q.cover_queue_spare[1][column_title].isEmpty());
}

TEST(DownloadQueue, RemovingRowsMovesTheLastRowIntoEachHoleAndLeavesSameTitledRows) {
    struct Case {
        std::vector<int> removed;
        QStringList left;
    };
    // Removing row 2 of A B C B E moves E into the hole, giving A E C B. In the third case the
    // repeated 5 removes one row, and 9 and 0 name no row, so they are ignored.
    const Case cases[] = {
        {{2}, {"A", "E", "C", "B"}},
        {{1, 4}, {"E", "B", "C"}},  // highest hole first: row 4 takes E, then row 1 takes it
        {{5, 5, 9, 0}, {"A", "B", "C", "B"}},
        {{1, 2, 3, 4, 5}, {}},
    };
    for (const Case& c : cases) {
        CoverQueueState q = queue_of({{"A", "a", ""}, {"B", "b", ""}, {"C", "c", ""}, {"B", "b2", ""}, {"E", "e", ""}});
        remove_queue_rows(q, c.removed);
        EXPECT_EQ(queue_titles(q), c.left) << c.removed.size();
        // The slot just past the new end must be blank, so no removed or moved title lingers
        // there.
        EXPECT_TRUE(q.cover_queue[q.count + 1][column_title].isEmpty());
    }
}

TEST(DownloadQueue, FileNamesBecomeTitlesAndModesTheirSuffixes) {
    EXPECT_EQ(queue_title_from_file("Night_Train_full.jpg"), "Night Train");
    // Only "_full.jpg" is cut whole; a "-front" part stays in the title.
    EXPECT_EQ(queue_title_from_file("Smörgåsbord_Nights-front.jpg"), "Smörgåsbord Nights-front");
    EXPECT_EQ(queue_title_from_file("scan.png"), "scan.png");
    EXPECT_EQ(cover_file_suffixes("DVD Full Cover"), QStringList{"_full.jpg"});
    EXPECT_EQ(cover_file_suffixes("CD\\VCD Jewel Case"), (QStringList{"-back.jpg", "-front.jpg"}));
    EXPECT_EQ(cover_file_suffixes("CD\\DVD Disc Label"), QStringList{"-cd.jpg"});
    // An empty suffix list means the cover type has nothing to download.
    EXPECT_TRUE(cover_file_suffixes("DVD Split Cover (Spline w/ Back)").isEmpty());
    EXPECT_TRUE(cover_file_suffixes("").isEmpty());
}

TEST(CoverReply, TextAnswersAreToldFromPictures) {
    const QByteArray small_jpeg = jpeg(16);
    // Keeps the sample below the text limit, so the last case proves that a short picture is known
    // by its first bytes and not by its size.
    ASSERT_LT(small_jpeg.size(), reply_text_limit);
    struct Case {
        QByteArray reply;
        ReplyKind kind;
    };
    // The two fixed answers match only exactly: a trailing line break or lower case makes them
    // other_text. A web page may start after blanks or a byte order mark, but "<html>" later in a
    // sentence does not count.
    const Case cases[] = {
        {"FILE NO LONGER EXISTS", ReplyKind::file_gone},
        {"BAD PASSWORD", ReplyKind::bad_password},
        {"FILE NO LONGER EXISTS\r\n", ReplyKind::other_text},
        {"bad password", ReplyKind::other_text},
        {"", ReplyKind::other_text},
        {QByteArray(8195, 'x'), ReplyKind::other_text},
        // A picture's start makes a picture, whole or not (the decoder tells), never a text answer.
        {QByteArray("\xFF\xD8\xFF") + QByteArray(100, 'x'), ReplyKind::picture},
        {QByteArray("\xFF\xD8\xFF") + QByteArray(8193, 'x'), ReplyKind::picture},
        {small_jpeg.left(small_jpeg.size() / 2), ReplyKind::picture},
        {QByteArray("<html><body>Down for maintenance") + QByteArray(8196, ' '), ReplyKind::web_page},
        {"\r\n  <!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\">\n<HTML><HEAD>", ReplyKind::web_page},
        {"\xEF\xBB\xBF<html lang=\"en\"><head><title>503</title>", ReplyKind::web_page},
        {"<?xml version=\"1.0\"?><error>closed</error>", ReplyKind::other_text},
        {"Service closed <html>", ReplyKind::other_text},
        {small_jpeg, ReplyKind::picture},
    };
    // The judge sees only the start of the reply, with the full size passed separately.
    for (const Case& c : cases)
        EXPECT_EQ(judge_reply(c.reply.left(reply_start_bytes), c.reply.size()), c.kind)
            << c.reply.left(30).toStdString();
    EXPECT_EQ(reply_status_text(ReplyKind::other_text), "Download Failed to Start");
    EXPECT_EQ(reply_status_text(ReplyKind::web_page), get_text(web_page_reply_text));
}

}  // namespace
