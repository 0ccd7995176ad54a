// Names and texts of an upload: the server name of a local file, the member
// folder, and the progress line.
#include "online/upload_names.h"
#include "online/upload_progress.h"

#include <gtest/gtest.h>

using namespace tarvex;

TEST(UploadNames, TheServerNameIsWhatFollowsTheLastSlash) {
    struct Case {
        const char* path;
        const char* folder;
        const char* name;
    } cases[] = {
        {"/home/ann/covers/Night Train.jpg", "/home/ann/covers/", "Night Train.jpg"},
        {"Night Train.jpg", "", "Night Train.jpg"},  // no folder: the whole text
        {"/covers/", "/covers/", ""},
        {"C:\\covers\\a.jpg", "", "C:\\covers\\a.jpg"},  // "\" is part of a Linux name
    };
    for (const Case& c : cases) {
        const UploadPathParts parts = split_upload_path(c.path);
        EXPECT_EQ(parts.upload_folder, c.folder) << c.path;
        EXPECT_EQ(parts.upload_file_name, c.name) << c.path;
    }
}

TEST(UploadNames, NamesThatCouldLeaveTheFolderOrAddACommandAreRefused) {
    // Two dots at the start are harmless in a longer name; only a name that is ".." as a whole
    // means the parent folder.
    for (const char* good : {"cover.jpg", "Night Train (2).jpg", "..cover.jpg", "übel.jpg"})
        EXPECT_TRUE(is_safe_remote_name(QString::fromUtf8(good))) << good;
    for (const char* bad : {"", ".", "..", "a\\b.jpg", "a/b.jpg", "x.jpg\r\nDELE y", "tab\t.jpg"})
        EXPECT_FALSE(is_safe_remote_name(QString::fromUtf8(bad))) << bad;
}

TEST(UploadNames, TheMemberFolderStaysOneFolderInsideTheSubmissions) {
    struct Case {
        const char* user;
        const char* folder;
    } cases[] = {
        {"alice", "vex_alice"},
        {"", "vex_anonymous"},
        {"../../etc", "vex__.._etc"},
        {"a/b\\c", "vex_a_b_c"},
        {"bob\r\nDELE x", "vex_bob__DELE x"},
        {"..", ""},  // nothing usable left: no folder at all
    };
    for (const Case& c : cases) EXPECT_EQ(member_folder_name(c.user), c.folder) << c.user;
}

TEST(UploadProgress, TheLineShowsWholeKilobytesAndTheRate) {
    // 52000 bytes in 4 seconds are 13000 a second, or 12.7 KB with 1024 bytes each; the fraction
    // is cut off.
    EXPECT_EQ(upload_rate_of(52000, 4.0, 99), 12);
    EXPECT_EQ(upload_rate_of(52000, 0.0, 7), 7) << "no time elapsed: the rate stays";
    // Both sizes are cut the same way: 52000 / 1024 is 50.8 and 130560 / 1024 is 127.5, shown as
    // 50 and 127.
    EXPECT_EQ(upload_progress_text(52000, 130560, 12), "50 KB of 127 KB Transfered @ 12 KBps");
    EXPECT_EQ(upload_progress_text(600, 600, 0), "0 KB of 0 KB Transfered @  KBps") << "a rate of 0 shows no number";
}
