/*
 * Checks how file types are tied to the program under the classes root of the registry store.
 * Tests seed keys, run the association calls with a set of choices and read the resulting keys
 * back. A ticked row gets a class with its verbs for each extension, while an unticked row loses
 * the program's own entries and keeps those of others. The last test takes the same path through
 * the installed service object, where the order of the calls matters.
 */
#include "options/mod_shell.h"

#include "common/mod_reg.h"
#include "foundation/mod_settings.h"
#include "platform/registry_store.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

using namespace tarvex;
using namespace tarvex::mod_shell;
using common::HKEY_CLASSES_ROOT;

namespace {

// The empty third argument is the value name, which addresses the key's default value. Empty text
// does not show whether the key is still there, so removal is checked with exists().
QString class_value(const QString& key) { return common::reg_get_setting(HKEY_CLASSES_ROOT, key, QString()).to_text(); }
bool exists(const QString& key) { return platform::registry::key_exists(platform::registry::Hive::classes_root, key); }
void seed(const QString& key, const QString& text) {
    common::reg_save_setting(HKEY_CLASSES_ROOT, key, QString(), text, common::REG_SZ);
}

class ModShell : public ::testing::Test {
protected:
    void SetUp() override {
        // Program settings outlive a single test, so each one starts from a reset before the two
        // switches are turned on.
        reset_program_settings();
        program_settings().EXT_Open = true;
        program_settings().EXT_Print = true;
    }
    // Rows other than the given one keep their unticked default, so associating with these choices
    // also gives those types back.
    static FileTypeChoices only_image(size_t row, bool make_default, bool view, bool print) {
        FileTypeChoices c;
        c.images[row] = true;
        c.make_default = make_default;
        c.view_verb = view;
        c.print_verb = print;
        return c;
    }
    testing_support::TestPlaces places;
};

// Row numbers in image_file_types(). They have to follow the order of that table, or a test would
// tick one type and check the keys of another.
constexpr size_t bmp = 0, gif = 2, jpeg = 4, png = 9;

}  // namespace

TEST_F(ModShell, TheTablesAndTheirExtensions) {
    ASSERT_EQ(image_file_types().size(), 18u);
    EXPECT_EQ(extensions_of("bmp dib rle"), QStringList({".bmp", ".dib", ".rle"}));
    EXPECT_EQ(extensions_of(image_file_types()[15].extensions), QStringList({".tif", ".tiff"}));
    EXPECT_EQ(class_of(".jpg"), "Tarvex.jpg");
    // The program path is quoted as well as the %1 placeholder, so a folder or file name with
    // spaces stays one argument.
    const QString program = '"' + places.program_dir() + "/tarvex\"";
    EXPECT_EQ(open_command(), program + " \"%1\"");
    EXPECT_EQ(print_command(), program + " /p \"%1\"");
}

TEST_F(ModShell, ATickedTypeIsWrittenForEachOfItsExtensionsWithTheChosenVerbs) {
    FileTypeChoices c = only_image(bmp, true, true, true);
    associate_extension(true, c);
    for (const QString ext : {".bmp", ".dib", ".rle"}) {
        const QString cls = "Tarvex" + ext;
        EXPECT_EQ(class_value(ext), cls);
        EXPECT_EQ(class_value(cls + "\\shell\\Open\\command"), open_command());
        // The verb's own key holds the text for the menu, and the command key below it holds the
        // line to run.
        EXPECT_EQ(class_value(cls + "\\shell\\ZendraOpen"), "Open With Tarvex");
        EXPECT_EQ(class_value(cls + "\\shell\\ZendraOpen\\command"), open_command());
        EXPECT_EQ(class_value(cls + "\\shell\\Tarvex"), "PRINT TARVEX");
        EXPECT_EQ(class_value(cls + "\\shell\\Tarvex\\command"), print_command());
    }
    EXPECT_FALSE(exists(".gif"));
}

TEST_F(ModShell, OneOwnedExtensionTicksItsRowWithOrWithoutAStoredTerminator) {
    // A stored registry text may include its terminating null, and both forms must be recognised
    // as the same class name. Since .dib is only one of the bmp row's three extensions, this also
    // shows that one owned extension ticks the row.
    for (const QString& stored : {QString("Tarvex.dib"), QString("Tarvex.dib") + QChar(0)}) {
        seed(".dib", stored);
        seed(".png", "OtherApp.png");
        const FileTypeChoices c = fill_file_type_list();
        EXPECT_TRUE(c.images[bmp]);
        EXPECT_FALSE(c.images[png]);
        EXPECT_FALSE(c.other[0]);
    }
}

