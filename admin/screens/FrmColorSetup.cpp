/*
 * Shows a colour scheme as fourteen read-only swatch boxes, grouped into frames by the kSwatches
 * table, with buttons for the palettes, Apply, and opening or saving a named scheme. Each box
 * holds a colour as a number in text. paintSwatch shows that colour, colors() reads the texts
 * back, and showColors writes a SchemeColors into the boxes, all indexed by SchemeColor. Apply
 * writes to the scheme named Temp, which the constructor also reads when the window opens. The two
 * named-scheme buttons set clrNameMode_ and show the name frame; Enter in its box runs
 * nameEntered, which saves or opens according to that mode.
 */
#include "FrmColorSetup.h"

#include "ClrSetup.h"
#include "Database.h"
#include "FormStyle.h"
#include "LoginState.h"
#include "Seams.h"

#include <QCloseEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kovra {

namespace {

// Box, frame, label and colour, in the order the frames show them.
const struct { const char* name; const char* frame; const char* label; SchemeColor color; } kSwatches[] = {
    {"TxtBgBackColor", "Background Area", "Back Color", SchemeColor::BgBack},
    {"TxtBgBackColorFixed", "Background Area", "Selection Color", SchemeColor::BgSelection},
    {"TxtBgForeColor", "Background Area", "Fore Color", SchemeColor::BgFore},
    {"TxtBgForeColorFixed", "Background Area", "Caption Color", SchemeColor::BgCaption},
    {"TxtRptClr", "", "Report Area", SchemeColor::Report},
    {"TxtSaveClr", "", "Button  Area", SchemeColor::Button},
    {"TxtHlpBackColor", "Help Area", "Back Color", SchemeColor::HlpBack},
    {"TxtHlpBackColorFixed", "Help Area", "Back Color Fixed", SchemeColor::HlpBackFixed},
    {"TxtHlpForeColor", "Help Area", "Fore Color", SchemeColor::HlpFore},
    {"TxtHlpForeColorFixed", "Help Area", "Fore Color Fixed", SchemeColor::HlpForeFixed},
    {"TxtUsrBackColor", "User Area", "Back Color", SchemeColor::UsrBack},
    {"TxtUsrBackColorFixed", "User Area", "Back Color Fixed", SchemeColor::UsrBackFixed},
    {"TxtUsrForeColor", "User Area", "Fore Color", SchemeColor::UsrFore},
    {"TxtUsrForeColorFixed", "User Area", "Fore Color Fixed", SchemeColor::UsrForeFixed},
};

// The swatch's text; its back and fore colours follow when the text is a number.
void paintSwatch(QLineEdit* box, const QString& text)
{
    box->setText(text);
    bool isNumber = false;
    // Only a whole number counts as a colour. Blank or other text is shown as it is, and the box's
    // style stays as it was.
    text.trimmed().toLongLong(&isNumber);
    if (!isNumber)
        return;
    const QString rgb = winColor(text).name();
    // Back and fore colours are the same, so the number is hidden and only the colour shows.
    box->setStyleSheet(QStringLiteral("QLineEdit { background-color: %1; color: %1; }").arg(rgb));
}

QString colorNumber(const QColor& c)
{
    // Red fills the low byte, green the next and blue the third. For example, pure red (255,0,0)
    // gives 255, and pure blue gives 255<<16 = 16711680.
    return QString::number(qint64(c.red()) | (qint64(c.green()) << 8) | (qint64(c.blue()) << 16));
}

void reportFailure(const DbError& e)
{
    seams::prompt().message(QStringLiteral("The colour scheme could not be saved: ") + QString::fromUtf8(e.what()), {},
                            MsgIcon::Critical);
}

}  // namespace

