/*
 * Runs the member registration screen: the sponsor, the member's own details, identity, bank,
 * contact, and permanent and present addresses, each in its own frame. F1, or Enter on a blank
 * box, opens one of four pick lists (member, sponsor, bank branch, package), and picked stores the
 * chosen code in memberCode_, sponsorCode_, bankBranchCode_ or packageCode_. Save works out the
 * age again, runs Valid and the number check, fills one MbrMst with both master and address
 * fields, and hands it to SaveMember with the sponsor number typed and the sponsor picked. Each
 * refusal SaveMember returns is reported at the box concerned.
 */
#include "FrmMbr.h"
#include "NameAtSave.h"

#include "BankMst.h"
#include "DataAccess.h"
#include "FigureCap.h"
#include "FormStyle.h"
#include "FrmViewReport.h"
#include "KeyHandling.h"
#include "MbrMst.h"
#include "MemberList.h"
#include "MemberRegister.h"
#include "NumberEntry.h"
#include "PendingEntry.h"
#include "Seams.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kovra {

namespace {

// Told at the number's Enter, at Save, and when the save itself finds the
// number stored meanwhile.
const QString RegNoTakenText = QStringLiteral("The Registration Number Already Exist");
// Told by the numbers' check before Save and when the save itself finds the
// member not numbered above its sponsor.
constexpr char NotAboveSponsorText[] = "Register No. or Sponser ID May be incorrect";

// The mask keeps the day, month and year in the places kDateFormat expects, so dateOf can read
// what was typed.
const QString kDateMask = QStringLiteral("99/99/9999");
const QString kDateFormat = QStringLiteral("dd/MM/yyyy");
const QString kNotGiven = QStringLiteral("Not Given");
const QString kAadhar = QStringLiteral("AADHAR");
constexpr int F2 = 113;

// The values stored in listKind_. DeleteList has no case in GetQuery, so it gets an empty query,
// and listPlace treats every kind above SponsorList as a lower list.
enum ListKind { MemberList = 1, SponsorList = 2, BranchList = 3, PackageList = 4, DeleteList = 99 };

bool blank(const QLineEdit* box) { return box->text().trimmed().isEmpty(); }
QString trimmed(const QLineEdit* box) { return box->text().trimmed(); }
qint64 whole(const QLineEdit* box) { return ValD(box->text()).toUnits(); }

}  // namespace

