#pragma once
// The member registration screen: a member's sponsor, registration number,
// personal, identity and bank details, status, addresses and package. A
// sponsor number typed that is not on file becomes a placeholder member at
// the save; a sponsor picked and renumbered elsewhere since is refused.

#include "NetworkScreen.h"

#include <QDate>

class QLineEdit;

namespace kovra {

class FrmMbr : public network::NetworkScreen {
    Q_OBJECT
public:
    explicit FrmMbr(QWidget* parent = nullptr);

    ListQuery GetQuery() override;
    // Loads the member picked (member code) into the boxes.
    void GetDetails();
    // Shows the sponsor of `code` (all empty for 0).
    void GetSpDetails(qint64 code);
    // Shows the bank branch of the branch code.
    void GetDetailsBankBranch();
    // Another member already has the typed registration number: says so.
    bool DuplicateRegNo();
    // The same-address question after the permanent PIN.
    void AddPresentAddr();
    // The tests of the boxes in order; the first refusal focuses its box and
    // speaks. When all pass, empty present-address boxes take the permanent ones.
    bool Valid();

    qint64 memberCode() const { return memberCode_; }
    qint64 sponsorCode() const { return sponsorCode_; }

protected:
    void add() override;
    void modify() override;
    void remove() override;
    void save() override;
    void view() override;
    void picked(int row) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    QPoint listPlace() const override;

private:
    // The age from the two dates (the years between them), on Enter in a
    // date or the age and again at every Save; kept when a date is not valid.
    void ageRule();
    void noBankQuestion();
    QDate dateOf(const QLineEdit* box) const;
    bool keyPress(QObject* watched, int code);

    QLineEdit *txtSponserID_, *txtSpName_, *txtSpHname_, *txtSpPlace_;
    QLineEdit *txtRegNo_, *txtName_, *txtSex_, *medDOB_, *txtAge_, *medDOJ_, *txtPAN_, *txtIdType_, *txtIdNo_;
    QLineEdit *txtBankBranch_, *txtBank_, *txtIFSC_, *txtCIF_, *txtBankAcc_, *txtMobile_, *txtActive_, *txtPackge_;
    QLineEdit *txtPmHname_, *txtPmPlace_, *txtPmLocation_, *txtPmPost_, *txtPmDistrict_, *txtPmPin_;
    QLineEdit *txtPrHname_, *txtPrPlace_, *txtPrLocation_, *txtPrPost_, *txtPrDistrict_, *txtPrPin_, *txtPhoneNos_;

    qint64 memberCode_ = 0;
    qint64 sponsorCode_ = 0;
    // The number the sponsor picked or loaded showed in its box.
    QString sponsorShown_;
    qint64 bankBranchCode_ = 0;
    qint64 packageCode_ = 0;
    bool searchByName_ = false;
};

}  // namespace kovra
