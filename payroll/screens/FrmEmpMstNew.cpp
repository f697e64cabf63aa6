#include "FrmEmpMstNew.h"
#include "FigureCap.h"
#include "NumberEntry.h"

#include "Acc.h"
#include "DataAccess.h"
#include "Employee.h"
#include "EmployeeList.h"
#include "FormStyle.h"
#include "FrmViewReport.h"
#include "OpenedDocument.h"
#include "OpeningSide.h"
#include "KeyHandling.h"
#include "Seams.h"
#include "User.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTableWidget>
#include <tuple>

namespace kovra {

namespace {

// The keys that set a one-letter box: a letter's key or another key code.
struct LetterKey {
    int code;
    const char* letter;
};
const QHash<QString, std::vector<LetterKey>> kLetterKeys{
    {QStringLiteral("TxtSalType"), {{68, "D"}, {36, "D"}, {87, "W"}, {55, "W"}, {77, "M"}, {45, "M"}}},
    {QStringLiteral("TxtCrDr"), {{68, "D"}, {36, "D"}, {67, "C"}, {35, "C"}}},
    {QStringLiteral("TxtActive"), {{65, "A"}, {33, "A"}, {78, "N"}, {46, "N"}}},
};

QString amountText(Decimal d) { return d.toString(); }

// What the window shows of an employee, as a change on another workstation
// is told by: the master's own columns and the ledger's opening. The
// master's balance columns are left out, as every salary payment moves them.
DocumentKind employeeShown()
{
    return {QStringLiteral("Employee"),
            {{QStringLiteral("SELECT Emp_Active, Emp_AccCode, Emp_Basic, Emp_Wph, Emp_DsgCode, Emp_SecCode, Emp_Name, "
                             "Emp_SalType FROM Emp_Mst WHERE Emp_Refno = ?"),
              {}},
             {QStringLiteral("SELECT a.Ac_Name, s.As_Branch, s.As_OpBalDr, s.As_OpBalCr, s.AS_CrDr FROM Emp_Mst e "
                             "JOIN Ac_Mst a ON a.Ac_Code = e.Emp_AccCode LEFT JOIN Ac_Sub s ON s.As_Code = a.Ac_Code "
                             "WHERE e.Emp_Refno = ?"),
              {}}}};
}

}  // namespace

FrmEmpMstNew::FrmEmpMstNew(QWidget* parent)
    : MasterScreen(QStringLiteral("FrmEmpMstNew"), QStringLiteral("Employee Master"), parent)
{
    txtName_ = form_.addBox("TxtName", QStringLiteral("Name"), 50);
    txtBasic_ = form_.addBox("TxtBasic", QStringLiteral("Basic Pay/Wages"), 8);
    txtWph_ = form_.addBox("TxtWph", QStringLiteral("Wages / Hour"), 8);
    txtSalType_ = form_.addBox("TxtSalType", QStringLiteral("Sal.Type(D/W/M)"), 1);
    txtOpSal_ = form_.addBox("TxtOpSal", QStringLiteral("Opening Balance"), 8);
    for (QLineEdit* figure : {txtBasic_, txtWph_, txtOpSal_})
        SetNumberBox(figure);
    SetFigurePlaces(txtWph_, RatePlaces);  // the rate of an hour's wages
    txtCrDr_ = form_.addBox("TxtCrDr", QStringLiteral("C/D"), 1);
    txtCrDr_->setAlignment(Qt::AlignRight);
    txtCrDr_->setText(QStringLiteral("C"));
    // The opening's side is C or D (its letter keys set them): a side of any
    // other character would save the ledger without its opening balance
    // and load back as no side at all.
    txtCrDr_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[CDcd]?")), txtCrDr_));
    txtDsgCode_ = form_.addBox("TxtDsgCode", QStringLiteral("Designation"), 30);
    txtSecCode_ = form_.addBox("TxtSecCode", QStringLiteral("Section"), 30);
    txtActive_ = form_.addBox("TxtActive", QStringLiteral("Active (A / N)"), 1);
    // Short boxes for short values, so the side letter sits by its label.
    for (QLineEdit* box : {txtSalType_, txtCrDr_, txtActive_})
        box->setMaximumWidth(twipsToPixels(400));
    for (QLineEdit* box : {txtBasic_, txtWph_, txtOpSal_})
        box->setMaximumWidth(twipsToPixels(1500));
    // Filled only from their pick lists.
    txtDsgCode_->setReadOnly(true);
    txtSecCode_->setReadOnly(true);

    finish(620, 420);

    auto* keys = new KeyNavigator(this);
    keys->chain({txtName_, txtBasic_, txtWph_, txtSalType_, txtOpSal_, txtCrDr_, txtDsgCode_, txtSecCode_, txtActive_});
    keys->setLinks(txtActive_, cmdSave_, txtSecCode_);
    // Ahead of the navigator: the letter keys and the list boxes' own Enter.
    for (QLineEdit* box : {txtSalType_, txtCrDr_, txtActive_, txtDsgCode_, txtSecCode_})
        box->installEventFilter(this);

    txtActive_->setText(QStringLiteral("A"));
    txtSalType_->setText(QStringLiteral("M"));
}

ListQuery FrmEmpMstNew::GetQuery()
{
    struct Kind {
        const char* select;
        const char* nameColumn;
        const char* idColumn;  // orders rows of one name alike on every back end
    };
    static const Kind kinds[] = {
        {"SELECT Emp_Name AS \"Name of the Employee\", Emp_Refno AS \"Emp_RefNo\" FROM Emp_Mst WHERE ", "Emp_Name", "Emp_Refno"},
        {"SELECT Ed_Name AS \"Designation\", Ed_Code AS \"Ed_Code\" FROM Emp_Dsg WHERE ", "Ed_Name", "Ed_Code"},
        {"SELECT Es_Name AS \"Section\", Es_Code AS \"Es_Code\" FROM Emp_Sec WHERE ", "Es_Name", "Es_Code"},
    };
    if (listKind_ < 1 || listKind_ > 3)
        return {};
    const Kind& k = kinds[listKind_ - 1];
    SetListWidths(fraList_->grid(), {4000, 0});
    const QString name = QString::fromLatin1(k.nameColumn);
    return {QString::fromLatin1(k.select) + Cn().dialect().likeNoCase(name) + QStringLiteral(" ORDER BY ") + name +
                QStringLiteral(", ") + QString::fromLatin1(k.idColumn),
            {LikePrefix(fraList_->searchText.trimmed())}};
}

void FrmEmpMstNew::defaults()
{
    txtActive_->setText(QStringLiteral("A"));
    txtSalType_->setText(QStringLiteral("W"));
    txtCrDr_->setText(QStringLiteral("D"));
}

// The boxes emptied, and the codes picked into them with them: a save
// writes no designation, section or ledger the boxes no longer show.
void FrmEmpMstNew::clearBoxes()
{
    ClearTextBoxes(this);
    dsgCode_ = secCode_ = 0;
    accCode_.clear();
}

void FrmEmpMstNew::cmdAdd()
{
    shown_.forget();
    listKind_ = 1;
    session_.choose(VoucherMode::Add);
    clearBoxes();
    fraList_->hide();
    txtName_->setFocus();
    defaults();
}

void FrmEmpMstNew::cmdModify()
{
    shown_.forget();
    session_.choose(VoucherMode::Modify);
    clearBoxes();
    showList(1);
    defaults();
}

void FrmEmpMstNew::cmdDelete()
{
    shown_.forget();
    session_.choose(VoucherMode::Delete);
    clearBoxes();
    showList(1);
}

void FrmEmpMstNew::showList(int kind)
{
    listKind_ = kind;
    fraList_->open();
}

void FrmEmpMstNew::listPicked(int row)
{
    const QString name = fraList_->cell(row, 0);
    const int code = fraList_->cell(row, 1).toInt();
    fraList_->hide();
    switch (listKind_) {
    case 1:
        txtName_->setText(name);
        session_.open(code);
        shown_.pick(Cn(), employeeShown(), code, name.trimmed(), [this] { getDetails(); });
        if (session_.is(VoucherMode::Delete))
            deleteEmployee();
        else
            txtName_->setFocus();
        break;
    case 2:
        txtDsgCode_->setText(name);
        dsgCode_ = code;
        txtSecCode_->setFocus();
        break;
    case 3:
        txtSecCode_->setText(name);
        secCode_ = code;
        txtActive_->setFocus();
        break;
    }
}

void FrmEmpMstNew::getDetails()
{
    Employee e;
    e.EmpRefNo = session_.number();
    e.GetEmp_Mst(QString());
    txtActive_->setText(e.EmpActive);
    txtBasic_->setText(amountText(e.EmpBasic));
    txtWph_->setText(amountText(e.EmpWph));
    txtName_->setText(e.EmpName);
    txtSalType_->setText(e.EmpSalType);
    txtOpSal_->setText(amountText(e.EmpOpSal));
    txtCrDr_->setText(e.EmpCrDr);
    loadedOpSal_ = e.EmpOpSal;
    loadedCrDr_ = e.EmpCrDr;
    dsgCode_ = e.EmpDsgCode;
    secCode_ = e.EmpSecCode;
    accCode_ = e.EmpAccCode;
    txtDsgCode_->setText(
        GetFieldValue(QStringLiteral("Ed_Code"), dsgCode_, QStringLiteral("Emp_Dsg"), QStringLiteral("Ed_Name")).toString());
    txtSecCode_->setText(
        GetFieldValue(QStringLiteral("Es_Code"), secCode_, QStringLiteral("Emp_Sec"), QStringLiteral("Es_Name")).toString());
}

void FrmEmpMstNew::deleteEmployee()
{
    // The chart decides first, then the employee's pay lines (asked again
    // inside the delete); the question comes before the transaction.
    Acc acc;
    const auto payLinesRefused = [this] {
        const QString refusal = Employee::PayLinesRefusal(Cn(), accCode_);
        if (!refusal.isEmpty())
            seams::prompt().message(refusal, {}, MsgIcon::Critical);
        return !refusal.isEmpty();
    };
    if (acc.DeleteAcc(accCode_) && !payLinesRefused()
        && shown_.removeByWriter([this] { return Employee::DeleteWithLedger(accCode_); },
                                 QStringLiteral("Delete the Ledger (Y/N)"))
               == ShownWrite::Written) {
        CurrentUser().UserActivity(QStringLiteral("Delete Employee ") + txtName_->text());
    }
    cmdAdd();
}

bool FrmEmpMstNew::valid()
{
    struct Rule {
        QLineEdit* box;
        const char* message;
    } rules[] = {
        {txtName_, "Enter  The Employee Name"},
        {txtBasic_, "Enter The Basic Pay"},
        {txtSalType_, "Enter Salary Type (D-Daily, W-Weekly, M-Monthly)"},
        {txtDsgCode_, "Enter The Designation"},
    };
    for (const Rule& r : rules) {
        if (r.box->text().trimmed().isEmpty()) {
            seams::prompt().message(QString::fromLatin1(r.message));
            r.box->setFocus();
            return false;
        }
    }
    // A side or flag emptied by any key is refused as the save refuses it.
    for (const auto& [box, stored, refusal] :
         {std::tuple{txtCrDr_, StoredSide(txtCrDr_->text()), SideRefusal()},
          std::tuple{txtActive_, Employee::StoredActive(txtActive_->text()), Employee::ActiveRefusal()}}) {
        if (stored.isEmpty()) {
            seams::prompt().message(refusal);
            box->setFocus();
            return false;
        }
    }
    return true;
}

void FrmEmpMstNew::cmdSave()
{
    // A typed figure above what the books take is refused whole: the box
    // goes back to what it held before the clerk began typing into it.
    if (RefuseFiguresAboveCap(this, QStringLiteral("Invalid Amount")))
        return;
    if (!valid())
        return;
    const payroll::EntryWrite write = admitSave();
    if (write.outcome == payroll::EntryWrite::Refused)
        return;
    Employee e;
    e.EmpActive = txtActive_->text().trimmed();
    e.EmpBasic = TypedFigure(txtBasic_->text());
    e.EmpWph = TypedFigure(txtWph_->text());
    e.EmpDsgCode = dsgCode_;
    e.EmpDsgName = txtDsgCode_->text().trimmed();
    e.EmpName = txtName_->text().trimmed().toUpper();
    e.EmpRefNo = write.number;
    e.EmpSalType = txtSalType_->text().trimmed();
    e.EmpSecCode = secCode_;
    e.EmpSecName = txtSecCode_->text().trimmed();
    e.EmpStatus = QString();
    e.EmpAccCode = accCode_;
    e.EmpOpSal = TypedFigure(txtOpSal_->text());
    e.EmpCrDr = txtCrDr_->text().trimmed().toUpper();
    e.OpeningChanged = e.EmpOpSal != loadedOpSal_ || e.EmpCrDr != loadedCrDr_.trimmed().toUpper();
    if (write.outcome == payroll::EntryWrite::New || write.outcome == payroll::EntryWrite::Change) {
        // A refused save keeps what the clerk typed.
        if (write.addNew())
            shown_.forget();
        if (shown_.saveByWriter([&] { return e.SaveEmp_Mst(write.addNew()); }) != ShownWrite::Written)
            return;
    }
    accCode_.clear();
    afterSave();
}

void FrmEmpMstNew::cmdView()
{
    fraList_->searchText.clear();
    writeEmployeeList(QStringLiteral("Employee Master"));
    FrmViewReport::open();
}

bool FrmEmpMstNew::letterKey(QLineEdit* box, int keyCode, int keyAscii)
{
    for (const LetterKey& k : kLetterKeys.value(box->objectName())) {
        if (k.code == keyCode) {
            box->setText(QString::fromLatin1(k.letter));
            return true;
        }
    }
    // The salary type takes no other character.
    return box == txtSalType_ && keyAscii >= 32 && !QStringLiteral("dwmDWM").contains(QChar(keyAscii));
}

bool FrmEmpMstNew::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress || watched == fraList_->grid())
        return MasterScreen::eventFilter(watched, event);
    auto* e = static_cast<QKeyEvent*>(event);
    const int code = KeyCodeOf(e);
    if (watched == txtDsgCode_ || watched == txtSecCode_) {
        const bool designation = watched == txtDsgCode_;
        auto* box = static_cast<QLineEdit*>(watched);
        if (code == vk::F1 || (code == vk::Return && box->text().trimmed().isEmpty())) {
            payroll::guarded([&] { showList(designation ? 2 : 3); });
            return true;
        }
        if (code == 45) {  // Insert: the list's own screen
            payroll::guarded([&] {
                if (designation)
                    payroll::openCodeList(QStringLiteral("DSG"), QStringLiteral("EMPLOYEE DESIGNATION"),
                                          QStringLiteral("Open Employee Designation"));
                else
                    payroll::openCodeList(QStringLiteral("SEC"), QStringLiteral("EMPLOYEE WORKING SECTION"),
                                          QStringLiteral("Open Employee Section"));
            });
            return true;
        }
        return false;
    }
    if (auto* box = qobject_cast<QLineEdit*>(watched); box && kLetterKeys.contains(box->objectName()))
        return letterKey(box, code, KeyAsciiOf(e));
    return MasterScreen::eventFilter(watched, event);
}

}  // namespace kovra