FrmMbr::FrmMbr(QWidget* parent)
    : NetworkScreen(QStringLiteral("FrmMbr"), QStringLiteral("Member Registration"), QStringLiteral("Member"), parent)
{
    auto* columns = new QHBoxLayout(body_);
    auto* left = new QVBoxLayout;
    auto* middle = new QVBoxLayout;
    auto* right = new QVBoxLayout;
    columns->addLayout(left);
    columns->addLayout(middle);
    columns->addLayout(right);

    QGridLayout* sponsor = addFrame(left, "FraSponser", QStringLiteral("Sponser"));
    txtSponserID_ = addBox(sponsor, 0, 0, "TxtSponserID", QStringLiteral("Sponser ID"), 20);
    txtSpName_ = addBox(sponsor, 1, 0, "TxtSpName", QString(), 100);
    txtSpHname_ = addBox(sponsor, 2, 0, "TxtSpHname", QString(), 100);
    txtSpPlace_ = addBox(sponsor, 3, 0, "TxtSpPlace", QString(), 100);

    QGridLayout* member = addFrame(left, "FraMember", QString());
    txtRegNo_ = addBox(member, 0, 0, "TxtRegNo", QStringLiteral("RegNo"), 20);
    txtName_ = addBox(member, 1, 0, "TxtName", QStringLiteral("Name"), 100);
    txtSex_ = addBox(member, 2, 0, "TxtSex", QStringLiteral("Sex"), 10);
    medDOB_ = addBox(member, 3, 0, "MedDOB", QStringLiteral("Date Of Birth"), 0);
    // Nobody types the age: it is worked out from the dates and shown whole,
    // so an age of 100 or more is never cut.
    txtAge_ = addBox(member, 4, 0, "TxtAge", QStringLiteral("Age"), 0);
    medDOJ_ = addBox(member, 5, 0, "MedDOJ", QStringLiteral("Date Of Join"), 0);
    left->addStretch();

    QGridLayout* identity = addFrame(middle, "FraIdentity", QString());
    txtPAN_ = addBox(identity, 0, 0, "TxtPAN", QStringLiteral("PAN NO"), 20);
    txtIdType_ = addBox(identity, 1, 0, "TxtIdType", QString(), 8);
    txtIdNo_ = addBox(identity, 2, 0, "TxtIdNo", QStringLiteral("AADHAR No"), 20);
    QGridLayout* bank = addFrame(middle, "FraBank", QString());
    txtBankBranch_ = addBox(bank, 0, 0, "TxtBankBranch", QStringLiteral("Bank Branch"), 50);
    txtBank_ = addBox(bank, 1, 0, "TxtBank", QStringLiteral("Bank Name"), 10);
    txtIFSC_ = addBox(bank, 2, 0, "TxtIFSC", QStringLiteral("IFSC, CIF No"), 20);
    txtCIF_ = addBox(bank, 3, 0, "TxtCIF", QString(), 20);
    txtBankAcc_ = addBox(bank, 4, 0, "TxtBankAcc", QStringLiteral("Bank Acc No"), 20);
    QGridLayout* contact = addFrame(middle, "FraContact", QString());
    txtMobile_ = addBox(contact, 0, 0, "TxtMobile", QStringLiteral("Mobile No"), 50);
    txtActive_ = addBox(contact, 1, 0, "TxtActive", QStringLiteral("Status(A/ N / P)"), 1);
    txtPackge_ = addBox(contact, 2, 0, "TxtPackge", QStringLiteral("Package/Plan"), 20);
    middle->addStretch();

    QGridLayout* permanent = addFrame(right, "FraPermenant", QStringLiteral("Permenant Address"));
    txtPmHname_ = addBox(permanent, 0, 0, "TxtPmHname", QStringLiteral("House Name"), 100);
    txtPmPlace_ = addBox(permanent, 1, 0, "TxtPmPlace", QStringLiteral("Place"), 100);
    txtPmLocation_ = addBox(permanent, 2, 0, "TxtPmLocation", QStringLiteral("Location"), 100);
    txtPmPost_ = addBox(permanent, 3, 0, "TxtPmPost", QStringLiteral("Post"), 100);
    txtPmDistrict_ = addBox(permanent, 4, 0, "TxtPmDistrict", QStringLiteral("District"), 50);
    txtPmPin_ = addBox(permanent, 5, 0, "TxtPmPin", QStringLiteral("Pin Code"), 8);

    QGridLayout* present = addFrame(right, "FraPresent", QStringLiteral("Present Address"));
    txtPrHname_ = addBox(present, 0, 0, "TxtPrHname", QStringLiteral("House Name"), 100);
    txtPrPlace_ = addBox(present, 1, 0, "TxtPrPlace", QStringLiteral("Place"), 100);
    txtPrLocation_ = addBox(present, 2, 0, "TxtPrLocation", QStringLiteral("Location"), 100);
    txtPrPost_ = addBox(present, 3, 0, "TxtPrPost", QStringLiteral("Post"), 100);
    txtPrDistrict_ = addBox(present, 4, 0, "TxtPrDistrict", QStringLiteral("District"), 50);
    txtPrPin_ = addBox(present, 5, 0, "TxtPrPin", QStringLiteral("Pin Code"), 8);
    txtPhoneNos_ = addBox(present, 6, 0, "TxtPhoneNos", QStringLiteral("Phone Nos"), 50);

    right->addStretch();

    for (QLineEdit* box : {medDOB_, medDOJ_})
        box->setInputMask(kDateMask);
    // These boxes are only filled by picks, loads and ageRule. The sponsor box is read-only or not
    // depending on the mode: add opens it, modify locks it, and F2 opens it again.
    for (QLineEdit* box : {txtSpName_, txtSpHname_, txtSpPlace_, txtAge_, txtIdType_, txtBankBranch_, txtBank_, txtIFSC_,
                           txtPackge_})
        box->setReadOnly(true);
    QFont bold = txtIdType_->font();
    bold.setBold(true);
    txtIdType_->setFont(bold);
    txtIdType_->setAlignment(Qt::AlignCenter);

    finish();
    fraList_->hideOnFocusOut = true;

    auto* keys = new KeyNavigator(this);
    // Each box is linked to the box that comes next and then to the one before it. The eight boxes
    // watched by eventFilter are not linked here, because keyPress moves their focus itself.
    keys->setLinks(txtName_, txtSex_, txtRegNo_);
    keys->setLinks(txtSex_, medDOB_, txtName_);
    keys->setLinks(txtPAN_, txtIdNo_, medDOJ_);
    keys->setLinks(txtIdType_, txtIdNo_, txtPAN_);
    keys->setLinks(txtIdNo_, txtBankBranch_, txtPAN_);
    keys->setLinks(txtBank_, txtBankAcc_, txtIdNo_);
    keys->setLinks(txtBankAcc_, txtMobile_, txtBank_);
    keys->setLinks(txtCIF_, txtMobile_, txtIFSC_);
    keys->setLinks(txtMobile_, txtPmHname_, txtCIF_);
    keys->setLinks(txtActive_, nullptr, txtMobile_);
    keys->setLinks(txtPmHname_, txtPmPlace_, txtMobile_);
    keys->setLinks(txtPmPlace_, txtPmLocation_, txtPmHname_);
    keys->setLinks(txtPmLocation_, txtPmPost_, txtPmPlace_);
    keys->setLinks(txtPmPost_, txtPmDistrict_, txtPmLocation_);
    keys->setLinks(txtPmDistrict_, txtPmPin_, txtPmPost_);
    keys->setLinks(txtPrHname_, txtPrPlace_, txtPmPin_);
    keys->setLinks(txtPrPlace_, txtPrLocation_, txtPrHname_);
    keys->setLinks(txtPrLocation_, txtPrPost_, txtPrPlace_);
    keys->setLinks(txtPrPost_, txtPrDistrict_, txtPrLocation_);
    keys->setLinks(txtPrDistrict_, txtPrPin_, txtPrPost_);
    keys->setLinks(txtPrPin_, txtPhoneNos_, txtPrDistrict_);
    keys->setLinks(txtPhoneNos_, txtPackge_, txtPrPin_);
    // The status takes A, N or P only, in capitals; Backspace too is dropped.
    // The box holds one letter, so the letter typed takes the place of the
    // one it holds wherever a click left the cursor (it would not fit beside).
    keys->setKeyFilter(txtActive_, [this](int ascii) {
        // MatchHotKey gives the letter kept, or 0 when it is not A, N or P. Returning 0 means the
        // key is never typed as it came.
        if (const int kept = MatchHotKey(ascii, {QStringLiteral("A"), QStringLiteral("N"), QStringLiteral("P")}))
            txtActive_->setText(QString(QChar(kept).toUpper()));
        return 0;
    });
    // This catches text that arrives without a key press, such as a paste or a load, and puts it
    // in capitals too.
    connect(txtActive_, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (t != t.toUpper())
            txtActive_->setText(t.toUpper());
    });
    // The sponsor box takes only what NumericKeyFilter lets through.
    keys->setKeyFilter(txtSponserID_, [](int ascii) { return NumericKeyFilter(ascii); });
    // The PIN codes are whole numbers: letters are never typed in, a fraction
    // is refused at Save.
    for (QLineEdit* pin : {txtPmPin_, txtPrPin_})
        SetWholeNumberBox(pin, IntegerColumnLargest);

    for (QLineEdit* box : {txtSponserID_, txtRegNo_, medDOB_, txtAge_, medDOJ_, txtBankBranch_, txtPmPin_, txtPackge_})
        box->installEventFilter(this);
    // The number's Enter only asks whether it is free, which Save asks
    // again: a number typed and left stands as typed until Save, and a
    // taken one does not hold back Add or Modify, which start afresh.
    PendingEntry::of(this)->box(txtRegNo_, [] {});
    // A date retyped and left by mouse or Tab shows its age at once, as
    // Enter there does, so what Save stores is what the screen showed.
    for (QLineEdit* date : {medDOB_, medDOJ_})
        PendingEntry::of(this)->box(date, [this] { ageRule(); });

    resize(1180, 600);
    add();
}

