/*
 * Checks the settings file on disk: where it is looked for, how it is loaded, saved and protected,
 * and what happens when it is damaged. load_settings finds and deciphers the file, leaves its
 * status in secure_state() and fills program_settings(); save_settings takes the way back. Tests
 * put a prepared file into the temporary places first, then load, and look at files, modes and
 * reports afterwards. A Python script that reads and writes the same format serves as a second
 * opinion, and one test covers the server constants taken from environment variables.
 */
#include "blowfish_test_support.h"
#include "settings_test_support.h"

#include "common/UniFunctions.h"
#include "platform/diagnostics.h"
#include "support/test_env.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

using namespace tarvex;

namespace {

const QString key = QString::fromLatin1(settings_key);

// Gives only the permission bits. A file that cannot be examined gives -1, which equals no mode,
// so a missing file fails a mode check too.
int mode_of(const QString& path) {
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) return -1;
    return int(st.st_mode & 0777);
}

// Works on a copy, because EncryptByte changes its argument. The second parameter lets a test make
// a file that the program's own key cannot open.
QByteArray enciphered(const QByteArray& plain, const QString& with_key = key) {
    clsBlowfish c;
    QByteArray bytes = plain;
    c.EncryptByte(bytes, with_key);
    return bytes;
}

// Collects what the store reports while it lives.
class ReportLog {
public:
    // Takes over the one diagnostic sink, so a test should have a single log alive at a time and
    // create it before the call whose reports it wants.
    ReportLog() {
        platform::set_diagnostic_sink([this](platform::Severity, const QString& m) { lines << m; });
    }
    // The sink holds a pointer to this object. Without the reset, a report made after the log is
    // gone would write to a dead list.
    ~ReportLog() { platform::set_diagnostic_sink(nullptr); }
    QStringList lines;
};

// User name, mode and quality differ from the defaults ("", DVD Full Cover, 70), so a test can
// tell values that were read from values that were filled in.
const QByteArray sample_text =
    "[REGISTRATION]\r\nUserName=alice\r\nPassword=pw\r\n\r\n[SETTINGS]\r\nMode=VHS Full Cover\r\n"
    "Download_Mode=PS2\r\nJpeg_Quality=88\r\n\r\n[PRINTER]\r\nSave_Printer=False\r\n\r\n";

QProcessEnvironment python_environment() { return QProcessEnvironment::systemEnvironment(); }

// Runs the independent implementation of the file format.
QByteArray run_reference(const QStringList& arguments, int* exit_code) {
    // The script path goes first, then the caller's arguments. A crash is reported as exit code
    // -1, so callers check for 0 before they use the output.
    QProcess p;
    p.setProcessEnvironment(python_environment());
    p.start(QStringLiteral("/usr/bin/python3"),
            QStringList{testing_support::source_dir() + "/tools/settings_dat.py"} + arguments);
    p.waitForFinished(60000);
    *exit_code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return p.readAllStandardOutput();
}

}  // namespace

TEST(SettingsStore, GetSettingFindsWholeKeysInsideTheirOwnSection) {
    // Laid out to catch a plain text search: "Note=Mode=x" has a key name inside a value, Dup
    // occurs twice and the first counts, and Only stands in a section whose name merely begins
    // like [SETTINGS].
    const QString text = crlf_lines({"[SETTINGS]", "Mode=VHS Full Cover", "Download_Mode=DVD-MOVIE", "Note=Mode=x",
                                     "Dup=first", "Dup=second", "", "[settings2]", "Only=here", "", "[Stats]",
                                     "Downloads=7", "Empty=", "[Tail]"}) +
                         "Last=no line end";
    // Download_Mode comes before Mode here, so a search for "Mode=" that ignores where the line
    // begins would return DVD-MOVIE.
    const QString reversed = crlf_lines({"[SETTINGS]", "Download_Mode=DVD-MOVIE", "Mode=VHS Full Cover", ""});
    struct Case {
        const char* section;
        const char* key;
        // Refers to one of the two texts above, which outlive the table.
        const QString& text;
        QString expected;
    };
    const Case cases[] = {
        {"SETTINGS", "Mode", text, "VHS Full Cover"},
        {"SETTINGS", "Mode", reversed, "VHS Full Cover"},
        {"SETTINGS", "MODE", text, "VHS Full Cover"},
        {"settings", "download_mode", text, "DVD-MOVIE"},
        {"SETTINGS", "Note", text, "Mode=x"},
        {"SETTINGS", "Dup", text, "first"},
        {"SETTINGS", "Only", text, "default"},         // the key stands in a later section only
        {"SETTINGS", "Downloads", text, "default"},    // also in [Stats]: never read from there
        {"Missing", "Mode", text, "default"},
        {"STATS", "Downloads", text, "7"},
        {"STATS", "Empty", text, ""},
        {"STATS", "Emp", text, "default"},             // a key is a whole key, not a prefix
        {"Tail", "Last", text, "default"},             // the last line has no CR LF
        {"SETTINGS", "", text, "default"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString("%1/%2").arg(c.section, c.key).toStdString());
        EXPECT_EQ(get_setting(c.section, c.key, "default", c.text), c.expected);
    }
}

