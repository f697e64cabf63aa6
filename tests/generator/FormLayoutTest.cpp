// A loaded screen rearranged from its "Form_Mst" rows, and Enter turned into Tab.

#include "Database.h"
#include "FormLayout.h"
#include "GeneratorFixture.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <memory>

using namespace kovra;
using namespace kovra::generator;

namespace {

// Builds a screen named "FrmLayout" and the "Form_Mst" rows that ApplyFormLayout reads for it. The
// screen's object name must equal the rows' Fm_Name, or no rows apply to the screen.
class FormLayoutTest : public test::GeneratorTest {
protected:
    // Inputs TxtA, TxtB, TxtC with their labels, one under the other.
    std::unique_ptr<QWidget> screen()
    {
        // Places are absolute: labels at x 10, inputs at x 120. Tops start at 10 and grow by 40,
        // giving 10, 50 and 90, which are the designed places the cases below expect.
        auto s = std::make_unique<QWidget>();
        s->setObjectName(QStringLiteral("FrmLayout"));
        s->resize(400, 300);
        int top = 10;
        for (const char* n : {"TxtA", "TxtB", "TxtC"}) {
            auto* label = new QLabel(s.get());
            label->setObjectName(QStringLiteral("Lbl") + QString::fromLatin1(n));
            label->move(10, top);
            auto* edit = new QLineEdit(s.get());
            edit->setObjectName(QString::fromLatin1(n));
            edit->move(120, top);
            top += 40;
        }
        return s;
    }
    // One row for each input. The character of `accept` at the same position becomes
    // Fm_AcceptInput, so `accept` needs at least three characters. Fm_DynamicIndex runs 1, 2, 3 in
    // the screen's top-to-bottom order.
    void rows(const char* accept)
    {
        const char* names[] = {"TxtA", "TxtB", "TxtC"};
        for (int i = 0; i < 3; ++i)
            Cn().exec(QStringLiteral("INSERT INTO Form_Mst (Fm_Name, Fm_CtrlType, Fm_CtrlName, Fm_LblName, Fm_AcceptInput, "
                                     "Fm_DynamicIndex) VALUES (?, ?, ?, ?, ?, ?)"),
                      {QStringLiteral("FrmLayout"), QStringLiteral("TextBox"), QString::fromLatin1(names[i]),
                       QStringLiteral("Lbl") + QString::fromLatin1(names[i]), QString(QLatin1Char(accept[i])), i + 1});
    }
    // Both helpers use the findChild result without a check, so the name must belong to a child of
    // the screen.
    static QPoint at(QWidget* s, const char* name) { return s->findChild<QWidget*>(QString::fromLatin1(name))->pos(); }
    static bool hidden(QWidget* s, const char* name) { return s->findChild<QWidget*>(QString::fromLatin1(name))->isHidden(); }
};

// A hidden input's place goes to the next input that accepts input. For "YNY", TxtB is hidden and
// TxtC moves from 90 up to 50; its label moves with it.
TEST_F(FormLayoutTest, UsedInputsCloseTheGapsOfHiddenOnes)
{
    struct Case {
        const char* accept;
        QList<int> editTops, labelTops;  // TxtA, TxtB, TxtC afterwards
        QList<bool> hidden;
    };
    const Case cases[] = {
        {"YNY", {10, 50, 50}, {10, 50, 50}, {false, true, false}},   // C takes B's place, A stays
        {"YYY", {10, 50, 90}, {10, 50, 90}, {false, false, false}},  // nothing moves
        {"NYY", {10, 10, 50}, {10, 10, 50}, {true, false, false}},   // from the designed places: B to A's, C to B's
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.accept);
        // Clears the previous case's rows; without this, each case would add three more rows for
        // the same screen.
        Cn().exec(QStringLiteral("DELETE FROM Form_Mst"));
        rows(c.accept);
        // A new screen for each case, so every layout starts from the designed places and not from
        // the previous case's moves.
        auto s = screen();
        ApplyFormLayout(s.get());
        const char* edits[] = {"TxtA", "TxtB", "TxtC"};
        const char* labels[] = {"LblTxtA", "LblTxtB", "LblTxtC"};
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(at(s.get(), edits[i]), QPoint(120, c.editTops[i])) << edits[i];
            EXPECT_EQ(at(s.get(), labels[i]), QPoint(10, c.labelTops[i])) << labels[i];
            EXPECT_EQ(hidden(s.get(), edits[i]), c.hidden[i]) << edits[i];
            EXPECT_EQ(hidden(s.get(), labels[i]), c.hidden[i]) << labels[i];
        }
    }
}

TEST_F(FormLayoutTest, AScreenWithoutRowsOrInAGridLayout)
{
    // No rows: unchanged.
    auto plain = screen();
    // The fixture's new company has no "Form_Mst" rows, so TxtC keeps its designed place (120,
    // 90).
    ApplyFormLayout(plain.get());
    EXPECT_EQ(at(plain.get(), "TxtC"), QPoint(120, 90));

    // A screen laid out by a grid: the places are its cells.
    rows("YNY");
    // The same three inputs, placed in grid rows 0 to 2 with labels in column 0 and inputs in
    // column 1. With "YNY", TxtC and its label are expected to move into row 1.
    QWidget s;
    s.setObjectName(QStringLiteral("FrmLayout"));
    auto* grid = new QGridLayout(&s);
    for (int i = 0; i < 3; ++i) {
        const QString n = QStringLiteral("Txt") + QChar(u'A' + i);
        auto* label = new QLabel(&s);
        label->setObjectName(QStringLiteral("Lbl") + n);
        auto* edit = new QLineEdit(&s);
        edit->setObjectName(n);
        grid->addWidget(label, i, 0);
        grid->addWidget(edit, i, 1);
    }
    ApplyFormLayout(&s);
    // Returns the cell as QPoint(column, row), so x is the column and y is the row.
    auto cell = [grid, &s](const char* name) {
        // The spans are required by getItemPosition and are not checked.
        int row, col, rs, cs;
        grid->getItemPosition(grid->indexOf(s.findChild<QWidget*>(QString::fromLatin1(name))), &row, &col, &rs, &cs);
        return QPoint(col, row);
    };
    EXPECT_EQ(cell("TxtC"), QPoint(1, 1));
    EXPECT_EQ(cell("LblTxtC"), QPoint(0, 1));
    EXPECT_EQ(cell("TxtA"), QPoint(1, 0));
    EXPECT_TRUE(s.findChild<QWidget*>(QStringLiteral("TxtB"))->isHidden());
}

// Only the code 13 moves the focus to the next input. Code 38 leaves it on TxtA.
TEST_F(FormLayoutTest, FocusNextMovesOnWithEnterOnly)
{
    auto s = screen();
    // The window must be shown and active before hasFocus can report true, so the test stops at
    // once if activation fails.
    s->show();
    s->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(s.get()));
    auto* a = s->findChild<QLineEdit*>(QStringLiteral("TxtA"));
    a->setFocus();
    ASSERT_TRUE(a->hasFocus());
    FocusNext(s.get(), a, 38);
    EXPECT_TRUE(a->hasFocus());
    FocusNext(s.get(), a, 13);
    EXPECT_TRUE(s->findChild<QLineEdit*>(QStringLiteral("TxtB"))->hasFocus());
}

}  // namespace
