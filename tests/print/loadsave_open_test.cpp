#include "support/print_world.h"

#include "platform/image_codec.h"
#include "print/cover_type.h"

#include <QBuffer>
#include <QFile>
#include <QtEndian>
#include <QFileInfo>
#include <functional>

using namespace tarvex;
using namespace print_testing;

namespace {

enum class Route { picture, converted, list, refused };

struct RouteCase {
    const char* name;
    QByteArray bytes;
    Route route;
};

}  // namespace

TEST_F(LoadSaveTest, EachEndingTakesItsRoute) {
    const QByteArray list = "Download on the Fly\r\nSome_Title\r\n";
    const std::vector<RouteCase> cases = {
        {"Cover.JPG", picture_bytes("jpeg"), Route::picture},
        {"c.gif", QByteArray::fromHex("47494638396101000100800000000000ffffff21f90401000000002c00000000010001000002024401003b"),
         Route::picture},
        {"c.Bmp", picture_bytes("bmp"), Route::picture},
        {"cover.jpeg", picture_bytes("jpeg"), Route::converted},
        {"c.png", picture_bytes("png"), Route::converted},
        {"c.ppm", picture_bytes("ppm"), Route::converted},
        {"c.dib", picture_bytes("bmp"), Route::converted},
        {"c.TIFF", picture_bytes("png"), Route::converted},  // content decides the reader
        {"L.ZPL", list, Route::list},
        {"cover.txt", "text", Route::refused},
        {"cover.webp", picture_bytes("png"), Route::refused},
        {"zpl", list, Route::refused},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        reset_loadsave();
        reset_log();
        dialogs.script.clear();
        QFile::remove(temp_jpg());
                cover.install(host);
        host.covers_cleared = 0;
        program_settings().multi_print_on = c.route == Route::picture;  // must end up off for pictures
        program_settings().download_module_on = true;
        const QString path = file(QString::fromLatin1(c.name), c.bytes);

        open_path_by_type(path);
        switch (c.route) {
        case Route::picture:
            EXPECT_FALSE(program_settings().multi_print_on);
            EXPECT_EQ(cover.state().picture_path_1, path);
            EXPECT_FALSE(QFile::exists(temp_jpg()));
            EXPECT_EQ(host.covers_cleared, 0);
            break;
        case Route::converted:
            EXPECT_FALSE(program_settings().multi_print_on);
            EXPECT_FALSE(program_settings().download_module_on);
            EXPECT_EQ(cover.state().picture_path_1, temp_jpg());
            EXPECT_TRUE(QFile::exists(temp_jpg()));
            EXPECT_EQ(host.covers_cleared, 0);  // as for a JPEG: the other part of a two-part cover stays
            break;
        case Route::list:
            EXPECT_TRUE(program_settings().multi_print_on);
            EXPECT_EQ(host.multi_titles, QStringList{"Some Title"});
            break;
        case Route::refused:
            EXPECT_EQ(message_boxes(), QStringList{t(1088)});
            EXPECT_EQ(loadsave_state().open_file_path, path);  // left as it was
            EXPECT_TRUE(cover.slots_filled.empty());
            break;
        }
        if (c.route == Route::picture || c.route == Route::converted) {
            EXPECT_EQ(cover.state().cover_title, QString::fromLatin1(c.name));  // never "temp.jpg"
            EXPECT_EQ(host.status, t(1076));
            EXPECT_EQ(log_lines().last(), t(1075) + " \"" + c.name + "\"");
            EXPECT_TRUE(cover_state().picture_loaded);
            EXPECT_TRUE(loadsave_state().open_file_path.isEmpty());
            EXPECT_TRUE(message_boxes().isEmpty());
            ASSERT_EQ(cover.slots_filled.size(), 1u);
            EXPECT_EQ(cover.slots_filled[0], CoverSlot::full);
        }
    }
}