ListQuery FrmMbr::GetQuery()
{
    QTableWidget* grid = fraList_->grid();
    const Dialect d = Cn().dialect();
    const QString typed = fraList_->searchText.trimmed();
    const QString prefix = LikePrefix(typed);
    // The typed text is escaped and wrapped in %, so a % or _ the clerk types is matched as
    // itself, anywhere in the column.
    const QString anywhere = u'%' + Dialect::escapeLike(typed) + u'%';
    // The column the clerk starts typing in decides what the search runs on,
    // for as long as the typed text grows (each fill returns to column 0).
    if (typed.size() <= 1)
        searchByName_ = grid->currentColumn() > 0;
    const bool byNumber = !searchByName_;
    switch (listKind_) {
    case MemberList:
    case SponsorList: {
        // Member and sponsor lists show Reg No and Name, and the Code column has zero width;
        // picked reads the code from column 2.
        SetListWidths(grid, {2000, 4000, 0});
        const QString head =
            QStringLiteral("SELECT Mb_RegNo AS \"Reg No\", Mb_Name AS \"Name\", Mb_Code AS \"Code\" FROM Mbr_Mst WHERE ");
        if (byNumber)
            return {head + d.likeNoCase(QStringLiteral("Mb_RegNo")) + QStringLiteral(" ORDER BY Mb_RegNo"), {prefix}};
        // Members are found by any part of the name, sponsors by its start.
        return {head + d.likeNoCase(QStringLiteral("Mb_Name")) + QStringLiteral(" ORDER BY Mb_Name"),
                {listKind_ == MemberList ? anywhere : prefix}};
    }
    case BranchList:
        SetListWidths(grid, {4000, 2000, 0});
        return {QStringLiteral("SELECT Bb_DispName AS \"Branch\", Bb_Name AS \"Name\", Bb_Code AS \"Code\" "
                               "FROM Bank_Branch WHERE ")
                    + d.likeNoCase(QStringLiteral("Bb_Name")) + QStringLiteral(" ORDER BY Bb_Name"),
                {anywhere}};
    case PackageList:
        SetListWidths(grid, {4000, 0});
        // Only packages whose Km_KpCode is 1 are offered, found by the start of their name.
        return {QStringLiteral("SELECT Km_Name AS \"Package\", Km_Code AS \"Code\" FROM Kit_Mst WHERE Km_KpCode = 1 AND ")
                    + d.likeNoCase(QStringLiteral("Km_Name")) + QStringLiteral(" ORDER BY Km_Name"),
                {prefix}};
    // DeleteList ends up here, so the delete list stays empty.
    default:
        SetListWidths(grid, {4000, 0});
        return {};
    }
}

