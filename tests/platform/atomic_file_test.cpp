#include "platform/atomic_file.h"
#include "support/test_env.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <sys/stat.h>

using platform::AtomicFileWriter;
using testing_support::read_all;

namespace {

class AtomicFileWriting : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(QDir().mkpath(folder()));
        ASSERT_TRUE(QDir().mkpath(outside()));
    }
    QString folder() const { return places.root() + QStringLiteral("/covers"); }
    QString outside() const { return places.root() + QStringLiteral("/elsewhere"); }
    QStringList names_in_folder() const { return QDir(folder()).entryList(QDir::Files | QDir::System | QDir::Hidden); }
    static void write(const QString& path, const QByteArray& bytes) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }

    testing_support::TestPlaces places;
};

// A link in the file's place, to a file or to nothing, is replaced by the new
// file: what it points at is neither written nor made, nor does its mode pass on.
TEST_F(AtomicFileWriting, ALinkInThePlaceIsReplacedAndWhatItPointsAtStaysAsItWas) {
    struct Case {
        const char* name;
        bool target_exists;
    };
    for (const Case& c : {Case{"to a file", true}, Case{"to nothing", false}}) {
        SCOPED_TRACE(c.name);
        const QString target = outside() + QStringLiteral("/notes.txt");
        QFile::remove(target);
        if (c.target_exists) {
            write(target, "my own notes");
            QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        const QString path = folder() + QStringLiteral("/Night_Train_full.jpg");
        QFile::remove(path);
        ASSERT_TRUE(QFile::link(target, path));

        AtomicFileWriter file(path);
        QString error;
        ASSERT_TRUE(file.open(&error)) << error.toStdString();
        ASSERT_TRUE(file.write(QByteArray("\xff\xd8 picture"), &error));
        ASSERT_TRUE(file.commit(&error)) << error.toStdString();

        EXPECT_FALSE(QFileInfo(path).isSymLink());
        EXPECT_EQ(read_all(path), QByteArray("\xff\xd8 picture"));
        EXPECT_FALSE(QFileInfo(path).permissions() & QFile::ExeOwner);
        EXPECT_EQ(QFileInfo::exists(target), c.target_exists);
        if (c.target_exists) {
            EXPECT_EQ(read_all(target), QByteArray("my own notes"));
        }
        EXPECT_EQ(names_in_folder(), QStringList{QStringLiteral("Night_Train_full.jpg")});
    }
}

TEST_F(AtomicFileWriting, AWriteThatIsNotCommittedLeavesTheOldFileAndNoTemporaryFile) {
    const QString path = folder() + QStringLiteral("/Heat_full.jpg");
    write(path, "old picture");
    {
        AtomicFileWriter dropped(path);
        ASSERT_TRUE(dropped.open());
        ASSERT_TRUE(dropped.write(QByteArray("half of a new")));
    }
    AtomicFileWriter cancelled(path);
    ASSERT_TRUE(cancelled.open());
    ASSERT_TRUE(cancelled.write(QByteArray("half of another")));
    cancelled.cancel();
    EXPECT_FALSE(cancelled.commit());

    EXPECT_EQ(read_all(path), QByteArray("old picture"));
    EXPECT_EQ(names_in_folder(), QStringList{QStringLiteral("Heat_full.jpg")});
}

TEST_F(AtomicFileWriting, AFolderInThePlaceIsRefusedBeforeAnythingIsWritten) {
    const QString path = folder() + QStringLiteral("/Heat_full.jpg");
    ASSERT_TRUE(QDir().mkpath(path));
    AtomicFileWriter file(path);
    QString error;
    EXPECT_FALSE(file.open(&error));
    EXPECT_TRUE(error.contains(path)) << error.toStdString();
    EXPECT_TRUE(QFileInfo(path).isDir());
    EXPECT_EQ(names_in_folder(), QStringList{});
}

// A name of any length the folder takes can be written: the temporary file
// beside it keeps to the limit on a name's length (255 bytes), in the same
// folder, and two writers of one name never share it.
TEST_F(AtomicFileWriting, ANameUpToTheLimitIsWrittenThroughATemporaryNameThatFits) {
    const QString e_acute = QString::fromUtf8("\xc3\xa9");
    const struct {
        const char* name;
        QString file;
    } cases[] = {
        {"244 bytes", QString(240, u'a') + ".txt"},
        {"250 bytes", QString(246, u'b') + ".txt"},
        {"255 bytes", QString(251, u'c') + ".txt"},
        {"255 bytes, two-byte letters", u'x' + e_acute.repeated(127)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = folder() + u'/' + c.file;
        AtomicFileWriter first(path), second(path);
        QString error;
        ASSERT_TRUE(first.open(&error)) << error.toStdString();
        ASSERT_TRUE(second.open(&error)) << error.toStdString();
        const QStringList temporary = names_in_folder();
        ASSERT_EQ(temporary.size(), 2);
        for (const QString& name : temporary) {
            EXPECT_LE(QFile::encodeName(name).size(), 255);
            EXPECT_TRUE(name.contains(".tmp-")) << name.toStdString();
            EXPECT_TRUE(c.file.startsWith(name.section(".tmp-", 0, 0))) << name.toStdString();
        }
        ASSERT_TRUE(first.write(QByteArray("the first"), &error));
        ASSERT_TRUE(first.commit(&error)) << error.toStdString();
        second.cancel();
        EXPECT_EQ(read_all(path), QByteArray("the first"));
        ASSERT_TRUE(platform::write_file_atomic(path, QByteArray("the whole file"), &error)) << error.toStdString();
        EXPECT_EQ(read_all(path), QByteArray("the whole file"));
        EXPECT_EQ(names_in_folder(), QStringList{c.file});
        QFile::remove(path);
    }
}

// Bits the caller drops never reach the new file, whether it keeps an old
// file's mode or takes its own.
TEST_F(AtomicFileWriting, DroppedModeBitsNeverReachTheFile) {
    const QString kept = folder() + QStringLiteral("/kept.txt");
    write(kept, "old");
    QFile::setPermissions(kept, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                                    QFile::ExeGroup);
    platform::WriteOptions no_run;
    no_run.mode = 0755;
    no_run.drop_mode = 0111;
    ASSERT_TRUE(platform::write_file_atomic(kept, QByteArray("new"), nullptr, no_run));
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(kept).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    const QString fresh = folder() + QStringLiteral("/fresh.txt");
    ASSERT_TRUE(platform::write_file_atomic(fresh, QByteArray("new"), nullptr, no_run));
    EXPECT_FALSE(QFileInfo(fresh).isExecutable());
}

}  // namespace