// A file named on the command line, dropped on the window or chosen in the Open
// dialog goes the same way for the same ending.
TEST_F(LoadSaveTest, EveryEntryPointRoutesByTheEnding) {
    using Entry = std::function<void(const QString&)>;
    const std::vector<std::pair<const char*, Entry>> entries = {
        {"command line", [](const QString& path) { open_path_by_type(command_line_file('"' + path + '"').path); }},
        {"drop", [](const QString& path) { open_dropped_files({path}); }},
        {"Open dialog",
         [this](const QString& path) {
             dialogs.script.answer_open({path});
             open_files_dialog();
         }},
    };
    const std::vector<RouteCase> cases = {
        {"Cover One.jpg", picture_bytes("jpeg"), Route::picture},
        {"Scan Two.png", picture_bytes("png"), Route::converted},
        {"Some List.zpl", "Download on the Fly\r\nA_Title\r\n", Route::list},
        {"notes.txt", "text", Route::refused},
    };
    for (const auto& [entry_name, open] : entries) {
        for (const RouteCase& c : cases) {
            SCOPED_TRACE(std::string(entry_name) + ": " + c.name);
            reset_loadsave();
            dialogs.script.clear();
                        cover.install(host);
            const QString path = file(QString::fromLatin1(c.name), c.bytes);
            open(path);
            EXPECT_EQ(cover.state().picture_path_1, c.route == Route::picture ? path : c.route == Route::converted ? temp_jpg() : "");
            EXPECT_EQ(cover.state().cover_title, c.route == Route::picture || c.route == Route::converted ? c.name : "");
            EXPECT_EQ(host.multi_titles, c.route == Route::list ? QStringList{"A Title"} : QStringList{});
            EXPECT_EQ(message_boxes(), c.route == Route::refused ? QStringList{t(1088)} : QStringList{});
        }
    }
}

TEST_F(LoadSaveTest, ConversionWritesTempJpgAtQuality75) {
    const QString source = file("scan.png", picture_bytes("png", Qt::darkGreen, {20, 10}));
    open_path_by_type(source);
    const platform::DecodedImage original = platform::ImageCodec::load_file(source);
    ASSERT_TRUE(original.ok());
    EXPECT_EQ(testing_support::read_all(temp_jpg()), platform::ImageCodec::encode_jpeg(original.image, 75));
    EXPECT_EQ(cover_picture(CoverSlot::full).size(), QSize(20, 10));
}

TEST_F(LoadSaveTest, AFailedConversionOpensNothingAndSaysWhy) {
    // An earlier conversion left temp.jpg behind; it must not be taken for the new picture.
    places.write("program/temp.jpg", picture_bytes("jpeg", Qt::blue));
    const QByteArray earlier = testing_support::read_all(temp_jpg());
    QByteArray damaged_png = picture_bytes("png").left(30);
    QByteArray emf(88, '\0');
    emf[0] = 1;
    emf.replace(40, 4, " EMF");
    struct Failure {
        QString name;
        QByteArray bytes;
        QString reason;  // a word of the reason the user is given
    };
    const std::vector<Failure> failures = {
        {"art.psp", QByteArray("Paint Shop Pro Image File\n\x1a") + QByteArray(40, '\0'), "Paint Shop Pro"},
        {"drawing.emf", emf, "EMF"},
        {"broken.png", damaged_png, "damaged"},
        {"missing.tga", QByteArray(), "does not exist"},
    };
    for (const auto& [name, bytes, reason] : failures) {
        SCOPED_TRACE(name.toStdString());
        dialogs.script.clear();
        cover_queue_append("Kept", "/kept.jpg");
        program_settings().download_module_on = true;
        program_settings().multi_print_on = true;
        const QString path = bytes.isEmpty() ? places.root() + "/files/" + name : file(name, bytes);

        open_path_by_type(path);
        ASSERT_EQ(message_boxes().size(), 1);
        EXPECT_TRUE(message_boxes()[0].startsWith(t(1088) + "\n\n")) << message_boxes()[0].toStdString();
        EXPECT_TRUE(message_boxes()[0].contains(reason)) << message_boxes()[0].toStdString();
        EXPECT_EQ(loadsave_state().open_file_path, path);
        EXPECT_TRUE(cover.slots_filled.empty());
        EXPECT_EQ(host.covers_cleared, 0);
        EXPECT_GT(queue().count, 0);
        EXPECT_TRUE(program_settings().download_module_on);
        EXPECT_TRUE(program_settings().multi_print_on);
        EXPECT_EQ(testing_support::read_all(temp_jpg()), earlier);
    }
}