void FrmMbr::add()
{
    listKind_ = MemberList;
    mode_ = QStringLiteral("A");
    ClearTextBoxes(this);
    fraList_->hide();
    // A new member starts from nothing picked.
    memberCode_ = sponsorCode_ = bankBranchCode_ = packageCode_ = 0;
    // Both dates start at today. The age box stays empty until ageRule runs, which for today-today
    // gives 0.
    const QString today = seams::clock().today().toString(kDateFormat);
    medDOB_->setText(today);
    medDOJ_->setText(today);
    txtIdType_->setText(kAadhar);
    // In Add the sponsor is typed or picked; modify locks this box again.
    txtSponserID_->setReadOnly(false);
    txtActive_->setText(QStringLiteral("A"));
    txtSponserID_->setFocus();
}

void FrmMbr::modify()
{
    mode_ = QStringLiteral("M");
    // The codes are reset so that nothing from the last member is left if Save is pressed before a
    // pick.
    memberCode_ = sponsorCode_ = bankBranchCode_ = packageCode_ = 0;  // a member is picked anew from the list
    ClearTextBoxes(this);
    txtIdType_->setText(kAadhar);
    txtSponserID_->setReadOnly(true);
    openList(MemberList);
}

void FrmMbr::remove()
{
    // Members are never deleted: the list stays empty.
    mode_ = QStringLiteral("D");
    ClearTextBoxes(this);
    openList(DeleteList);
}

void FrmMbr::view()
{
    // The report opens only when WriteMemberList returns a non-empty result.
    if (!WriteMemberList().isEmpty())
        FrmViewReport::open();
}

void FrmMbr::picked(int row)
{
    switch (listKind_) {
    case MemberList:
        // Member, sponsor and branch lists carry the code in column 2, and the package list
        // carries it in column 1.
        memberCode_ = fraList_->cell(row, 2).toLongLong();
        // opened_ records both the Mbr_Mst and the Mbr_Add rows, read by this code and labelled
        // with the Reg No, for the hold save takes in Modify mode.
        opened_ = OpenedDocument::read(
            Cn(),
            {QStringLiteral("Member"),
             {{QStringLiteral("SELECT * FROM Mbr_Mst WHERE Mb_Code = ?"), {}},
              {QStringLiteral("SELECT * FROM Mbr_Add WHERE Ma_MbrCode = ?"), {}}}},
            memberCode_, fraList_->cell(row, 0).trimmed());
        GetDetails();
        break;
    case SponsorList:
        sponsorCode_ = fraList_->cell(row, 2).toLongLong();
        // GetSpDetails also records in sponsorShown_ the number it shows, which save compares with
        // the box later.
        GetSpDetails(sponsorCode_);
        txtRegNo_->setFocus();
        break;
    case BranchList:
        bankBranchCode_ = fraList_->cell(row, 2).toLongLong();
        GetDetailsBankBranch();
        txtBankAcc_->setFocus();
        break;
    case PackageList:
        packageCode_ = fraList_->cell(row, 1).toLongLong();
        txtPackge_->setText(fraList_->cell(row, 0));
        cmdSave_->setFocus();
        break;
    default:
        // Any other kind returns before the list is hidden, so the list stays open.
        return;
    }
    fraList_->hide();
}

