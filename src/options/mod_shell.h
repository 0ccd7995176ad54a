#pragma once
#include "shell/shell_services.h"

#include <QString>
#include <QStringList>
#include <vector>

// Tarvex's file associations as records under the classes root of our
// registry store: an extension key ".jpg" naming the class "Tarvex.jpg",
// whose shell verbs start Tarvex to open or print the file. The records are
// what the associations dialog shows and what the desktop files are made from.
namespace tarvex::mod_shell {

struct FileType {
    const char* format;
    const char* description;
    const char* extensions;  // lower case, separated by single blanks
};

// The picture types in the order the dialog lists them.
const std::vector<FileType>& image_file_types();
// The print-list type; its extension is "." and the format in lower case.
const FileType& print_list_type();

// What the user chose: one tick per picture type and per other type, and the
// verbs written for picture types.
struct FileTypeChoices {
    std::vector<bool> images = std::vector<bool>(image_file_types().size(), false);
    std::vector<bool> other = std::vector<bool>(1, false);
    bool view_verb = true;     // "View with Tarvex"
    bool print_verb = true;    // "Print with Tarvex"
    bool make_default = false; // the open verb, so a double-click opens with Tarvex
};

// ".bmp", ".dib", ".rle" for "bmp dib rle".
QStringList extensions_of(const QString& list);
QString class_of(const QString& extension);
QString open_command();
QString print_command();

// The extension's key names our class.
bool is_associated(const QString& extension);
// Writes or removes one picture extension's association and verbs.
void add_shell_verbs(const QString& extension, bool ticked, const FileTypeChoices& choices);
// Writes or removes the other types' associations by their ticks.
void register_file_type(const FileTypeChoices& choices);
// write: every picture extension by its row's tick; otherwise ticks the rows
// of which some extension is associated (never unticks).
void associate_extension(bool write, FileTypeChoices& choices);
// The choices as the settings and the records stand.
FileTypeChoices fill_file_type_list();

// The same operations for the installation set-up, without a window.
class ShellAssociations final : public FileAssociations {
public:
    void fill_file_type_list() override;
    void check_print_list_type() override;
    void register_file_type() override;
    void associate_extension(bool write) override;
    const FileTypeChoices& choices() const { return choices_; }

private:
    FileTypeChoices choices_;
};

}  // namespace tarvex::mod_shell