TEST_F(LoadSaveTest, TwoPartCoversAlternateSlotsAndOtherTypesLoadNothing) {
    cover.state().image_class = tarvex::picture_class::two_parts;
    const QString a = file("a.jpg", picture_bytes("jpeg", Qt::red));
    const QString b = file("b.jpg", picture_bytes("jpeg", Qt::blue));
    const QString c = file("c.jpg", picture_bytes("jpeg", Qt::green));
    open_dropped_files({a, b, c});
    EXPECT_EQ(cover.slots_filled, (std::vector<CoverSlot>{CoverSlot::left, CoverSlot::right, CoverSlot::left}));
    EXPECT_EQ(cover.state().picture_path_1, c);
    EXPECT_EQ(cover.state().picture_path_2, b);
    EXPECT_EQ(cover.state().next_part, 2);
    EXPECT_EQ(cover.state().cover_title, "c.jpg");

    // The picture is fine; the cover type takes none, and the user reads so.
    const QString language = QString::fromUtf8(testing_support::read_all(places.program_dir() + "/language.dat"));
    places.write("program/language.dat", (language + "30721=T30721 %1\r\n").toUtf8());
    for (const auto& [image_class, mode] : {std::pair{2, "DVD Text Cover"}, std::pair{3, "Mini-Disc Label"}}) {
        SCOPED_TRACE(image_class);
        cover.install(host);
        dialogs.script.clear();
        program_settings().Mode = QString::fromLatin1(mode);
        cover.state().image_class = tarvex::picture_class(image_class);
        host.status.clear();
        open_path_by_type(a);
        EXPECT_TRUE(cover.slots_filled.empty());
        EXPECT_FALSE(cover_state().picture_loaded);
        EXPECT_TRUE(host.status.isEmpty());
        EXPECT_TRUE(cover.state().cover_title.isEmpty());
        const QString why = "T30721 " + QString::fromLatin1(mode);
        EXPECT_EQ(message_boxes(), QStringList{why});
        EXPECT_EQ(log_lines().last(), t(1077) + " \"a.jpg\": " + why);
    }
}

TEST_F(LoadSaveTest, APictureThatCannotBeLoadedIsReportedByTheRules) {
    const QString damaged = file("bad.jpg", "\xFF\xD8\xFF not really");
    struct Case {
        bool download;
        bool busy;
        bool box;
    };
    for (const Case& c : {Case{false, false, true}, Case{false, true, false}, Case{true, true, true}}) {
        SCOPED_TRACE(testing::Message() << c.download << c.busy);
        dialogs.script.clear();
        host.status.clear();
        program_settings().download_module_on = c.download;
        host.list_busy = c.busy;
        add_file_to_list(damaged);
        EXPECT_FALSE(cover_state().picture_loaded);
        EXPECT_EQ(message_boxes(), c.box ? QStringList{t(1087)} : QStringList{});
        EXPECT_TRUE(cover.state().picture_path_1.isEmpty());
        EXPECT_TRUE(cover.slots_filled.empty());
    }
    // Through the Open route: no "loaded" status; the status says it failed in
    // the user's language, the log also why.
    loadsave_state().open_file_path = damaged;
    host.list_busy = false;
    host.status.clear();
    open_file_by_type();
    EXPECT_EQ(host.status, t(1077));
    EXPECT_TRUE(log_lines().contains("\"" + damaged + "\": The file is damaged or is not a JPEG picture."));
    EXPECT_EQ(log_lines().last(), t(1077) + " \"bad.jpg\"");
}

namespace {

// A whole JPEG of `size`, grey, as a camera of many megapixels writes one.
QByteArray large_jpeg(QSize size) {
    QImage grey(size, QImage::Format_Grayscale8);
    grey.fill(128);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(grey.save(&buffer, "jpeg", 50));
    return bytes;
}

}  // namespace