void FrmMbr::GetDetails()
{
    // With no member picked there is nothing to load.
    if (memberCode_ == 0)
        return;
    MbrMst m;
    m.MbCode = memberCode_;
    m.GetMbr_Mst();
    txtActive_->setText(m.MbActive);
    txtAge_->setText(QString::number(m.MbAge));
    txtBankAcc_->setText(m.MbBankAcc);
    // Only the package code is stored on the member; its name is looked up in Kit_Mst for the box.
    packageCode_ = m.MbKmCode;
    txtPackge_->setText(
        GetFieldValue(QStringLiteral("Km_Code"), packageCode_, QStringLiteral("Kit_Mst"), QStringLiteral("Km_Name"))
            .toString()
            .trimmed());
    medDOB_->setText(m.MbDOB.toString(kDateFormat));
    medDOJ_->setText(m.MbDOJ.toString(kDateFormat));
    txtIdNo_->setText(m.MbIdNo);
    txtMobile_->setText(m.MbMobile);
    txtName_->setText(m.MbName);
    txtPAN_->setText(m.MbPAN);
    txtRegNo_->setText(m.MbRegNo);
    txtSex_->setText(m.MbSex);
    bankBranchCode_ = m.MbBankBranch;
    // The id-type box always shows AADHAR, whatever is stored.
    txtIdType_->setText(kAadhar);
    // The branch is filled before the Not Given test below, so that test can overwrite what the
    // lookup put in the boxes.
    GetDetailsBankBranch();
    sponsorCode_ = m.MbSponserID;
    GetSpDetails(sponsorCode_);
    // The address row is read by MaMbrCode, which must hold the member's code before GetMbr_Add.
    m.MaMbrCode = memberCode_;
    m.GetMbr_Add();
    txtPmHname_->setText(m.MaPmHname);
    txtPmPlace_->setText(m.MaPmPlace);
    txtPmLocation_->setText(m.MaPmLocation);
    txtPmPost_->setText(m.MaPmPost);
    txtPmDistrict_->setText(m.MaPmDistrict);
    txtPmPin_->setText(QString::number(m.MaPmPin));
    txtPrHname_->setText(m.MaPrHname);
    txtPrPlace_->setText(m.MaPrPlace);
    txtPrLocation_->setText(m.MaPrLocation);
    txtPrPost_->setText(m.MaPrPost);
    txtPrDistrict_->setText(m.MaPrDistrict);
    txtPrPin_->setText(QString::number(m.MaPrPin));
    txtPhoneNos_->setText(m.MaPhoneNos);
    // An account stored as Not Given means the bank was skipped, so the other three bank boxes
    // show the same words that noBankQuestion wrote, not the branch lookup's result.
    if (txtBankAcc_->text() == kNotGiven) {
        txtBankBranch_->setText(kNotGiven);
        txtBank_->setText(kNotGiven);
        txtIFSC_->setText(kNotGiven);
    }
}

// With code 0 nothing is read, and the boxes take what a new MbrMst holds.
void FrmMbr::GetSpDetails(qint64 code)
{
    MbrMst sponsor;
    sponsor.MbCode = code;
    sponsor.MaMbrCode = code;
    if (code != 0) {
        sponsor.GetMbr_Mst();
        sponsor.GetMbr_Add();
    }
    txtSpName_->setText(sponsor.MbName);
    txtSpHname_->setText(sponsor.MaPrHname);
    txtSpPlace_->setText(sponsor.MaPrPlace);
    txtSponserID_->setText(sponsor.MbRegNo);
    // sponsorShown_ is what save compares with the sponsor box to tell a picked sponsor from a
    // number typed over it.
    sponsorShown_ = sponsor.MbRegNo.trimmed();
}

void FrmMbr::GetDetailsBankBranch()
{
    BankMst branch;
    branch.BbCode = bankBranchCode_;
    branch.GetBank_Branch();
    txtBank_->setText(branch.BmName);
    txtBankBranch_->setText(branch.BbDispName);
    txtIFSC_->setText(branch.BbIFSC);
}

// Returns true only when the number is taken, after telling the clerk so. In Modify the member's
// own code is left out, so keeping its own number is no clash. Modes other than A and M are never
// checked.
bool FrmMbr::DuplicateRegNo()
{
    if (mode_ != u"A" && mode_ != u"M")
        return false;
    if (!RegNoTaken(txtRegNo_->text(), mode_ == u"M" ? memberCode_ : 0))
        return false;
    seams::prompt().message(RegNoTakenText);
    txtName_->setFocus();
    return true;
}