TEST(SettingsStore, MissingFileGivesDefaultsAndAPrivateFolderAndFile) {
    testing_support::TestPlaces places;
    SettingsSandbox box;
    // Makes sure the folder is not there yet; otherwise the mode below would say nothing about how
    // the program creates it.
    ASSERT_FALSE(QFileInfo::exists(places.data_dir() + "/Tarvex"));
    EXPECT_TRUE(load_settings());
    EXPECT_EQ(mode_of(places.data_dir() + "/Tarvex"), 0700);
    EXPECT_TRUE(program_settings().First_Run);
    EXPECT_EQ(program_settings().Jpeg_Quality, 70);
    save_settings();
    EXPECT_EQ(mode_of(settings_file_path()), 0600);
    // A missing file is a normal first start and not damage, so no copy is put aside.
    EXPECT_FALSE(QFileInfo::exists(damaged_settings_file_path()));
}

// A settings folder that was there before (an older version, a copy, made by
// hand) becomes private at the first save, with or without a settings file in it.
TEST(SettingsStore, AFolderThatWasThereBeforeBecomesPrivateWhenSettingsAreWritten) {
    const struct {
        const char* what;
        int mode;
        bool with_file;
    } cases[] = {
        {"0755, empty", 0755, false},
        {"0755, with settings.dat", 0755, true},
        {"0777, with settings.dat", 0777, true},
        {"0700 already", 0700, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        testing_support::TestPlaces places;
        SettingsSandbox box;
        const QString folder = places.data_dir() + "/Tarvex";
        ASSERT_TRUE(QDir().mkpath(folder));
        if (c.with_file) places.write("appdata/Tarvex/settings.dat", enciphered(sample_text));
        // The mode is set explicitly and last, because the mode of a folder made by mkpath depends
        // on the umask, which could turn the wanted 0777 into 0755.
        ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), c.mode), 0);
        EXPECT_TRUE(load_settings());
        save_settings();
        EXPECT_EQ(mode_of(folder), 0700);
        EXPECT_EQ(mode_of(settings_file_path()), 0600);
        if (c.with_file) { EXPECT_EQ(program_settings().Jpeg_Quality, 88); }  // the old settings were read, then kept
    }
}

