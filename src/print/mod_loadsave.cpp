#include "print/mod_loadsave.h"

#include "foundation/mod_languages.h"
#include "foundation/mod_log.h"
#include "foundation/mod_settings.h"
#include "platform/dialogs.h"
#include "platform/image_codec.h"
#include "platform/paths.h"
#include "print/cover_type.h"
#include "print/mod_cover_queue.h"
#include "print/mod_cover.h"
#include "print/picture_sources.h"
#include "print/print_services.h"

#include <QFileInfo>

namespace tarvex {
namespace {

// The picture control's JPEG quality for converted pictures.
constexpr int converted_jpeg_quality = 75;

void tell(const QString& message) { platform::dialogs().message_box(message, platform::Buttons::ok); }

struct SlotChoice {
    CoverSlot slot = CoverSlot::full;
    int part = 0;  // 1 or 2; 0 when the cover type takes no picture here
};

// Where a picture goes for the current cover type and part.
SlotChoice slot_for_next_picture() {
    const CoverState& cover = cover_state();
    switch (cover.image_class) {
    case picture_class::whole: return {CoverSlot::full, 1};
    case picture_class::two_parts:
        if (cover.next_part == 1) return {CoverSlot::left, 1};
        if (cover.next_part == 2) return {CoverSlot::right, 2};
        return {};
    case picture_class::text_cover:
    case picture_class::other: break;
    }
    return {};
}

// What the user is told of a picture that was not opened: a picture refused
// for its size says so with the limit; any other gets `otherwise`.
QString refusal_text(const platform::DecodedImage& picture, const QString& otherwise) {
    return picture.too_large ? picture.error : otherwise;
}

void picture_failed(const QString& path, const platform::DecodedImage& picture) {
    cover_state().picture_loaded = false;
    add_log(quoted(path) + QStringLiteral(": ") + picture.error, 1);
    // The status line keeps no stale "loaded" text; the log says why, in full.
    main_window().set_status(get_text(1077));
    // During a print run the run's own log tells of the picture; only a
    // download, or a picture the user opened, gets the box.
    if (program_settings().download_module_on || !main_window().multi_list_busy())
        tell(refusal_text(picture, get_text(1087)));
}

void refuse_conversion(const QString& path, const QString& reason, bool too_large = false) {
    add_log(QStringLiteral("Could not convert ") + quoted(path) + QStringLiteral(": ") + reason, 1);
    main_window().set_status(get_text(1077));
    tell(too_large ? reason : get_text(1088) + QStringLiteral("\n\n") + reason);
}

// The cover types that take no picture, and those without Multi-Print, say so
// by name: the file itself is fine.
QString for_cover_type(int text) { return get_text(text).arg(cover_type_name(program_settings().Mode)); }

bool takes_pictures(picture_class pictures) {
    return pictures == picture_class::whole || pictures == picture_class::two_parts;
}

bool print_list_readable(const QString& path) {
    const QFileInfo info(path);
    return info.isFile() && info.isReadable();
}

}  // namespace

void tell_print_list_unreadable(const QString& path) { tell(QStringLiteral("The print list could not be read:\n") + path); }

LoadSaveState& loadsave_state() {
    static LoadSaveState state;
    return state;
}

void reset_loadsave() { loadsave_state() = {}; }

QString file_part(const QString& path) {
    const int cut = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    return path.mid(cut + 1);
}

QString path_ending(const QString& path) { return path.right(4).toLower(); }

bool opens_directly(const QString& ending) {
    return ending == QLatin1String(".jpg") || ending == QLatin1String(".gif") || ending == QLatin1String(".bmp");
}

QString temp_picture_path() {
    return platform::paths::program_dir() + QLatin1Char('/') + QLatin1String(temp_picture_name);
}

bool is_image_extension(const QString& ending) {
    static const QStringList endings = {
        ".dib", ".emf", ".icb", ".ico", "jpeg", ".pbm", ".pcd", ".pcx", ".pgm", ".png", ".ppm",
        ".psd", ".psp", ".rle", ".sgi", ".tga", ".tif", "tiff", ".vda", ".vst", "wbmp", ".wmf",
    };
    return endings.contains(ending);
}

CommandLineFile command_line_file(const QString& argument) {
    CommandLineFile file;
    QString rest = argument;
    if (argument.startsWith(QLatin1String("/p "))) {
        file.print = true;
        rest = argument.mid(3);
    }
    file.path = rest.remove(QLatin1Char('"'));
    return file;
}

void open_files_dialog(const platform::FileRequest& request, const std::function<void(const QString&)>& open) {
    const platform::FileAnswer answer = platform::dialogs().open_file(request);
    if (!answer.accepted || answer.files.isEmpty() || answer.files.first().isEmpty()) {
        add_log(get_text(1089), 2);  // cancelled: everything stays as it was
        return;
    }
    if (open) open(answer.files.first());
    else open_chosen_file(answer.files.first());
}

void open_chosen_file(const QString& path) {
    // The modules go off; their rows stay with them for when they come back.
    program_settings().download_module_on = false;
    program_settings().multi_print_on = false;
    LoadSaveState& s = loadsave_state();
    s.file_name = path;
    s.open_file_path = s.file_name;
    open_file_by_type();
}

void open_path_by_type(const QString& path, const QString& title) {
    LoadSaveState& s = loadsave_state();
    s.open_file_path = path;
    s.converted_title = title;
    open_file_by_type();
    s.converted_title.clear();
}

void open_dropped_files(const QStringList& paths) {
    for (const QString& path : paths) open_path_by_type(path);
}

bool opens_as_picture(const QString& path) {
    const QString ending = path_ending(path);
    return opens_directly(ending) || is_image_extension(ending);
}

namespace {

// open_file_by_type without the window following.
void open_by_ending() {
    LoadSaveState& s = loadsave_state();
    const QString ending = path_ending(s.open_file_path);
    if (ending == QLatin1String(".zpl")) {
        // Read nothing into a cleared cover when the list is not there.
        if (!print_list_readable(s.open_file_path)) {
            add_log(QStringLiteral("Print list not found: ") + quoted(s.open_file_path), 1);
            tell_print_list_unreadable(s.open_file_path);
            return;
        }
        // A cover type without the multi-print module would hide the list and
        // leave the user an emptied cover.
        if (!main_window().multi_print_available()) {
            const QString why = for_cover_type(no_multi_print_text);
            add_log(why + QStringLiteral(" ") + quoted(s.open_file_path), 1);
            tell(why);
            return;
        }
        program_settings().multi_print_on = true;
        // The list replaces the rows of the module it opens into, once read.
        clear_cover_pictures();
        load_print_list_zpl();
        s.open_file_path.clear();
    } else if (opens_directly(ending)) {
        program_settings().multi_print_on = false;
        load_picture_file();
        s.open_file_path.clear();
    } else if (is_image_extension(ending)) {
        if (convert_to_jpg()) s.open_file_path.clear();
    } else {
        tell(get_text(1088));
    }
}

}  // namespace

void open_file_by_type() {
    open_by_ending();
    // Whatever was opened, the window shows the modules the flags now say.
    main_window().follow_module_flags();
}

bool convert_to_jpg() {
    LoadSaveState& s = loadsave_state();
    const QString source = s.open_file_path;
    const platform::DecodedImage picture = platform::ImageCodec::load_file(source);
    if (!picture.ok()) {
        refuse_conversion(source, picture.error, picture.too_large);
        return false;
    }
    const QString target = temp_picture_path();
    QString error;
    if (!platform::ImageCodec::save_jpeg(picture.image, target, converted_jpeg_quality, &error)) {
        refuse_conversion(source, QStringLiteral("%1 could not be written (%2).").arg(target, error));
        return false;
    }
    program_settings().download_module_on = false;
    program_settings().multi_print_on = false;
    // The converted picture goes where an opened JPEG would: into the next
    // part, the other part of a two-part cover staying as it is. The pictures
    // shown are kept in memory, so one temp.jpg serves both parts.
    s.file_name = target;
    s.open_file_path = target;
    s.converted_title = file_part(source);  // the cover keeps its own name, not "temp.jpg"
    open_file_by_type();
    s.converted_title.clear();
    return true;
}

void load_picture_file() {
    LoadSaveState& s = loadsave_state();
    if (!s.open_file_path.isEmpty()) s.file_name = s.open_file_path;
    add_file_to_list(s.file_name);
    const QString title = s.converted_title.isEmpty() ? file_part(s.file_name) : s.converted_title;
    if (!cover_state().picture_loaded) {
        if (!takes_pictures(cover_state().image_class)) {
            const QString why = for_cover_type(takes_no_picture_text);
            add_log(get_text(1077) + QLatin1Char(' ') + quoted(title) + QStringLiteral(": ") + why, 1);
            tell(why);
            return;
        }
        add_log(get_text(1077) + QLatin1Char(' ') + quoted(title), 1);
        return;
    }
    set_cover_title(title);
    main_window().set_status(get_text(1076));
    add_log(get_text(1075) + QLatin1Char(' ') + quoted(title), 1);
}

void add_file_to_list(const QString& path) {
    CoverState& cover = cover_state();
    cover.picture_loaded = false;
    const SlotChoice choice = path.isEmpty() ? SlotChoice{} : slot_for_next_picture();
    if (choice.part != 0) {
        // Read for the size the window shows it; printing reads it whole.
        const platform::DecodedImage picture = load_cover_picture(path);
        if (!picture.ok()) {
            picture_failed(path, picture);
            return;
        }
        (choice.part == 2 ? cover.picture_path_2 : cover.picture_path_1) = path;
        set_cover_picture(choice.slot, picture.image);
        if (choice.slot != CoverSlot::full) cover.next_part = int16_t(choice.part == 1 ? 2 : 1);
        cover.picture_loaded = true;
    }
    main_window().focus_main();
}

}  // namespace tarvex