void FrmMbr::AddPresentAddr()
{
    const QList<QLineEdit*> present{txtPrHname_, txtPrPlace_, txtPrLocation_, txtPrPost_, txtPrDistrict_, txtPrPin_};
    // The question defaults to Yes.
    if (seams::prompt().askYesNo(QStringLiteral("Click Yes If Present Address and Permenant Address Are same"), {},
                                 true)) {
        const QList<QLineEdit*> permanent{txtPmHname_, txtPmPlace_, txtPmLocation_, txtPmPost_, txtPmDistrict_};
        // Only the first five present boxes take text from the five permanent ones, in order; the
        // PIN is copied on its own.
        for (int i = 0; i < permanent.size(); ++i)
            present[i]->setText(trimmed(permanent[i]));
        // The PIN goes through whole, so the present box gets the number as whole() reads it, not
        // the text as typed.
        txtPrPin_->setText(QString::number(whole(txtPmPin_)));
        // Yes locks the present address so it stays a copy; No unlocks it for typing.
        for (QLineEdit* box : present)
            box->setReadOnly(true);
        txtPhoneNos_->setFocus();
    } else {
        for (QLineEdit* box : present)
            box->setReadOnly(false);
        txtPrHname_->setFocus();
    }
}

void FrmMbr::noBankQuestion()
{
    // The question defaults to No; only Yes fills the four bank boxes.
    if (!seams::prompt().askYesNo(QStringLiteral("Leave Bank Informations as Blank Yes/No"), {}, false))
        return;
    for (QLineEdit* box : {txtBankBranch_, txtBankAcc_, txtBank_, txtIFSC_})
        box->setText(kNotGiven);
    txtMobile_->setFocus();
}

// Gives an invalid QDate when the text does not read as dd/MM/yyyy; Valid and ageRule test for
// that.
QDate FrmMbr::dateOf(const QLineEdit* box) const { return QDate::fromString(box->text(), kDateFormat); }

// The age is the difference of the years alone. For example, born 15/08/1990 and joined 01/01/2020
// gives 2020 - 1990 = 30. When either date is invalid the box keeps what it held.
void FrmMbr::ageRule()
{
    const QDate birth = dateOf(medDOB_), joining = dateOf(medDOJ_);
    if (birth.isValid() && joining.isValid())
        txtAge_->setText(QString::number(joining.year() - birth.year()));
}

bool FrmMbr::Valid()
{
    struct Check {
        bool failed;
        QLineEdit* box;
        const char* message;  // nullptr: the save stops without a word
    };
    // Every condition is worked out when the table is built, before any is tested. The first
    // failing check, in table order, sets the focus and stops the save. The Reg No must be longer
    // than two characters after trimming, so "AB" is refused and "AB1" passes. CompareRegNos must
    // put the sponsor below the member. A blank account stops the save without a message.
    const Check checks[] = {
        {trimmed(txtRegNo_).size() <= 2, txtRegNo_, "Enter The Register Number in Correct Format"},
        {blank(txtSponserID_), txtSponserID_, "Enter the Sponser ID  "},
        {CompareRegNos(txtSponserID_->text(), txtRegNo_->text()) >= 0, txtRegNo_, NotAboveSponsorText},
        {blank(txtName_), txtName_, "Enter the Name of the member"},
        {blank(txtSex_), txtSex_, "Enter the Sex"},
        {!dateOf(medDOB_).isValid(), medDOB_, "Enter the Date of Birth"},
        {!dateOf(medDOJ_).isValid(), medDOJ_, "Enter the Date of Join"},
        {blank(txtPAN_), txtPAN_, "Enter the PAN No "},
        {blank(txtIdType_), txtIdType_, "Enter the ID Card Type"},
        {blank(txtIdNo_), txtIdNo_, "Enter the ID Card No."},
        {blank(txtBank_), txtBank_, "Enter the Name Of the Bank"},
        {blank(txtBankAcc_), txtBankAcc_, nullptr},
        {blank(txtMobile_), txtMobile_, "Enter the Mobile No"},
        {blank(txtPmHname_), txtPmHname_, "Enter the House Name"},
        {blank(txtPmPlace_), txtPmPlace_, "Enter the Place"},
        {blank(txtPmLocation_), txtPmLocation_, "Enter the location"},
        {blank(txtPmPost_), txtPmPost_, "Enter the post"},
        {blank(txtPmDistrict_), txtPmDistrict_, "Enter the district"},
        {blank(txtPmPin_), txtPmPin_, "Enter the PIN code"},
    };
    for (const Check& c : checks) {
        if (!c.failed)
            continue;
        c.box->setFocus();
        if (c.message)
            seams::prompt().message(QString::fromLatin1(c.message));
        return false;
    }
    // The form of the Reg No is checked only after every check in the table passes; a picked
    // member's own code goes with it.
    if (const QString form = NameFormRefusal(Cn(), QStringLiteral("Mbr_Mst"), QStringLiteral("Mb_RegNo"),
                                             QStringLiteral("Mb_Code"), txtRegNo_->text(),
                                             memberCode_ != 0 ? QVariant(memberCode_) : QVariant());
        !form.isEmpty()) {
        txtRegNo_->setFocus();
        seams::prompt().message(form);
        return false;
    }
    const QList<QPair<QLineEdit*, QLineEdit*>> pairs{{txtPrHname_, txtPmHname_},     {txtPrPlace_, txtPmPlace_},
                                                     {txtPrLocation_, txtPmLocation_}, {txtPrPost_, txtPmPost_},
                                                     {txtPrDistrict_, txtPmDistrict_}, {txtPrPin_, txtPmPin_}};
    // Valid changes the screen as well as testing it: each present box left blank, the PIN
    // included, takes the permanent box's text, so the present address is stored whole.
    for (const auto& [present, permanent] : pairs)
        if (blank(present))
            present->setText(permanent->text());
    return true;
}