TEST(SettingsStore, DamagedFilesAreReadAsFarAsTheyGoAndKeptAside) {
    const QByteArray good = enciphered(sample_text);
    // Same text, but a length descriptor that points past the end.
    clsBlowfish c;
    // The key has to be set before the two helpers below use this object, since they are not given
    // one themselves.
    c.Key(key);
    QByteArray frame = blowfish_test::cbc_decipher(c, good);
    // Overwrites the four bytes at offsets 8 to 11 in the deciphered frame. In either byte order
    // the new number is far larger than the sample text, while the text itself stays intact and
    // can still be salvaged.
    frame.replace(8, 4, QByteArray::fromHex("FFFF0000"));
    const QByteArray bad_length = blowfish_test::cbc_encipher(c, frame);
    struct Case {
        const char* what;
        QByteArray file;
        DecryptStatus status;
        bool salvaged;  // the intact lines were read
        bool kept_aside;
    };
    // Cipher output consists of whole 8-byte blocks, so cutting off 3 bytes leaves a partial block
    // at the end and the earlier lines readable. With 5 bytes there is not even one block, so
    // nothing is salvaged. An empty file holds nothing worth keeping and is the one case without a
    // copy.
    const Case cases[] = {
        {"empty", QByteArray(), DecryptStatus::too_short, false, false},
        {"wrong key", enciphered(sample_text, "NOTQUARTZ"), DecryptStatus::bad_length, false, true},
        {"truncated by 3 bytes", good.left(good.size() - 3), DecryptStatus::partial_block, true, true},
        {"bad length descriptor", bad_length, DecryptStatus::bad_length, true, true},
        {"5 bytes", good.left(5), DecryptStatus::partial_block, false, true},
        {"over the size cap", QByteArray(clsBlowfish::max_file_bytes + 8, 'x'), DecryptStatus::unreadable, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing_support::TestPlaces places;
        SettingsSandbox box;
        ReportLog log;
        const QString path = places.write("appdata/Tarvex/settings.dat", c.file);
        // True for every damaged file here: the load goes on with what could be read or with
        // defaults, and only last_load_status tells the cases apart.
        EXPECT_TRUE(load_settings());
        EXPECT_EQ(secure_state().last_load_status, c.status);
        EXPECT_EQ(program_settings().UserName, c.salvaged ? "alice" : "");
        EXPECT_EQ(program_settings().Jpeg_Quality, c.salvaged ? 88 : 70);
        EXPECT_EQ(program_settings().Mode, c.salvaged ? "VHS Full Cover" : "DVD Full Cover");
        EXPECT_EQ(QFileInfo::exists(damaged_settings_file_path()), c.kept_aside);
        if (c.kept_aside) {
            // The copy has to match the damaged file byte for byte, not just the part that could
            // be deciphered.
            EXPECT_EQ(testing_support::read_all(damaged_settings_file_path()), c.file);
            EXPECT_EQ(mode_of(damaged_settings_file_path()), 0600);
            ASSERT_EQ(log.lines.size(), 1);
            EXPECT_TRUE(log.lines[0].contains("settings.dat.bad")) << log.lines[0].toStdString();
        }
        // The next save writes a sound file and leaves the copy alone.
        save_settings();
        // A new sandbox for the second load, which has to report ok now that the save has replaced
        // the damaged file.
        SettingsSandbox reread;
        EXPECT_TRUE(load_settings());
        EXPECT_EQ(secure_state().last_load_status, DecryptStatus::ok);
        if (c.kept_aside) {
            EXPECT_EQ(testing_support::read_all(damaged_settings_file_path()), c.file);
        }
    }
}

TEST(SettingsStore, KeepingADamagedFileAsideReplacesTheOldCopyWithoutWritingThroughIt) {
    testing_support::TestPlaces places;
    SettingsSandbox box;
    ReportLog log;
    // An older copy that is a link to a file elsewhere: the new copy takes its
    // place, the file it pointed to stays as it was.
    const QString elsewhere = places.write("elsewhere/notes.txt", "keep me");
    // This is the path of settings.dat itself. The copy kept aside is at
    // damaged_settings_file_path().
    const QString damaged = places.write("appdata/Tarvex/settings.dat", enciphered(sample_text, "NOTQUARTZ"));
    ASSERT_TRUE(QFile::link(elsewhere, damaged_settings_file_path()));
    EXPECT_TRUE(load_settings());
    EXPECT_EQ(testing_support::read_all(elsewhere), QByteArray("keep me"));
    EXPECT_FALSE(QFileInfo(damaged_settings_file_path()).isSymLink());
    // Compared with settings.dat, which the load leaves in its place: putting aside means copying,
    // not moving.
    EXPECT_EQ(testing_support::read_all(damaged_settings_file_path()), testing_support::read_all(damaged));
    EXPECT_EQ(mode_of(damaged_settings_file_path()), 0600);
}

TEST(SettingsStore, LegacyFileMovesFromTheProgramFolderOnce) {
    testing_support::TestPlaces places;
    SettingsSandbox box;
    const QString legacy = places.write("program/settings.dat", enciphered(sample_text));
    ::chmod(QFile::encodeName(legacy).constData(), 0644);
    EXPECT_TRUE(load_settings());
    EXPECT_FALSE(QFileInfo::exists(legacy));
    EXPECT_EQ(program_settings().UserName, "alice");
    // The old file was 0644. After the move it has to be private, so its former mode must not come
    // along.
    EXPECT_EQ(mode_of(settings_file_path()), 0600);

    // With a file in both places the data folder's is used and the other left alone.
    const QString second = places.write("program/settings.dat", enciphered("[REGISTRATION]\r\nUserName=bob\r\n"));
    SettingsSandbox again;
    EXPECT_TRUE(load_settings());
    // Still alice and not bob: once the data folder has a file, the one in the program folder is
    // neither read nor removed.
    EXPECT_EQ(program_settings().UserName, "alice");
    EXPECT_TRUE(QFileInfo::exists(second));
}

TEST(SettingsStore, FailedSaveLeavesTheOldFileAsItWas) {
    testing_support::TestPlaces places;
    SettingsSandbox box;
    ASSERT_TRUE(load_settings());
    program_settings().UserName = "first";
    save_settings();
    const QByteArray before = testing_support::read_all(settings_file_path());
    ASSERT_FALSE(before.isEmpty());

    // Let writes beyond a few bytes fail, as on a full disk.
    ReportLog log;
    struct rlimit old {};
    ::getrlimit(RLIMIT_FSIZE, &old);
    // Exceeding the file size limit raises SIGXFSZ, which ends the process by default. Ignored, it
    // lets the write fail with an error that the save can handle.
    const auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit tiny = old;
    // Only the soft limit is lowered. The hard limit stays as it was, so the old value can be
    // restored afterwards. 64 bytes are far fewer than the settings file needs.
    tiny.rlim_cur = 64;
    ::setrlimit(RLIMIT_FSIZE, &tiny);
    program_settings().UserName = "second";
    save_settings();
    ::setrlimit(RLIMIT_FSIZE, &old);
    // The signal handler goes back only after the limit has been lifted; the other way round, a
    // long write in between could end the test program.
    std::signal(SIGXFSZ, old_handler);

    EXPECT_EQ(testing_support::read_all(settings_file_path()), before);
    ASSERT_EQ(log.lines.size(), 1);
    EXPECT_TRUE(log.lines[0].startsWith("Settings not saved")) << log.lines[0].toStdString();
    // The failed save must not leave a half-written file lying beside the old one.
    EXPECT_EQ(QDir(settings_folder()).entryList(QDir::Files), QStringList{"settings.dat"});
}

TEST(SettingsStore, EncryptFileRefusesAnEmptyTextAndAnUnwantedOverwrite) {
    testing_support::TestPlaces places;
    SettingsSandbox box;
    const QString path = places.write("appdata/other.dat", "keep me");
    clsBlowfish c;
    // EncryptFile takes its text from secure_state().settings_text, which is still empty here.
    // Refusing keeps an empty record from replacing a file that has content.
    EXPECT_FALSE(c.EncryptFile(path, true, key));  // empty settings text
    secure_state().settings_text = "[A]\r\nB=C\r\n";
    EXPECT_FALSE(c.EncryptFile(path, false, key));
    EXPECT_EQ(testing_support::read_all(path), QByteArray("keep me"));
    EXPECT_TRUE(c.EncryptFile(path, true, key));
    // Emptied first, so that the text compared below can only have come from the file.
    secure_state().settings_text.clear();
    EXPECT_TRUE(c.DecryptFile(path, false, key));
    EXPECT_EQ(secure_state().settings_text, "[A]\r\nB=C\r\n");
    EXPECT_FALSE(c.DecryptFile(places.root() + "/missing.dat", false, key));
}

TEST(SettingsStore, FileWrittenByTheProgramDeciphersWithTheIndependentReader) {
    testing_support::TestPlaces places;
    SettingsSandbox box;
    ASSERT_TRUE(load_settings());
    // Cyrillic letters, brackets, an equals sign, the euro sign and a character outside the 16-bit
    // range, which a QString stores as two surrogates.
    program_settings().UserName = "\u0416\u0443\u043a = [x] \u20ac \U0001F600";
    program_settings().Save_Printer = true;
    save_settings();
    int rc = 0;
    const QByteArray plain = run_reference({"decrypt", settings_file_path()}, &rc);
    ASSERT_EQ(rc, 0);
    EXPECT_EQ(plain, common::string_to_utf8(secure_state().settings_text));
    // The last character, U+1F600, is stored as the surrogates D83D and DE00, and each is written
    // as three bytes of its own: ED A0 BD and ED B8 80. Standard UTF-8 would use the four bytes F0
    // 9F 98 80, so the expected text has to come from string_to_utf8 and not from Qt's own
    // conversion.
    EXPECT_TRUE(plain.startsWith("[REGISTRATION]\r\nUserName=\xd0\x96\xd1\x83\xd0\xba = [x] \xe2\x82\xac \xed\xa0\xbd\xed\xb8\x80\r\n"));
}

TEST(SettingsStore, FileWrittenByTheIndependentWriterLoads) {
    testing_support::TestPlaces places;
    SettingsSandbox box;
    const QString plain = places.write("plain.txt", "[REGISTRATION]\r\nUserName=\xc3\xa9l\xc3\xa8ve\r\n\r\n"
                                                    "[SETTINGS]\r\nMode=VHS Full Cover\r\nJpeg_Quality=61\r\n\r\n");
    // No load has run yet in this test, so the folder has to be made here before the script can
    // write into it.
    QDir().mkpath(settings_folder());
    int rc = 0;
    run_reference({"encrypt", plain, settings_file_path()}, &rc);
    ASSERT_EQ(rc, 0);
    EXPECT_TRUE(load_settings());
    EXPECT_EQ(secure_state().last_load_status, DecryptStatus::ok);
    EXPECT_EQ(program_settings().UserName, "\u00e9l\u00e8ve");
    EXPECT_EQ(program_settings().Mode, "VHS Full Cover");
    EXPECT_EQ(program_settings().Jpeg_Quality, 61);
}

TEST(SettingsStore, ServerConstantsAndTheirOverrides) {
    testing_support::TestPlaces places;
    // Same order as values[] in the loop below, which pairs the two arrays by index.
    const char* vars[] = {"ORLENDA_WEB_HOST", "ORLENDA_FTP_HOST", "ORLENDA_FTP_PORT"};
    struct Case {
        const char* web;
        const char* ftp;
        const char* port;
        const char* retrieve_url;
        const char* ftp_host;
        const char* ftp_port;
        int warnings;
    };
    // A null pointer means that the variable is not set, which gives the built-in value without a
    // warning. A value that is set but not usable gives the built-in value and one warning for
    // each variable, hence 3 in the last two rows. Port 65535 is accepted; 0, 99999 and "21x" are
    // not.
    const Case cases[] = {
        {nullptr, nullptr, nullptr, "http://covers.orlenda.example/modules.php?name=Retrieve", "ftp.orlenda.example", "21", 0},
        {"127.0.0.1:8080", "127.0.0.1", "2121", "http://127.0.0.1:8080/modules.php?name=Retrieve", "127.0.0.1", "2121", 0},
        {"[::1]:81", "localhost", "65535", "http://[::1]:81/modules.php?name=Retrieve", "localhost", "65535", 0},
        {"evil.example/x?y=", "a b", "0", "http://covers.orlenda.example/modules.php?name=Retrieve", "ftp.orlenda.example", "21", 3},
        {"host:99999", "ftp\r\nQUIT", "21x", "http://covers.orlenda.example/modules.php?name=Retrieve", "ftp.orlenda.example", "21", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.retrieve_url);
        const char* values[] = {c.web, c.ftp, c.port};
        for (int i = 0; i < 3; ++i) {
            if (values[i]) qputenv(vars[i], values[i]);
            else qunsetenv(vars[i]);
        }
        ReportLog log;
        // Clears what the previous case stored, so that an override cannot carry over into a case
        // that expects the built-in values.
        reset_secure_state();
        set_server_constants();
        const SecureState& s = secure_state();
        EXPECT_EQ(s.retrieve_url, c.retrieve_url);
        EXPECT_EQ(s.ftp_host, c.ftp_host);
        EXPECT_EQ(s.ftp_port, c.ftp_port);
        EXPECT_EQ(s.ftp_user, "upload@orlenda.example");
        EXPECT_EQ(s.ftp_password, "quillon47");
        EXPECT_EQ(log.lines.size(), c.warnings);
    }
    // The environment belongs to the whole process, so the values of the last case would otherwise
    // reach later tests.
    for (const char* v : vars) qunsetenv(v);
}

TEST(SettingsStore, UncreatableFolderIsReportedAndDefaultsStillApply) {
    testing_support::TestPlaces places;
    SettingsSandbox box;
    // A regular file stands where a parent folder is needed. Creating the folder then fails for
    // every user, which missing write permission would not ensure for root.
    const QString blocker = places.write("not_a_folder", "x");
    qputenv("APPDATA", QFile::encodeName(blocker + "/appdata"));
    ReportLog log;
    QString error;
    // The failure shows in three ways: the return value, the message handed back through the
    // pointer, and one line in the diagnostic sink.
    EXPECT_FALSE(load_settings(&error));
    EXPECT_TRUE(error.contains("Cannot create the settings folder")) << error.toStdString();
    EXPECT_EQ(log.lines.size(), 1);
    EXPECT_EQ(program_settings().Jpeg_Quality, 70);
    EXPECT_TRUE(program_settings().First_Run);
}
