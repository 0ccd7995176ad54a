/*
 * Ties file extensions to this program through the classes-root part of the registry store. An
 * extension's default value names a class, and the class key holds the verbs with their commands.
 * FileTypeChoices carries the state both ways: it is filled from the registry and the settings,
 * and later written back as associations. ShellAssociations keeps one such object between these
 * steps, so it has to be filled before its choices are written.
 */
#include "options/mod_shell.h"

#include "options/xdg_associations.h"

#include "common/mod_reg.h"
#include "foundation/mod_settings.h"
#include "options/xdg_associations.h"
#include "platform/names.h"
#include "platform/paths.h"
#include "platform/registry_store.h"

namespace tarvex::mod_shell {
namespace {

using common::HKEY_CLASSES_ROOT;

// The key is created before its value is saved. The empty value name stands for the key's default
// value.
void set_default(const QString& key, const QString& text) {
    common::reg_create_key(HKEY_CLASSES_ROOT, key);
    common::reg_save_setting(HKEY_CLASSES_ROOT, key, QString(), text, common::REG_SZ);
}

// A verb key with its caption (none for Open) and its command.
void write_verb(const QString& cls, const char* verb, const QString& caption, const QString& command) {
    // For ".bmp" and "Open" the command ends up under Tarvex.bmp\shell\Open\command.
    const QString key = cls + QStringLiteral("\\shell\\") + QLatin1String(verb);
    if (caption.isEmpty()) common::reg_create_key(HKEY_CLASSES_ROOT, key);
    else set_default(key, caption);
    set_default(key + QStringLiteral("\\command"), command);
}

// Gives the extension back. Its key may hold another program's entries as
// well, so the key itself goes only when nothing lies below it.
void remove_association(const QString& extension) {
    // An extension that names another program's class is left alone. The class tree below is
    // removed either way, since its name belongs to this program.
    if (is_associated(extension)) {
        QStringList below;
        platform::registry::enum_subkeys(platform::registry::Hive::classes_root, extension, &below);
        if (below.isEmpty()) common::reg_delete_key(HKEY_CLASSES_ROOT, extension);
        else common::reg_save_setting(HKEY_CLASSES_ROOT, extension, QString(), QString(), common::REG_SZ);
    }
    common::reg_delete_tree(HKEY_CLASSES_ROOT, class_of(extension));
}

// The quotes keep a program path with spaces together as one argument.
QString quoted_program() {
    return u'"' + platform::paths::program_dir() + u'/' + QLatin1String(platform::names::tarvex_exe) + u'"';
}

// The extension comes from the format name: "ZPL" gives ".zpl".
QString print_list_extension() { return u'.' + QString::fromLatin1(print_list_type().format).toLower(); }

}  // namespace

// A type's position here is also its index in FileTypeChoices::images, so reordering the table
// shifts which choice belongs to which type.
const std::vector<FileType>& image_file_types() {
    static const std::vector<FileType> types = {
        {"BMP", "Windows BitMap", "bmp dib rle"},
        {"EMF", "Windows Enhanced Metafile", "emf"},
        {"GIF", "CompuServe GIF", "gif"},
        {"ICO", "ICO", "ico"},
        {"JPEG", "JPEG", "jpg jpeg"},
        {"PBM", "Portable Bitmap", "pbm"},
        {"PCD", "Portable Photo CD", "pcd"},
        {"PCX", "PCX", "pcx"},
        {"PGM", "Portable Greymap", "pgm"},
        {"PNG", "Portable Network Graphic", "png"},
        {"PPM", "Portable Pixmap", "ppm"},
        {"PSD", "PSD", "psd"},
        {"PSP", "Paint Shop Pro", "psp"},
        {"SGI", "SGI", "sgi"},
        {"TGA", "TARGA", "tga"},
        {"TIFF", "Tag Image File Format", "tif tiff"},
        {"WBMP", "WBMP files", "wbmp"},
        {"WMF", "Windows Metafiles", "wmf"},
    };
    return types;
}

const FileType& print_list_type() {
    static const FileType type = {"ZPL", "Vex Print List", ""};
    return type;
}

// "jpg jpeg" gives ".jpg" and ".jpeg"; repeated spaces add no empty entries.
QStringList extensions_of(const QString& list) {
    QStringList out;
    for (const QString& word : list.split(u' ', Qt::SkipEmptyParts)) out << u'.' + word;
    return out;
}

// The dot comes from the extension: ".jpg" gives "Tarvex.jpg". is_associated() compares against
// this text, so a changed prefix would no longer recognise associations already stored.
QString class_of(const QString& extension) { return QStringLiteral("Tarvex") + extension; }
// %1 is the placeholder for the file's path, quoted so that a path with spaces stays one argument.
QString open_command() { return quoted_program() + QStringLiteral(" \"%1\""); }
QString print_command() { return quoted_program() + QStringLiteral(" /p \"%1\""); }

bool is_associated(const QString& extension) {
    const QString named = common::reg_text(common::reg_get_setting(HKEY_CLASSES_ROOT, extension, QString()));
    return !named.isEmpty() && named == class_of(extension);
}

void add_shell_verbs(const QString& extension, bool ticked, const FileTypeChoices& choices) {
    if (!ticked) {
        remove_association(extension);
        return;
    }
    const QString cls = class_of(extension);
    // Replaces whatever class the extension named before; the earlier name is not kept.
    set_default(extension, cls);
    common::reg_create_key(HKEY_CLASSES_ROOT, cls);
    if (choices.make_default) write_verb(cls, "Open", QString(), open_command());
    // A verb that is not chosen is deleted, or one from an earlier save would stay in the menu.
    // The same holds for the print verb below.
    if (choices.view_verb) write_verb(cls, "ZendraOpen", QStringLiteral("Open With Tarvex"), open_command());
    else common::reg_delete_tree(HKEY_CLASSES_ROOT, cls + QStringLiteral("\\shell\\ZendraOpen"));
    if (choices.print_verb) write_verb(cls, "Tarvex", QStringLiteral("PRINT TARVEX"), print_command());
    else common::reg_delete_tree(HKEY_CLASSES_ROOT, cls + QStringLiteral("\\shell\\Tarvex"));
}

void register_file_type(const FileTypeChoices& choices) {
    const QString extension = print_list_extension();
    if (choices.other.empty()) return;
    if (!choices.other[0]) {
        remove_association(extension);
        return;
    }
    set_default(extension, class_of(extension));
    // The print list gets its Open verb whatever make_default says; that choice and the two extra
    // verbs apply to the image types.
    write_verb(class_of(extension), "Open", QString(), open_command());
}

// Reading only ever sets a choice to true, so it needs choices that start out unticked. One
// associated extension is enough to tick its type: if just ".jpg" is tied to this program, JPEG
// reads as ticked, and writing that back claims ".jpeg" too.
void associate_extension(bool write, FileTypeChoices& choices) {
    const auto& types = image_file_types();
    for (size_t i = 0; i < types.size() && i < choices.images.size(); ++i) {
        for (const QString& extension : extensions_of(QLatin1String(types[i].extensions))) {
            if (write) add_shell_verbs(extension, choices.images[i], choices);
            else if (is_associated(extension)) choices.images[i] = true;
        }
    }
}

// The ticks come from what the registry holds now, the verb choices from the saved settings.
FileTypeChoices fill_file_type_list() {
    const ProgramSettings& s = program_settings();
    FileTypeChoices choices;
    choices.other[0] = is_associated(print_list_extension());
    choices.view_verb = s.EXT_Open;
    choices.print_verb = s.EXT_Print;
    choices.make_default = s.Default_APP;
    associate_extension(false, choices);
    return choices;
}

void ShellAssociations::fill_file_type_list() { choices_ = mod_shell::fill_file_type_list(); }
// Changes the held choice only; register_file_type() writes it to the registry.
void ShellAssociations::check_print_list_type() { choices_.other[0] = true; }
void ShellAssociations::register_file_type() { mod_shell::register_file_type(choices_); }
// The desktop is brought in line after the image types are written. register_file_type() does not
// do this itself, so calling it first lets one sync cover both.
void ShellAssociations::associate_extension(bool write) {
    mod_shell::associate_extension(write, choices_);
    if (write) sync_desktop_associations();
}

}  // namespace tarvex::mod_shell