void FrmMbr::save()
{
    if (RefuseFiguresAboveCap(this, QStringLiteral("Invalid Number")))
        return;
    // The age from the dates as they stand, typed with Enter or without.
    ageRule();
    // The order counts: the number-taken message comes only after Valid passes, and admitModify is
    // asked only for a number that is free.
    if (!Valid() || DuplicateRegNo() || !admitModify(memberCode_ != 0, QStringLiteral("Member")))
        return;
    const QDate today = seams::clock().today();
    MbrMst m;
    m.MbCode = m.MaMbrCode = memberCode_;
    m.MbActive = trimmed(txtActive_);
    m.MbAge = whole(txtAge_);
    m.MbBankBranch = bankBranchCode_;
    m.MbBankBranchName = trimmed(txtBankBranch_);
    m.MbBankAcc = trimmed(txtBankAcc_);
    m.MbDOB = dateOf(medDOB_);
    m.MbDOJ = dateOf(medDOJ_);
    m.MbIdNo = trimmed(txtIdNo_);
    m.MbIdType = whole(txtIdType_);
    m.MbMobile = trimmed(txtMobile_);
    m.MbName = trimmed(txtName_);
    m.MbPAN = trimmed(txtPAN_);
    m.MbRegNo = trimmed(txtRegNo_);
    m.MbSex = trimmed(txtSex_);
    m.MbKmCode = packageCode_;
    m.MaPhoneNos = trimmed(txtPhoneNos_);
    m.MaPmHname = trimmed(txtPmHname_);
    m.MaPmPlace = trimmed(txtPmPlace_);
    m.MaPmLocation = trimmed(txtPmLocation_);
    m.MaPmPost = trimmed(txtPmPost_);
    m.MaPmDistrict = trimmed(txtPmDistrict_);
    m.MaPmPin = whole(txtPmPin_);
    m.MaPrHname = trimmed(txtPrHname_);
    m.MaPrPlace = trimmed(txtPrPlace_);
    m.MaPrLocation = trimmed(txtPrLocation_);
    m.MaPrPost = trimmed(txtPrPost_);
    m.MaPrDistrict = trimmed(txtPrDistrict_);
    m.MaPrPin = whole(txtPrPin_);
    MemberSave saved = MemberSave::Saved;
    {
        // The hold lasts only for SaveMember; in Add mode it is given an empty document.
        const HoldOnNextWrite hold(Cn(), mode_ == u"M" ? opened_ : OpenedDocument());
        // The sponsor picked (or loaded) while its box still shows its
        // number; a number typed over it is the clerk's own.
        const qint64 picked = sponsorCode_ != 0 && trimmed(txtSponserID_) == sponsorShown_ ? sponsorCode_ : 0;
        saved = SaveMember(m, mode_ == u"A", txtSponserID_->text(), today, picked);
    }
    // On each refusal memberCode_ and opened_ are kept, so Save can be tried again on the same
    // member after a correction.
    if (saved == MemberSave::NumberTaken) {
        seams::prompt().message(RegNoTakenText);
        txtName_->setFocus();
        return;
    }
    if (saved == MemberSave::NotAboveSponsor) {
        txtRegNo_->setFocus();
        seams::prompt().message(QString::fromLatin1(NotAboveSponsorText));
        return;
    }
    if (saved == MemberSave::AboveItsMembers) {
        txtRegNo_->setFocus();
        seams::prompt().message(QStringLiteral("The Register No. Must Be Below Those Of The Members It Sponsors"));
        return;
    }
    if (saved == MemberSave::SponsorBelow) {
        txtSponserID_->setFocus();
        seams::prompt().message(QStringLiteral("The Sponser Can Not Be The Member Itself Or One Below It"));
        return;
    }
    // Reached only after a write that went through; add then resets the codes, the dates and the
    // boxes for the next member.
    memberCode_ = 0;
    opened_ = {};
    seams::prompt().message(QStringLiteral("Saved Succesfully"));
    ClearTextBoxes(this);
    add();
    txtIdType_->setText(kAadhar);
}

