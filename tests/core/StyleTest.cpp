/*
 * Checks how stored colour schemes are chosen and applied to screens. A database-backed fixture
 * resets the shared colour, scheme and font globals, and addScheme writes a three-area scheme
 * whose columns each hold a distinct number. LoadColorScheme then fills the area globals, and
 * ApplyFormStyle styles a Screen built like an entry form. Each test compares palettes, fonts and
 * sizes with the scheme's numbers run through winColor. ScaleForm is tested on its own widget,
 * without a database.
 */
#include "ClrSetup.h"
#include "DataAccess.h"
#include "FormStyle.h"
#include "LoginState.h"
#include "PickList.h"
#include "TestSupport.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTextEdit>
#include <QVBoxLayout>

using namespace kovra;

namespace {

class ColourScheme : public test::CompanyDbTest {
protected:
    // The colour, scheme and size globals outlive a test, so each test starts from ClrSetup
    // defaults, the "M" font class and no scaling.
    void SetUp() override
    {
        CompanyDbTest::SetUp();
        // When the base fixture has skipped the test there is no database to seed, so nothing else
        // is reset.
        if (IsSkipped())
            return;
        ClrBackGround = ClrHelp = ClrUser = ClrSetup();
        ColorScheme.clear();
        FontSizeClass = QStringLiteral("M");
        FormWidthPct = FormHeightPct = 0;
    }

    // A scheme's three rows, each colour its own so a mix-up shows.
    void addScheme(const QString& name, int first)
    {
        // Row a uses base first + a*10 and columns base+1 to base+6. With first 100 the background
        // row holds Fc 101, Fcf 102, Bc 103, Bcf 104, Rpt 105 and SaveClr 106, help starts at 111
        // and user at 121, which the scheme test reads back.
        const char* areas[] = {"BackGround", "Help", "User"};
        for (int a = 0; a < 3; ++a) {
            const int base = first + a * 10;
            Cn().exec(QStringLiteral("INSERT INTO Color_Mst (Cm_Area, Cm_Fc, Cm_Fcf, Cm_Bc, Cm_Bcf, Cm_Rpt, Cm_SaveClr, "
                                     "Cm_Scheme) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                      {QString::fromLatin1(areas[a]), QString::number(base + 1), QString::number(base + 2),
                       QString::number(base + 3), QString::number(base + 4), QString::number(base + 5),
                       QString::number(base + 6), name});
        }
    }
};

// Sends the number through winColor's text path, the form in which addScheme stores colours, so
// expected and styled colours are converted alike.
QColor rgb(int windowsColour) { return winColor(QString::number(windowsColour)); }

// A screen as the entry screens are built.
struct Screen {
    // Every widget below is parented to form, whose destructor deletes them; the pointers do not
    // own.
    QWidget form;
    QLabel* head;
    QLineEdit* name;
    QLineEdit* nar1;
    QLineEdit* code;
    QComboBox* group;
    QLabel* label;
    QTableWidget* grid;
    QPushButton* save;
    QTextEdit* report;
    PickList* list;

    // An empty query lets a PickList be built without a data source.
    struct NoList : PickListHost {
        ListQuery GetQuery() override { return {}; }
    } host;