// A picture above the size limit is not "missing or not a picture": the box
// says it is too large, with its size and the limit, whether it opens
// directly (JPEG) or through the conversion (a PNG whose header claims it).
TEST_F(LoadSaveTest, APictureAboveTheSizeLimitIsToldToBeTooLarge) {
    QByteArray png = picture_bytes("png");
    qToBigEndian<quint32>(20000, png.data() + 16);  // the header's width, then its check sum again
    quint32 crc = 0xFFFFFFFFu;
    for (int i = 12; i < 29; ++i) {
        crc ^= uchar(png[i]);
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    qToBigEndian<quint32>(crc ^ 0xFFFFFFFFu, png.data() + 29);
    const struct {
        const char* name;
        QByteArray bytes;
        const char* size;
    } cases[] = {
        {"camera.jpg", large_jpeg({12000, 9000}), "12000 x 9000 pixels"},
        {"wide.png", png, "20000 x 6 pixels"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.script.clear();
        reset_log();
        open_path_by_type(file(QString::fromLatin1(c.name), c.bytes));
        EXPECT_FALSE(cover_state().picture_loaded);
        ASSERT_EQ(message_boxes().size(), 1);
        const QString told = message_boxes().first();
        EXPECT_TRUE(told.startsWith("The picture is too large to open")) << told.toStdString();
        EXPECT_TRUE(told.contains(c.size)) << told.toStdString();
        EXPECT_TRUE(told.contains("16000 pixels on a side")) << told.toStdString();
        EXPECT_TRUE(told.contains("67,108,864 pixels in all")) << told.toStdString();
        EXPECT_TRUE(log_lines().join('\n').contains(told)) << "the log says why as well";
        EXPECT_EQ(host.status, t(1077));
    }
}

TEST_F(LoadSaveTest, CancellingOpenChangesNothing) {
    cover_queue_append("Kept", "/kept.jpg");
    program_settings().download_module_on = true;
    program_settings().multi_print_on = true;
    dialogs.script.answer_open({});
    open_files_dialog();
    EXPECT_EQ(queue().count, 1);
    EXPECT_TRUE(program_settings().download_module_on);
    EXPECT_TRUE(program_settings().multi_print_on);
    EXPECT_EQ(log_lines().last(), t(1089));

    const QString picture = file("chosen.jpg", picture_bytes("jpeg"));
    dialogs.script.answer_open({picture});
    open_files_dialog();
    EXPECT_EQ(queue().count, 1);  // the module's rows wait for it to come back
    EXPECT_EQ(host.flags_followed, 1);  // the window shows the modules the flags now say
    EXPECT_FALSE(program_settings().download_module_on);
    EXPECT_FALSE(program_settings().multi_print_on);
    EXPECT_EQ(cover.state().picture_path_1, picture);
    EXPECT_EQ(loadsave_state().file_name, picture);
}

TEST(CommandLineFile, PrintSwitchAndQuotes) {
    struct Case {
        const char* argument;
        const char* path;
        bool print;
    };
    for (const Case& c : {Case{"/p \"/home/u/Star Wars.jpg\"", "/home/u/Star Wars.jpg", true},
                          Case{"/p /home/u/list.zpl", "/home/u/list.zpl", true},
                          Case{"/P /home/u/a.jpg", "/P /home/u/a.jpg", false},
                          Case{"\"/home/u/a b.zpl\"", "/home/u/a b.zpl", false},
                          Case{"/p", "/p", false}}) {
        SCOPED_TRACE(c.argument);
        const CommandLineFile f = command_line_file(QString::fromUtf8(c.argument));
        EXPECT_EQ(f.path, QString::fromUtf8(c.path));
        EXPECT_EQ(f.print, c.print);
    }
}

TEST(OpenFileEndings, LastFourCharactersInLowerCase) {
    EXPECT_EQ(path_ending("/x/Cover.JPG"), ".jpg");
    EXPECT_EQ(path_ending("/x/c.TIFF"), "tiff");
    EXPECT_EQ(path_ending("a"), "a");
    EXPECT_TRUE(is_image_extension("wbmp"));
    EXPECT_TRUE(is_image_extension(".psp"));
    EXPECT_FALSE(is_image_extension(".jpg"));
    EXPECT_FALSE(is_image_extension(".PNG"));  // callers lower-case first
}

// A print list opens in Multi-Print: in a cover type without it (the table
// says which) it is refused by the type's name, and the cover keeps its
// picture; the list would have lain beyond the window's edge.
TEST_F(LoadSaveTest, APrintListOpensOnlyInTheCoverTypesWithMultiPrint) {
    const QString list = file("pictures.zpl", "/covers/a_full.jpg\r\n");
    for (const cover_type_info& row : cover_type_table()) {
        SCOPED_TRACE(row.mode);
        dialogs.script.clear();
        program_settings().Mode = QString::fromLatin1(row.mode);
        program_settings().multi_print_on = false;
        cover.state().picture_path_1 = QStringLiteral("/covers/kept.jpg");
        if (!row.multi_print) dialogs.script.answer_message(platform::Answer::ok);
        open_path_by_type(list);
        EXPECT_EQ(program_settings().multi_print_on, row.multi_print);
        EXPECT_EQ(cover.state().picture_path_1.isEmpty(), row.multi_print);
        const QString why = get_text(no_multi_print_text).arg(cover_type_name(QString::fromLatin1(row.mode)));
        EXPECT_EQ(message_boxes(), row.multi_print ? QStringList() : QStringList{why});
    }
}