TEST_F(ModShell, GivingATypeBackLeavesOtherProgramsAlone) {
    // Three starting states: .png belongs to another program though an old class of ours remains,
    // .gif is ours but has another program's key below it, and .jpg is wholly ours. Only .jpg may
    // lose its extension key.
    seed(".png", "OtherApp.png");
    seed(".png\\OpenWithProgids\\OtherApp.png", "");
    seed("Tarvex.png\\shell\\Open\\command", "old");
    seed(".gif", "Tarvex.gif");
    seed(".gif\\OpenWithList\\viewer", "x");
    seed(".jpg", "Tarvex.jpg");
    seed("Tarvex.jpg\\shell\\Open\\command", "old");
    FileTypeChoices none;
    associate_extension(true, none);
    EXPECT_EQ(class_value(".png"), "OtherApp.png");
    EXPECT_TRUE(exists(".png\\OpenWithProgids\\OtherApp.png"));
    EXPECT_FALSE(exists("Tarvex.png"));
    EXPECT_EQ(class_value(".gif"), "") << "our name goes";
    EXPECT_TRUE(exists(".gif\\OpenWithList\\viewer")) << "another program's entry below stays";
    EXPECT_FALSE(exists(".jpg"));
    EXPECT_FALSE(exists("Tarvex.jpg"));
    EXPECT_FALSE(fill_file_type_list().images[gif]);
}

TEST_F(ModShell, VerbChoicesOnALaterSave) {
    FileTypeChoices first = only_image(jpeg, true, true, true);
    associate_extension(true, first);
    // The jpeg row covers .jpg and .jpeg. Unticking the view verb removes its key, whereas turning
    // make_default off keeps the Open command from the first save.
    FileTypeChoices later = only_image(jpeg, false, false, true);
    associate_extension(true, later);
    EXPECT_EQ(class_value("Tarvex.jpg\\shell\\Open\\command"), open_command()) << "make-default off removes nothing";
    EXPECT_FALSE(exists("Tarvex.jpg\\shell\\ZendraOpen"));
    EXPECT_EQ(class_value("Tarvex.jpeg\\shell\\Tarvex\\command"), print_command());
}

TEST_F(ModShell, ThePrintListGetsTheOpenCommandOnly) {
    FileTypeChoices c;
    // All three switches are off, so the Open command checked below depends on the tick in
    // other[0] alone.
    c.view_verb = c.print_verb = c.make_default = false;
    c.other[0] = true;
    register_file_type(c);
    EXPECT_EQ(class_value(".zpl"), "Tarvex.zpl");
    EXPECT_EQ(class_value("Tarvex.zpl\\shell\\Open\\command"), open_command());
    EXPECT_FALSE(exists("Tarvex.zpl\\shell\\ZendraOpen"));
    EXPECT_FALSE(exists("Tarvex.zpl\\shell\\Tarvex"));
    c.other[0] = false;
    register_file_type(c);
    EXPECT_FALSE(exists(".zpl"));
    EXPECT_FALSE(exists("Tarvex.zpl"));
}

TEST_F(ModShell, TheInstallationSetUpAddsThePrintListAndRefreshesOwnedTypes) {
    seed(".jpg", "Tarvex.jpg");
    // An outdated program path under an owned type, which the refresh has to replace with the
    // current open command.
    seed("Tarvex.jpg\\shell\\ZendraOpen\\command", "\"/old/place/tarvex\" \"%1\"");
    seed(".gif", "OtherApp.gif");
    ShellAssociations setup;
    const FileAssociationsScope installed(setup);
    // Filling comes first because it reads from the registry which rows are owned. The later calls
    // write those ticks, and an owned .jpg left unticked would be given back instead of refreshed.
    file_associations().fill_file_type_list();
    file_associations().check_print_list_type();
    file_associations().register_file_type();
    file_associations().associate_extension(true);
    EXPECT_EQ(class_value(".zpl"), "Tarvex.zpl");
    EXPECT_EQ(class_value("Tarvex.jpg\\shell\\ZendraOpen\\command"), open_command());
    EXPECT_EQ(class_value(".jpeg"), "Tarvex.jpeg") << "the row's other extension joins it";
    EXPECT_EQ(class_value(".gif"), "OtherApp.gif");
    EXPECT_FALSE(exists("Tarvex.gif"));
}