    Screen()
    {
        form.setObjectName(QStringLiteral("FrmTest"));
        form.setWindowTitle(QStringLiteral("design caption"));
        auto* layout = new QVBoxLayout(&form);
        head = new QLabel(QStringLiteral("Ledger Head"), &form);
        head->setObjectName(QStringLiteral("LblHead"));
        layout->addWidget(head);
        auto* main = new QGroupBox(&form);
        main->setObjectName(QStringLiteral("FraMain"));
        layout->addWidget(main);
        auto* inner = new QVBoxLayout(main);
        auto add = [&](auto* w, const char* objectName) {
            w->setObjectName(QLatin1String(objectName));
            inner->addWidget(w);
            return w;
        };
        label = add(new QLabel(QStringLiteral("Name"), main), "Label1");
        name = add(new QLineEdit(main), "TxtName");
        code = add(new QLineEdit(main), "TxtCode");
        nar1 = add(new QLineEdit(main), "txtNAR1");
        // A fixed 60-pixel height that the style test expects to survive styling.
        nar1->setFixedHeight(60);
        group = add(new QComboBox(main), "CmbGroup");
        grid = add(new QTableWidget(3, 2, main), "MsfGrid");
        grid->setHorizontalHeaderLabels({QStringLiteral("A"), QStringLiteral("B")});
        save = add(new QPushButton(QStringLiteral("&Save"), main), "CmdSave");
        report = add(new QTextEdit(main), "RtfView");
        list = new PickList(QStringLiteral("Select"), host, &form);
        // The 9-point design size lets the unknown-font-class test see sizes left alone; the
        // heading, button and report view keep the default font.
        for (QWidget* w : std::initializer_list<QWidget*>{label, name, code, nar1, group, grid}) {
            QFont f = w->font();
            f.setPointSize(9);
            w->setFont(f);
        }
    }
};

int pointSize(const QWidget* w) { return w->font().pointSize(); }
QColor colour(const QWidget* w, QPalette::ColorRole role) { return w->palette().color(role); }

}  // namespace

