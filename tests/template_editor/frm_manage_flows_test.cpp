/*
 * Runs the same round trip through the template editor for seven kinds of template. Each case
 * gives the type to choose, the numbers to type and the text expected after loading. The test
 * saves under a new name, updates, commits and exits, then opens the editor again and loads the
 * template from the list. The second half depends on the first, since it looks for the name that
 * was committed there.
 */
#include "manage_fixture.h"

#include <QRegularExpression>

using namespace tarvex;
using namespace editor_testing;
using platform::Answer;

namespace {

struct FamilyCase {
    const char* keyword;
    template_type family;
    // What the user types, and what the box shows when the template is loaded again.
    std::vector<std::tuple<editor_box, const char*, const char*>> boxes;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as
// FamilyCase; failures then show the keyword instead of raw bytes.
void PrintTo(const FamilyCase& c, std::ostream* os) { *os << c.keyword; }

using B = editor_box;
// Shared by the five families that have a single cover. It must stay above family_cases, which
// copies it during start-up: initialisation runs in order of definition, and a later definition
// would be copied while still empty.
const std::vector<std::tuple<editor_box, const char*, const char*>> box_cover = {
    {B::txt_dleft, "0.5", "0.50"}, {B::txt_dtop, "0.25", "0.25"}, {B::txt_dheight, "7.2", "7.20"},
    {B::txt_dwidth, "10", "10.00"}};

const FamilyCase family_cases[] = {
    {"DVD", template_type::DVD, box_cover},
    {"IN-Lay", template_type::Inlay, box_cover},
    {"MiniDisc", template_type::MiniDisc_Jewel, box_cover},
    {"VHS", template_type::VHS, box_cover},
    {"ZipDisc", template_type::ZipDisc, box_cover},
    {"DISC", template_type::Disc,
     {{B::txt_cddiameter, "4.6", "4.60"}, {B::txt_innerdiameter, "1.5", "1.50"}, {B::txt_cd1x, "0.5", "0.50"},
      {B::txt_cd1y, "1.2", "1.20"}, {B::txt_cd2x, "6", "6.00"}, {B::txt_cd2y, "1.95", "1.95"}}},
    {"VCD CD JEWEL", template_type::Jewel,
     {{B::txt_vcd1x, "0.3", "0.30"}, {B::txt_vcd1y, "1.5", "1.50"}, {B::txt_vcd1h, "4.65", "4.65"},
      {B::txt_vcd1w, "5.9", "5.90"}, {B::txt_vcd2x, "6.2", "6.20"}, {B::txt_vcd2y, "1.9", "1.90"},
      {B::txt_vcd2h, "4.72", "4.72"}, {B::txt_vcd2w, "4.72", "4.72"}}},
};

class EditorFlow : public ManageTest, public ::testing::WithParamInterface<FamilyCase> {};

// Made, named, updated and committed in one opening; listed and loaded in the next.
TEST_P(EditorFlow, CreateNameUpdateCommitThenLoadAgain) {
    const FamilyCase& c = GetParam();
    const QString name = QStringLiteral("Made for ") + c.keyword;
    frm_manage& w = open();
    // Rows count from 1, so the new template is expected at count_before + 1. VHS, for example,
    // starts with two and gains row 3.
    const int count_before = template_count(c.family);
    choose(w.cmb_type, c.keyword);
    choose(w.cmb_papersize, "8 1/2 x 11");
    for (const auto& [box, typed, shown] : c.boxes) type_into(w.box(box), typed);

    w.mnu_save->trigger();  // no title yet: the name prompt opens instead
    frm_tmpname* prompt = name_prompt_window();
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(prompt->txt_name->text(), "");
    EXPECT_EQ(host.skinned, 1);
    prompt->txt_name->setText(name);
    prompt->cmd_save->click();
    EXPECT_EQ(name_prompt_window(), nullptr);
    EXPECT_EQ(w.txt_title->text(), name);
    EXPECT_EQ(template_count(c.family), count_before + 1);
    EXPECT_EQ(row(c.family, count_before + 1).Certified, "True");
    EXPECT_TRUE(templates_changed());
    EXPECT_FALSE(w.cmd_update->isEnabled());

    // Saving left Update disabled, so it is enabled by hand; click() does nothing on a disabled
    // button.
    w.enable_template_commands(true);
    // Each answer is queued before the action that raises its message, since the message is
    // answered while that action runs.
    dialogs.script.answer_message(Answer::ok);
    w.cmd_update->click();
    EXPECT_EQ(template_count(c.family), count_before + 1);  // stored again in its own row
    dialogs.script.answer_message(Answer::ok);
    w.mnu_savedisc->trigger();
    EXPECT_FALSE(templates_changed());
    EXPECT_TRUE(testing_support::read_all(dat_file()).contains(("Template_Name=" + name).toUtf8()));
    w.mnu_exit->trigger();  // committed: no question
    let_unloaded_windows_go();
    EXPECT_EQ(template_editor_window(), nullptr);
    EXPECT_EQ(unloads, 1);
    // The exact list also proves that Exit asked nothing: a commit question would be a third
    // entry.
    ASSERT_EQ(messages(), QStringList({"Updated, Must Commit Changes on Template Builder exit",
                                       QGuiApplication::applicationDisplayName() + " Templates are being reloaded"}));

    // The next opening starts blank: neither the name nor the values come back.
    frm_manage& again = open();
    EXPECT_EQ(again.cmb_type->currentText(), "SELECT TEMPLATE TYPE");
    EXPECT_EQ(again.txt_title->text(), "");
    // Choosing the type before checking the boxes shows that this choice does not bring back the
    // earlier numbers either.
    choose(again.cmb_type, c.keyword);
    for (const auto& [box, typed, shown] : c.boxes) EXPECT_EQ(again.box(box)->text(), "") << c.keyword;
    again.mnu_edit->trigger();
    frm_templates* list = template_list_window();
    ASSERT_NE(list, nullptr);
    // The list has its own type box, set here before the name is looked up. Exactly one match
    // means that Update and the commit left no second copy.
    choose(list->cmb_type, c.keyword);
    const auto found = list->lst_templates->findItems(name, Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1);
    list->lst_templates->setCurrentItem(found[0]);
    // Button 1 loads the selected row into the editor and closes the list, so the list pointer
    // must not be used after this click.
    list->cmd_task[1]->click();
    EXPECT_EQ(template_list_window(), nullptr);
    EXPECT_EQ(again.txt_title->text(), name);
    EXPECT_EQ(again.cmb_type->currentText(), c.keyword);
    EXPECT_EQ(again.cmb_papersize->currentText(), "8 1/2 x 11");
    // The commit wrote every number with two decimals, the diameters too.
    for (const auto& [box, typed, shown] : c.boxes)
        EXPECT_EQ(again.box(box)->text(), shown) << c.keyword << ", typed " << typed;
    EXPECT_TRUE(again.cmd_update->isEnabled());
    EXPECT_TRUE(again.cmd_delete->isEnabled());
}

// GoogleTest allows only letters, digits and underscores in these names, and they must be unique.
// Stripping the rest turns "IN-Lay" into "INLay" and "VCD CD JEWEL" into "VCDCDJEWEL"; a new
// keyword must still differ from the others once stripped.
INSTANTIATE_TEST_SUITE_P(Families, EditorFlow, ::testing::ValuesIn(family_cases), [](const auto& info) {
    QString name = info.param.keyword;
    return name.remove(QRegularExpression("[^A-Za-z]")).toStdString();
});

}  // namespace