FrmColorSetup::FrmColorSetup(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FrmColorSetup"));
    auto* layout = new QHBoxLayout(this);
    auto* areas = new QVBoxLayout;
    layout->addLayout(areas);

    QGroupBox* frame = nullptr;
    QGridLayout* grid = nullptr;
    QString frameCaption;
    for (const auto& s : kSwatches) {
        const QString caption = QString::fromLatin1(s.frame);
        // A new frame starts whenever the caption differs from the row before, so rows sharing a
        // caption must be adjacent in the table. The two empty-caption rows, Report Area and
        // Button Area, share one untitled frame.
        if (!frame || caption != frameCaption) {
            frame = new QGroupBox(caption, this);
            grid = new QGridLayout(frame);
            areas->addWidget(frame);
            frameCaption = caption;
        }
        auto* box = new QLineEdit(frame);
        box->setObjectName(QString::fromLatin1(s.name));
        box->setReadOnly(true);  // a double click picks the colour; nothing is typed
        box->setMaximumWidth(120);
        box->installEventFilter(this);
        // The label goes in a new row after those in use. The box then goes in rowCount()-1, which
        // after the label's insertion is that same row.
        grid->addWidget(new QLabel(QString::fromLatin1(s.label), frame), grid->rowCount(), 0);
        grid->addWidget(box, grid->rowCount() - 1, 1);
        // Swatches are stored by their SchemeColor value, not by table position, so colors() and
        // showColors line up with SchemeColors.
        swatches_[size_t(s.color)] = box;
    }

    // The name frame lies over the help area's frame while it is shown.
    fraClrName_ = new QFrame(this);
    fraClrName_->setObjectName(QStringLiteral("FraClrName"));
    fraClrName_->setFrameShape(QFrame::Box);
    auto* nameRow = new QHBoxLayout(fraClrName_);
    nameRow->addWidget(new QLabel(QStringLiteral("Name"), fraClrName_));
    txtClrName_ = new QLineEdit(fraClrName_);
    txtClrName_->setObjectName(QStringLiteral("TxtClrName"));
    txtClrName_->setMaxLength(128);
    txtClrName_->installEventFilter(this);
    nameRow->addWidget(txtClrName_);
    areas->addWidget(fraClrName_);
    fraClrName_->hide();

    auto* buttons = new QGridLayout;
    // Palette buttons fill two columns: 1 and 2 in row 0, 3 and 4 in row 1, and so on. Only button
    // 8 is named differently from the others.
    for (int n = 1; n <= PaletteCount; ++n) {
        auto* b = new QPushButton(QStringLiteral("Default %1").arg(n), this);
        b->setObjectName(n == 8 ? QStringLiteral("CmdDeF8") : QStringLiteral("CmdDef%1").arg(n));
        connect(b, &QPushButton::clicked, this, [this, n] { palette(n); });
        buttons->addWidget(b, (n - 1) / 2, (n - 1) % 2);
    }
    const struct { const char* name; const char* caption; } commands[] = {
        {"CmdApply", "&Apply"}, {"Command1", "Open User Color"}, {"CmdNewClr", "Save User Color"}, {"CmdClose", "&Close"},
    };
    // The four commands start on the row after the palette rows and each spans both columns.
    int row = PaletteCount / 2;
    for (const auto& c : commands) {
        auto* b = new QPushButton(QString::fromLatin1(c.caption), this);
        b->setObjectName(QString::fromLatin1(c.name));
        buttons->addWidget(b, row++, 0, 1, 2);
    }
    // The stretch below the last button keeps the buttons packed at the top.
    buttons->setRowStretch(row, 1);
    layout->addLayout(buttons);

    // These lookups go by object name, so they depend on the names given in the commands table
    // above.
    connect(findChild<QPushButton*>(QStringLiteral("CmdApply")), &QPushButton::clicked, this, &FrmColorSetup::apply);
    connect(findChild<QPushButton*>(QStringLiteral("Command1")), &QPushButton::clicked, this, [this] {
        // Open starts from an empty name.
        clrNameMode_ = QStringLiteral("O");
        fraClrName_->show();
        txtClrName_->clear();
        txtClrName_->setFocus();
    });
    connect(findChild<QPushButton*>(QStringLiteral("CmdNewClr")), &QPushButton::clicked, this, [this] {
        // Save suggests the host name as the scheme's name.
        clrNameMode_ = QStringLiteral("S");
        fraClrName_->show();
        txtClrName_->setText(HostName);
        txtClrName_->setFocus();
    });
    connect(findChild<QPushButton*>(QStringLiteral("CmdClose")), &QPushButton::clicked, this, &QWidget::close);

    resize(620, 640);
    ScaleForm(this, FormWidthPct, FormHeightPct);
    SchemeColors shared;
    // When Temp cannot be read, the swatches start empty.
    if (readScheme(QStringLiteral("Temp"), shared))
        showColors(shared);
    // The title reflects SetColorGlobal, the same flag that decides in palette() whether a chosen
    // palette is written at once.
    setWindowTitle(SetColorGlobal == u"Y" ? QStringLiteral("Display and Color Settings Global")
                                         : QStringLiteral("Display and Color Settings Local"));
}

