/*
 * Implements the client maintenance screen as a table-driven form. kFields gives each box its
 * name, label, length limit and the ClientMst member it maps to. The same index links boxes_[i] to
 * kFields[i] when loading and saving. A client is picked from the Client_Mst list and its row is
 * loaded into the boxes. Save rewrites that row, and this screen only edits existing clients.
 */
#include "FrmClientNew.h"

#include "ClientList.h"
#include "ClientMst.h"
#include "DataAccess.h"
#include "FrmViewReport.h"
#include "KeyHandling.h"
#include "MasterScreenParts.h"
#include "Seams.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

namespace kovra {

namespace {

// The boxes in the order Enter walks them: name, label, longest text, property.
struct Field {
    const char* box;
    const char* label;
    int maxLength;
    // A pointer to a member lets GetDetails and write copy each box without naming the field.
    QString ClientMst::*property;
};
const Field kFields[] = {
    {"TxtName", "Name", 50, &ClientMst::ClName},         {"TxtBank", "Bank", 40, &ClientMst::ClBank},
    {"TxtIFSC", "IFSC", 40, &ClientMst::ClIFSC},         {"TxtAdd1", "Add1", 40, &ClientMst::ClAdd1},
    {"TxtAdd2", "Add2", 40, &ClientMst::ClAdd2},         {"TxtCity", "City", 40, &ClientMst::ClCity},
    {"TxtDistrict", "District", 40, &ClientMst::ClDistrict}, {"TxtState", "State", 40, &ClientMst::ClState},
    {"TxtPhone", "Phone", 25, &ClientMst::ClPhone},      {"TxtMobile", "Mobile", 15, &ClientMst::ClMobile},
    {"TxtTinno", "Tinno", 15, &ClientMst::ClTinno},      {"TxtPinNo", "PinNo", 15, &ClientMst::ClPinNo},
    {"TxtCstno", "Cstno", 15, &ClientMst::ClCstno},      {"TxtEMail", "EMail", 40, &ClientMst::ClEMail},
    {"TxtType", "Type", 1, &ClientMst::ClType},
};
// Fields 0 to 7 fill rows 0 to 7 of column 0, and the rest start again at row 0 of column 1. For
// example, kFields[9] (Mobile) lands at row 1, column 1.
constexpr int kLeftColumn = 8;

}  // namespace

FrmClientNew::FrmClientNew(QWidget* parent)
    : BankScreen(QStringLiteral("FrmClientNew"), QStringLiteral("Client Maintainance"), QStringLiteral("Client"), parent)
{
    int i = 0;
    for (const Field& f : kFields) {
        const int row = i < kLeftColumn ? i : i - kLeftColumn;
        boxes_ << form_.addBoxAt(row, i < kLeftColumn ? 0 : 1, f.box, QString::fromLatin1(f.label), f.maxLength);
        ++i;
    }
    finish(boxes_.first());
    keepsRows(QStringLiteral("Client_Mst"), QStringLiteral("Cl_AcCode"));
    selectText_ = QStringLiteral("Client Details Not Found");
    auto* keys = new KeyNavigator(this);
    // Enter walks the boxes in kFields order and then moves to Save.
    QList<QWidget*> chain(boxes_.begin(), boxes_.end());
    chain << cmdSave_;
    keys->chain(chain);
    keys->setLinks(boxes_.first(), boxes_.value(1), nullptr);
    // Down does nothing here.
    for (QLineEdit* box : boxes_)
        box->installEventFilter(this);
}

ListQuery FrmClientNew::GetQuery()
{
    // Only list kind 1, the client list, has a query. Any other kind gets an empty one.
    if (listKind_ != 1)
        return {};
    // The account code sits in a hidden column 1, which picked reads.
    SetListWidths(fraList_->grid(), {6000, 0});
    return PrefixList(QStringLiteral("SELECT Cl_Name AS \" Client Name\", Cl_AcCode FROM Client_Mst"),
                      QStringLiteral("Cl_Name"), fraList_->searchText);
}

void FrmClientNew::ShowList()
{
    openList(1);
}

void FrmClientNew::GetDetails()
{
    ClientMst client;
    client.ClAcCode = acCode_;
    // The row is loaded by acCode_, and box i takes the member named by kFields[i].
    client.GetClient_Mst();
    for (int i = 0; i < boxes_.size(); ++i)
        boxes_[i]->setText(client.*kFields[i].property);
}

bool FrmClientNew::Valid()
{
    if (!boxes_.first()->text().trimmed().isEmpty())
        return true;
    boxes_.first()->setFocus();
    seams::prompt().message(QStringLiteral("Enter the Client Name"));
    return false;
}

void FrmClientNew::picked(int row)
{
    if (listKind_ != 1)
        return;
    acCode_ = fraList_->cell(row, 1);
    GetDetails();
}

// The flag is ignored, because the save is always a rewrite of the row acCode_ names.
RowChange FrmClientNew::write(bool)
{
    // Only a client picked from the list has a row to rewrite.
    if (acCode_.isEmpty()) {
        seams::prompt().message(QStringLiteral("Client Details Not Found"));
        return RowChange::Refused;
    }
    ClientMst client;
    client.ClAcCode = acCode_;
    for (int i = 0; i < boxes_.size(); ++i)
        client.*kFields[i].property = boxes_[i]->text().trimmed();
    // The type is always stored as "N", whatever the Type box holds.
    client.ClType = QStringLiteral("N");
    return client.SaveClient_Mst(false) ? RowChange::Done : RowChange::Refused;
}

void FrmClientNew::view()
{
    WriteClientList(Cn());
    FrmViewReport::open();
}

bool FrmClientNew::eventFilter(QObject* watched, QEvent* event)
{
    // Down is swallowed only in the form's own boxes. All other keys and widgets go to BankScreen.
    if (event->type() == QEvent::KeyPress && KeyCodeOf(static_cast<QKeyEvent*>(event)) == vk::Down
        && boxes_.contains(qobject_cast<QLineEdit*>(watched)))
        return true;
    return BankScreen::eventFilter(watched, event);
}

}  // namespace kovra