QPoint FrmMbr::listPlace() const
{
    // The bank-branch and package lists open lower, beside their boxes.
    return listKind_ > SponsorList ? QPoint(4500, 5000) : QPoint(1500, 1000);
}

bool FrmMbr::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        bool handled = false;
        // guarded wraps the key handling; a key it handles is consumed here, and any other event
        // goes on to NetworkScreen.
        guarded([&] { handled = keyPress(watched, KeyCodeOf(static_cast<QKeyEvent*>(event))); });
        if (handled)
            return true;
    }
    return NetworkScreen::eventFilter(watched, event);
}

bool FrmMbr::keyPress(QObject* watched, int code)
{
    const bool enter = code == vk::Return, up = code == vk::Up;
    auto go = [](QWidget* w) {
        w->setFocus();
        return true;
    };
    if (watched == txtSponserID_) {
        // F1, or Enter with the box blank, opens the sponsor list; Enter with a number goes on to
        // the Reg No box.
        if (code == vk::F1 || (enter && blank(txtSponserID_))) {
            openList(SponsorList);
            return true;
        }
        if (enter)
            return go(txtRegNo_);
        // F2 unlocks the sponsor box that modify locked, so a number can be typed over the one
        // loaded.
        if (code == F2) {
            txtSponserID_->setReadOnly(false);
            return true;
        }
    } else if (watched == txtRegNo_) {
        if (enter) {
            // Either way the focus ends on the name, since DuplicateRegNo moves it there itself
            // after its message.
            if (!DuplicateRegNo())
                txtName_->setFocus();
            return true;
        }
        if (up)
            return go(txtSponserID_);
    } else if (watched == medDOB_ || watched == medDOJ_) {
        auto* box = static_cast<QLineEdit*>(watched);
        if (enter) {
            // Enter puts the cursor back at the start, works out the age and moves on: from the
            // birth date to the age, from the joining date to the PAN.
            box->setCursorPosition(0);
            ageRule();
            return go(box == medDOB_ ? txtAge_ : txtPAN_);
        }
        // Down is consumed here, so it only puts the cursor back at the start and never moves to
        // another box.
        if (code == vk::Down) {
            box->setCursorPosition(0);
            return true;
        }
        if (up)
            return go(box == medDOB_ ? txtSex_ : txtAge_);
    } else if (watched == txtAge_) {
        if (enter) {
            ageRule();
            return go(medDOJ_);
        }
        if (up)
            return go(medDOB_);
    } else if (watched == txtBankBranch_) {
        // F1, or Enter with the box blank, opens the branch list; F2 offers to leave the bank
        // details blank instead.
        if (code == vk::F1 || (enter && blank(txtBankBranch_))) {
            openList(BranchList);
            return true;
        }
        if (enter)
            return go(txtBankAcc_);
        if (code == F2) {
            noBankQuestion();
            return true;
        }
    } else if (watched == txtPmPin_) {
        if (enter) {
            // AddPresentAddr sets the focus once more depending on the answer, so this first focus
            // only holds while the question is shown.
            txtPrHname_->setFocus();
            AddPresentAddr();
            return true;
        }
        if (up)
            return go(txtPmDistrict_);
    } else if (watched == txtPackge_) {
        // Enter with a package shown goes straight to Save.
        if (code == vk::F1 || (enter && blank(txtPackge_))) {
            openList(PackageList);
            return true;
        }
        if (enter)
            return go(cmdSave_);
        if (up)
            return go(txtPhoneNos_);
    }
    // Any other key or box is left to the caller and the links set in the constructor.
    return false;
}

}  // namespace kovra
