#pragma once
#include "editor_fixture.h"

#include "foundation/mod_languages.h"
#include "support/print_world.h"
#include "support/screenshot.h"
#include "support/test_env.h"
#include "template_editor/frm_manage.h"
#include "template_editor/frm_templates.h"
#include "template_editor/frm_tmpname.h"
#include "template_editor/paper_preview.h"
#include "template_editor/template_commands.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGuiApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>

// The editor window on a small Templates.dat in the shared folder, the shipped
// interface texts, and a main window that counts the skins it applies.
namespace editor_testing {

using print_testing::let_unloaded_windows_go;
using print_testing::MemoryPrintHost;

// One template of the DVD, disc, jewel families and two of VHS, on letter paper.
inline const QByteArray small_templates_dat =
    "[TEMPLATE_COUNT]\r\nCount=5\r\n\r\n"
    "[1]\r\nType=DVD_Template\r\nTemplate_Name=Shop DVD\r\nTopX1=5\r\nTopY1=4\r\nHeight1=7.2\r\nwidth1=10\r\n"
    "Paper_Size=8 1/2 x 11\r\nCertified=True\r\n\r\n"
    "[2]\r\nType=Disc_Template\r\nTemplate_Name=Two Discs\r\nTopX1=2.31\r\nTopY1=4.81\r\nTopX2=2.31\r\n"
    "TopY2=0.19\r\nCircle1=4.63\r\nCircle2=1.63\r\nPaper_Size=8 1/2 x 11\r\nCertified=True\r\n\r\n"
    "[3]\r\nType=Jewel_Template\r\nTemplate_Name=Jewel Pair\r\nTopX1=1\r\nTopY1=5\r\nHeight1=5.9\r\nwidth1=4.65\r\n"
    "TopX2=1\r\nTopY2=0.5\r\nHeight2=4.72\r\nwidth2=4.72\r\nPaper_Size=8 1/2 x 11\r\nCertified=True\r\n\r\n"
    "[4]\r\nType=VHS_Template\r\nTemplate_Name=Tape\r\nTopX1=4\r\nTopY1=3.6\r\nHeight1=7.2\r\nwidth1=8\r\n"
    "Paper_Size=8 1/2 x 11\r\nCertified=True\r\n\r\n"
    "[5]\r\nType=VHS_Template\r\nTemplate_Name=Tape\r\nTopX1=4\r\nTopY1=3.6\r\nHeight1=7\r\nwidth1=8\r\n"
    "Paper_Size=8 1/2 x 11\r\nCertified=False\r\n\r\n";

class ManageTest : public EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        ASSERT_TRUE(QFile::copy(testing_support::source_dir() + "/data/language.dat",
                                places.program_dir() + "/language.dat"));
        tarvex::language_state().current_language = QStringLiteral("English");
        places.write(QStringLiteral("common/Orlenda Shared/Templates.dat"), small_templates_dat);
        ASSERT_EQ(tarvex::templates_dat_path(), places.shared_dir() + "/Templates.dat");
    }
    void TearDown() override {
        tarvex::discard_template_editor();
        let_unloaded_windows_go();
    }

    // Opens the editor as the main window's menu does.
    tarvex::frm_manage& open() {
        tarvex::frm_manage& w = tarvex::show_template_editor([this] { ++unloads; });
        return w;
    }

    // The editor with the template `name` of `type` loaded from the list.
    tarvex::frm_manage& open_with(const QString& type, const QString& name) {
        tarvex::load_templates_dat();
        tarvex::frm_manage& w = open();
        tarvex::show_template_list(w);
        tarvex::frm_templates* list = tarvex::template_list_window();
        choose(list->cmb_type, type);
        list->lst_templates->setCurrentItem(list->lst_templates->findItems(name, Qt::MatchExactly).value(0));
        list->cmd_task_Click(1);
        return w;
    }

    // The user types into a box (the whole text at once).
    static void type_into(QLineEdit* box, const QString& text) {
        box->setText(text);
        emit box->textEdited(text);
    }
    static void choose(QComboBox* combo, const QString& text) {
        ASSERT_GE(combo->findText(text), 0) << text.toStdString();
        combo->setCurrentText(text);
    }
    QString dat_file() const { return places.shared_dir() + "/Templates.dat"; }
    static tarvex::template_record row(tarvex::template_type family, int r) {
        return tarvex::template_row_record(family, r);
    }

    testing_support::TestPlaces places;
    MemoryPrintHost host;
    tarvex::MainWindowScope main_installed{host};
    int unloads = 0;
};

}  // namespace editor_testing