FrmColorSetup::~FrmColorSetup() = default;

void FrmColorSetup::closeEvent(QCloseEvent* event)
{
    // The last focused box of the program gets its entry colour back.
    SetFocusColor(nullptr, this);
    QWidget::closeEvent(event);
}

void FrmColorSetup::showColors(const SchemeColors& c)
{
    for (int i = 0; i < SchemeColorCount; ++i)
        paintSwatch(swatches_[size_t(i)], c.text[size_t(i)]);
}

SchemeColors FrmColorSetup::colors() const
{
    SchemeColors c;
    for (int i = 0; i < SchemeColorCount; ++i)
        c.text[size_t(i)] = swatches_[size_t(i)]->text();
    return c;
}

bool FrmColorSetup::apply()
{
    try {
        // On failure the error is reported and false is returned; the swatches keep their colours
        // either way.
        writeScheme(QStringLiteral("Temp"), colors());
        return true;
    } catch (const DbError& e) {
        reportFailure(e);
        return false;
    }
}

void FrmColorSetup::palette(int n)
{
    showColors(paletteColors(n));
    // With global colours a palette goes to Temp at once. Otherwise it is only shown until Apply
    // is pressed.
    if (SetColorGlobal == u"Y")
        apply();
}

void FrmColorSetup::GetColor(QLineEdit* box)
{
    // The chooser opens on the box's current colour. A cancel, or an invalid colour, leaves the
    // box unchanged.
    const std::optional<QColor> picked = seams::prompt().chooseColor(winColor(box->text()));
    if (picked && picked->isValid())
        paintSwatch(box, colorNumber(*picked));
}

void FrmColorSetup::nameEntered()
{
    const QString name = txtClrName_->text().trimmed();
    // An empty name, or no mode chosen, does nothing, and the name frame stays open.
    if (name.isEmpty() || clrNameMode_.isEmpty())
        return;
    if (clrNameMode_ == u"S") {
        try {
            // On a failed write the error is shown and the frame stays open, so the name can be
            // retried.
            writeScheme(name, colors());
        } catch (const DbError& e) {
            reportFailure(e);
            return;
        }
        seams::prompt().message(QStringLiteral("Success"));
    } else {
        SchemeColors c = colors();
        // readScheme fills c, and showColors runs only when it succeeds, so an unknown name leaves
        // the swatches as they were.
        if (readScheme(name, c))
            showColors(c);
        txtClrName_->clear();
    }
    // The frame closes after a successful save or after any open, found or not.
    fraClrName_->hide();
}

bool FrmColorSetup::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txtClrName_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            nameEntered();
            // Enter is consumed here, so it acts only as the name's confirmation.
            return true;
        }
    } else if (event->type() == QEvent::MouseButtonDblClick) {
        // A double click on any swatch opens the colour chooser for that swatch.
        for (QLineEdit* box : swatches_)
            if (watched == box)
                GetColor(box);
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace kovra