TEST(WindowsColour, NumbersAndSystemColours)
{
    // System colours are expected to follow the application palette, so those cases read it rather
    // than fixed values.
    const QPalette p = QGuiApplication::palette();
    // 8438015 is 0x80C0FF: with red in the low byte that gives red FF, green C0, blue 80. 4194304,
    // passed as an int, is 0x400000, only blue 40. Surrounding blanks are ignored, and text that
    // is no number falls back to black.
    struct Case { QVariant value; QColor expected; } cases[] = {
        {QStringLiteral("65535"), QColor(255, 255, 0)},           // yellow: red in the low byte
        {QStringLiteral("8438015"), QColor(0xFF, 0xC0, 0x80)},
        {4194304, QColor(0x00, 0x00, 0x40)},
        {QStringLiteral(" 255 "), QColor(255, 0, 0)},
        {QStringLiteral("-2147483630"), p.color(QPalette::ButtonText)},
        {QStringLiteral("-2147483633"), p.color(QPalette::Button)},
        {QStringLiteral("-2147483640"), p.color(QPalette::Text)},
        {QVariant(), QColor(0, 0, 0)},                            // never loaded: black
        {QStringLiteral("blue"), QColor(0, 0, 0)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(winColor(c.value), c.expected) << c.value.toString().toStdString();
}

TEST_F(ColourScheme, WorkstationSchemeOnlyWhenColoursAreNotGlobal)
{
    addScheme(QStringLiteral("WS1"), 100);
    // Only an exact upper-case "N" with a host that owns rows picks the host's scheme; lower case,
    // empty, "Y" or a host without rows all end on "Temp".
    struct Case { const char* global; const char* host; const char* scheme; } cases[] = {
        {"N", "WS1", "WS1"},
        {"N", "WS2", "Temp"},  // no rows of its own
        {"n", "WS1", "Temp"},
        {"", "WS1", "Temp"},
        {"Y", "WS1", "Temp"},
    };
    for (const auto& c : cases) {
        SetColorGlobal = QString::fromLatin1(c.global);
        HostName = QString::fromLatin1(c.host);
        LoadColorScheme();
        EXPECT_EQ(ColorScheme, QString::fromLatin1(c.scheme)) << c.global << "/" << c.host;
        // Own values come from addScheme(…, 100): background Bc 103 and SaveClr 106, help Fc 111,
        // user Bcf 124. The other figures are what "Temp" gives here.
        const bool own = ColorScheme == u"WS1";
        EXPECT_EQ(ClrBackGround.Cm_Bc.toString(), own ? QStringLiteral("103") : QStringLiteral("16777215"));
        EXPECT_EQ(ClrHelp.Cm_Fc.toString(), own ? QStringLiteral("111") : QStringLiteral("-2147483630"));
        EXPECT_EQ(ClrUser.Cm_Bcf.toString(), own ? QStringLiteral("124") : QStringLiteral("16777215"));
        EXPECT_EQ(ClrBackGround.Cm_SaveClr.toString(), own ? QStringLiteral("106") : QStringLiteral("-2147483633"));
        EXPECT_EQ(ClrBackGround.Cm_Area.toString(), QStringLiteral("BackGround"));
    }
    // The report and button colours belong to the background area alone.
    EXPECT_FALSE(ClrHelp.Cm_SaveClr.isValid());

    // A scheme without rows leaves the areas as they were.
    Cn().exec(QStringLiteral("DELETE FROM Color_Mst"));
    // After every row is deleted the load finds nothing, so Bc still holds the value left by the
    // last load in the loop.
    SetColorGlobal = QStringLiteral("Y");
    LoadColorScheme();
    EXPECT_EQ(ClrBackGround.Cm_Bc.toString(), QStringLiteral("16777215"));
}

TEST_F(ColourScheme, StylesAScreenFromTheScheme)
{
    // Base 1000 maps background to 1001–1006, help to 1011–1016 and user to 1021–1026, so each
    // expected rgb names its area and column.
    addScheme(QStringLiteral("Temp2"), 1000);
    SetColorGlobal = QStringLiteral("N");
    HostName = QStringLiteral("Temp2");
    LoadColorScheme();
    ASSERT_EQ(ColorScheme, QStringLiteral("Temp2"));

    Screen s;
    ApplyFormStyle(&s.form);
    // The window title is expected to come from the heading label, replacing the design caption.
    EXPECT_EQ(s.form.windowTitle(), QStringLiteral("Ledger Head"));
    EXPECT_EQ(colour(&s.form, QPalette::Window), rgb(1003));

    // Entry fields: the user area's back colour, the base size, no border, 400 twips high.
    EXPECT_EQ(colour(s.name, QPalette::Base), rgb(1023));
    // Font class "M" gives 12 points for entry fields, grids and headings, and 11 for labels and
    // the pick list.
    EXPECT_EQ(pointSize(s.name), 12);
    EXPECT_FALSE(s.name->hasFrame());
    EXPECT_EQ(s.name->height(), twipsToPixels(400));
    EXPECT_EQ(pointSize(s.group), 12);
    EXPECT_EQ(s.group->height(), twipsToPixels(400));
    EXPECT_EQ(s.nar1->height(), 60) << "narration boxes keep their height";

    EXPECT_EQ(pointSize(s.label), 11);
    EXPECT_EQ(s.label->height(), twipsToPixels(300));
    EXPECT_EQ(colour(s.label, QPalette::WindowText), rgb(1001));
    EXPECT_EQ(colour(s.label, QPalette::Window), rgb(1003));
    EXPECT_EQ(pointSize(s.head), 12);
    EXPECT_TRUE(s.head->font().underline());
    EXPECT_EQ(colour(s.head, QPalette::WindowText), rgb(1002));

    // Grids: cells in the base size, heading cells bold; the pick list a size smaller, bold, in the help area.
    EXPECT_EQ(pointSize(s.grid), 12);
    EXPECT_FALSE(s.grid->font().bold());
    EXPECT_TRUE(s.grid->horizontalHeader()->font().bold());
    EXPECT_EQ(s.grid->horizontalHeader()->font().pointSize(), 12);
    EXPECT_EQ(colour(s.grid, QPalette::Base), rgb(1023));
    EXPECT_EQ(colour(s.grid, QPalette::Text), rgb(1021));
    // Resized and shown so the header has a laid-out size before it is grabbed.
    s.form.resize(500, 700);
    s.form.show();
    const QImage heading = s.grid->horizontalHeader()->grab().toImage();
    const QColor painted(heading.pixel(10, heading.height() / 2));
    const QColor fixedBack = rgb(1024);
    // The pixel at x 10, half way down, may differ by at most 6 in summed channels, leaving room
    // for the style's shading of the header.
    EXPECT_LE(std::abs(painted.green() - fixedBack.green()) + std::abs(painted.red() - fixedBack.red())
                  + std::abs(painted.blue() - fixedBack.blue()), 6)
        << "heading cells in the fixed back colour, not " << painted.name().toStdString();
    s.form.hide();
    // The pick list uses the help area, Bc 1013 as base and Fc 1011 as text, while its window
    // takes the background's 1003.
    QTableWidget* msfList = s.list->grid();
    EXPECT_EQ(pointSize(msfList), 11);
    EXPECT_TRUE(msfList->font().bold());
    EXPECT_EQ(colour(msfList, QPalette::Base), rgb(1013));
    EXPECT_EQ(colour(msfList, QPalette::Text), rgb(1011));
    EXPECT_EQ(colour(s.list, QPalette::Window), rgb(1003));

    // The button takes background SaveClr 1006 and the report view background Rpt 1005.
    EXPECT_EQ(colour(s.save, QPalette::Button), rgb(1006));
    EXPECT_EQ(colour(s.report, QPalette::Base), rgb(1005));
}

TEST_F(ColourScheme, UnknownFontClassKeepsDesignSizes)
{
    // With an unknown class no size is set, so widgets keep their 9-point design size while the
    // heading still becomes 12.
    FontSizeClass = QStringLiteral("X");
    Screen s;
    ApplyFormStyle(&s.form);
    EXPECT_EQ(pointSize(s.name), 9);
    EXPECT_EQ(pointSize(s.label), 9);
    EXPECT_EQ(pointSize(s.grid), 9);
    EXPECT_EQ(pointSize(s.head), 12) << "the heading is always 12 points";
}

TEST_F(ColourScheme, FocusedFieldTakesTheFocusColour)
{
    // The shared scheme a new company starts with: focus #FFC080, entry fields white.
    SetColorGlobal = QStringLiteral("Y");
    // The shared scheme's focus colour is the #FFC080 that 8438015 gives in the first test.
    LoadColorScheme();
    const QColor focus(0xFF, 0xC0, 0x80), entry(255, 255, 255);

    Screen s;
    ApplyFormStyle(&s.form);
    s.form.show();
    s.form.activateWindow();
    // Focus changes only reach the widgets once the window is active, so the test waits for that
    // before moving focus.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&s.form));

    s.name->setFocus();
    EXPECT_EQ(colour(s.name, QPalette::Base), focus);
    s.code->setFocus();
    EXPECT_EQ(colour(s.name, QPalette::Base), entry);
    EXPECT_EQ(colour(s.code, QPalette::Base), focus);
    // Through a grid and back: the box shows the focus colour again.
    s.grid->setFocus();
    s.code->setFocus();
    EXPECT_EQ(colour(s.code, QPalette::Base), focus);
    // The combo box is never painted, but the last box is painted back.
    s.group->setFocus();
    EXPECT_EQ(colour(s.code, QPalette::Base), entry);
    EXPECT_EQ(colour(s.group, QPalette::Base), entry);
    s.form.hide();
}

TEST(ScaleForm, ShrinksByThePercentages)
{
    QWidget form;
    form.resize(600, 400);
    auto* box = new QLineEdit(&form);
    box->setObjectName(QStringLiteral("TxtName"));
    box->setGeometry(100, 50, 200, 30);
    QFont f = box->font();
    f.setPointSize(10);
    box->setFont(f);

    // Zero percentages must leave form, geometry and font unchanged.
    qint64 none = 0;
    ScaleForm(&form, none, none);
    EXPECT_EQ(form.size(), QSize(600, 400));
    EXPECT_EQ(box->geometry(), QRect(100, 50, 200, 30));

    qint64 width = 10, height = 20;
    ScaleForm(&form, width, height);
    // 10 percent off the width and 20 off the height: 600 to 540, 400 to 320, x 100 to 90, y 50 to
    // 40, width 200 to 180, height 30 to 24, and the 10-point font to 8.
    EXPECT_EQ(form.size(), QSize(540, 320));
    EXPECT_EQ(box->geometry(), QRect(90, 40, 180, 24));
    EXPECT_EQ(box->font().pointSize(), 8);
}
