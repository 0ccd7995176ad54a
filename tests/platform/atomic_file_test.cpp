#include "platform/atomic_file.h"
#include "support/test_env.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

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

}  // namespace
