#include "FrmVehTrip.h"
#include "FigureCap.h"
#include "NumberEntry.h"

#include "Database.h"
#include "KeyHandling.h"
#include "LoginState.h"
#include "MasterScreenParts.h"
#include "PendingEntry.h"
#include "PeriodWindow.h"
#include "Seams.h"
#include "TripSheet.h"
#include "VehicleMst.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

namespace kovra {

namespace {

enum ListKind { Trips = 1, Vehicles, FromSites, ToSites, Narrations };

// Widths in twips of the list grid (6615 wide) as the shares the lists give their columns.
constexpr int kGrid = 6615;
constexpr int share(int percent) { return kGrid * percent / 100; }

}  // namespace

FrmVehTrip::FrmVehTrip(QWidget* parent)
    : BankScreen(QStringLiteral("FrmVehTrip"), QStringLiteral("Trip Sheet Entry"), QStringLiteral("Trip Sheet Entry"),
                 parent)
{
    deletedText_.clear();  // a trip is deleted without a word
    struct Box {
        Field field;
        const char* name;
        const char* label;
        int length;
    };
    const Box boxes[] = {
        {No, "TxtNo", "Trip No", 12},           {Date, "MedDate", "MedDate", 0},
        {RegNo, "TxtRegNo", "Veh. RegNo", 20},  {From, "TxtFrom", "From Site", 50},
        {To, "TxtTo", "To Site", 50},           {Narr, "TxtTripNarr", "Trip Narration", 50},
        {KmStart, "TxtKmStart", "Starting Kms", 8}, {KmEnd, "TxtKmEnd", "Ending Kms", 8},
        // The computed boxes hold what the arithmetic gives, which may be longer than a typed figure.
        {KmRun, "TxtKmRun", "Kms. Run", 20},    {RateKm, "TxtRateKm", "Rate/Km", 8},
        {RunCost, "TxtRunCost", "Run. Cost", 20}, {Income, "TxtIncome", "Income", 20},
        {MtlExp, "TxtMtlExp", "Mtl. Exp", 8},   {DslExp, "TxtDslExp", "Dsl. Exp", 8},
        {WksExp, "TxtWksExp", "Wks. Exp", 8},   {PrtExp, "TxtPrtExp", "Parts. Exp", 8},
    };
    for (const Box& b : boxes) {
        const int row = b.field < KmRun ? b.field : b.field - KmRun;
        fields_[b.field] = form_.addBoxAt(row, b.field < KmRun ? 0 : 1, b.name, QString::fromLatin1(b.label), b.length);
        if (b.field == KmStart || b.field == KmEnd)
            SetWholeNumberBox(fields_[b.field], BigIntColumnLargest);  // kilometre readings
        else if (b.field > KmStart)
            SetNumberBox(fields_[b.field]);
    }
    SetFigurePlaces(f(RateKm), RatePlaces);
    asDateBox(f(Date));
    f(Date)->setText(DefEntryDate.toString(QStringLiteral("dd/MM/yyyy")));
    f(KmRun)->setReadOnly(true);
    f(RunCost)->setReadOnly(true);
    finish(f(No));
    keepsRows(QStringLiteral("Vehicle_Trn"), QStringLiteral("Vt_RefNo"));
    listAtTwips_ = {1500, 1000};
    fraList_->resize(460, 220);
    for (int i = 0; i < FieldCount; ++i) {
        fields_[i]->installEventFilter(this);
        if (i > 0)
            setTabOrder(fields_[i - 1], fields_[i]);
    }
    // A reading or rate retyped and left by mouse or Tab shows its run, cost
    // and income at once, as Enter there does, so what Save stores is what
    // the sheet showed.
    for (const Field figure : {KmStart, KmEnd, RateKm})
        PendingEntry::of(this)->box(f(figure), [this] { Calculate(); });
    resize(760, 460);
    f(No)->setFocus();
}

ListQuery FrmVehTrip::GetQuery()
{
    QTableWidget* grid = fraList_->grid();
    const QString& typed = fraList_->searchText;
    switch (listKind_) {
    case Trips: {
        SetListWidths(grid, {share(34), share(33), share(33), 0});
        const QString day = QStringLiteral("CAST(Vt_Date AS VARCHAR(10))");
        return PrefixList(QStringLiteral("SELECT Vt_No AS \"Trip No\", substr(%1, 9, 2) || '/' || substr(%1, 6, 2) || '/' "
                                         "|| substr(%1, 1, 4) AS \"Date\", Vt_RegNo AS \"Reg No\", Vt_RefNo "
                                         "FROM Vehicle_Trn")
                              .arg(day),
                          QStringLiteral("Vt_No"), typed, QStringLiteral("Vt_Date DESC, Vt_No ASC"));
    }
    case Vehicles:
        // The rate is carried for the pick, not shown: it is kept in ten-thousandths.
        SetListWidths(grid, {share(34), share(33), 0});
        return PrefixList(QStringLiteral("SELECT Vm_RegNo AS \"Reg No\", Vm_Name AS \"Name\", Vm_RateKm FROM Vehicle_Mst"),
                          QStringLiteral("Vm_RegNo"), typed);
    case FromSites:
    case ToSites:
        SetListWidths(grid, {share(60), share(40)});
        return PrefixList(QStringLiteral("SELECT St_Name AS \"SITE NAME\", St_Address AS \"Address\" FROM Site_Mst"),
                          QStringLiteral("St_Name"), typed);
    case Narrations:
        // Each narration once; the hidden copy makes it a list of two columns, as every pickable list is.
        SetListWidths(grid, {kGrid, 0});
        return PrefixList(QStringLiteral("SELECT DISTINCT Vt_TripNarr AS \"Vt_TripNarr\", Vt_TripNarr AS \"Narr\" "
                                         "FROM Vehicle_Trn"),
                          QStringLiteral("Vt_TripNarr"), typed);
    }
    return {};
}

bool FrmVehTrip::Calculate()
{
    const auto run = CalculateTrip(f(KmStart)->text(), f(KmEnd)->text(), f(RateKm)->text());
    if (!run)
        return false;
    f(Income)->setText(TripIncome(f(Income)->text(), f(RunCost)->text(), run->runCost));
    f(KmRun)->setText(run->kmRun);
    f(RunCost)->setText(run->runCost);
    return true;
}

void FrmVehTrip::getDetails()
{
    VehicleMst t;
    t.VtRefNo = qint32(pickedCode_);
    if (!t.GetVehicle_Trn())
        return;
    f(No)->setText(t.VtNo);
    f(Date)->setText(t.VtDate.toString(QStringLiteral("dd/MM/yyyy")));
    f(RegNo)->setText(t.VtRegNo);
    f(From)->setText(t.VtFrom);
    f(To)->setText(t.VtTo);
    f(Narr)->setText(t.VtTripNarr);
    f(KmStart)->setText(QString::number(t.VtKmStart));
    f(KmEnd)->setText(QString::number(t.VtKmEnd));
    f(KmRun)->setText(QString::number(t.VtKmRun));
    f(RateKm)->setText(t.VtRateKm.toString());
    f(RunCost)->setText(t.VtRunCost.toString());
    f(Income)->setText(t.VtIncome.toString());
    f(MtlExp)->setText(t.VtMtlExp.toString());
    f(DslExp)->setText(t.VtDslExp.toString());
    f(WksExp)->setText(t.VtWksExp.toString());
    f(PrtExp)->setText(t.VtPrtExp.toString());
}

void FrmVehTrip::picked(int row)
{
    if (!fraList_->isListed(row))
        return;
    switch (listKind_) {
    case Trips:
        pickedCode_ = fraList_->cell(row, 3).toLongLong();
        getDetails();
        // In Delete the list asks its question and deletes the trip shown
        // through the hold of what was picked (a trip changed or deleted on
        // another workstation meanwhile is refused, never deleted).
        if (mode_ == u"D") {
            fraList_->hide();
            return;
        }
        f(No)->setFocus();
        break;
    case Vehicles:
        f(RegNo)->setText(fraList_->cell(row, 0).trimmed());
        f(RateKm)->setText(Decimal::fromRaw(fraList_->cell(row, 2).toLongLong()).toString());
        f(From)->setFocus();
        break;
    case FromSites:
        f(From)->setText(fraList_->cell(row, 0));
        f(To)->setFocus();
        break;
    case ToSites:
        f(To)->setText(fraList_->cell(row, 0));
        f(Narr)->setFocus();
        break;
    case Narrations:
        f(Narr)->setText(fraList_->cell(row, 0));
        f(KmStart)->setFocus();
        break;
    }
}

RowChange FrmVehTrip::deleteRow()
{
    const bool deleted = DeleteVehicleTrn(Cn(), qint32(pickedCode_));
    pickedCode_ = 0;
    return deleted ? RowChange::Done : RowChange::NoRow;
}

bool FrmVehTrip::valid()
{
    auto refuse = [](QLineEdit* box, const char* message) {
        box->setFocus();
        seams::prompt().message(QString::fromLatin1(message));
        return false;
    };
    // The worked-out figures from the boxes as they stand, whatever was
    // entered with Enter and whatever was only typed.
    const bool costFits = Calculate();
    if (!dateInBox(f(Date)).isValid())
        return refuse(f(Date), "Enter The Date");
    // A reading the kilometre columns cannot hold is refused whole, as a
    // figure above what the books take is, and so is a distance or a cost
    // worked out from readings beyond them.
    for (const Field km : {KmStart, KmEnd}) {
        if (!TripBoxKm(f(km)->text())) {
            RefuseTypedFigure(f(km));
            Calculate();  // from the reading as it was before
            return refuse(f(km), "Invalid Amount");
        }
    }
    if (!TripBoxKm(f(KmRun)->text()))
        return refuse(f(KmEnd), "Invalid Amount");
    if (!costFits)
        return refuse(f(RateKm), "Invalid Amount");
    if (f(No)->text().trimmed().isEmpty())
        return true;  // numbered by its date
    if (f(RegNo)->text().trimmed().isEmpty())
        return refuse(f(RegNo), "Enter the Vehicle Reg.No ");
    if (f(From)->text().trimmed().isEmpty())
        return true;
    if (f(To)->text().trimmed().isEmpty())
        return refuse(f(To), "Enter the Site");
    return true;
}

RowChange FrmVehTrip::write(bool addNew)
{
    VehicleMst t;
    t.VtDate = dateInBox(f(Date));
    t.VtNo = TripNumber(f(No)->text(), t.VtDate);
    t.VtRegNo = f(RegNo)->text().trimmed();
    t.VtFrom = f(From)->text().trimmed();
    t.VtTo = f(To)->text().trimmed();
    t.VtTripNarr = f(Narr)->text().trimmed();
    // valid() refused a reading beyond the columns.
    t.VtKmStart = TripBoxKm(f(KmStart)->text()).value_or(0);
    t.VtKmEnd = TripBoxKm(f(KmEnd)->text()).value_or(0);
    t.VtKmRun = TripBoxKm(f(KmRun)->text()).value_or(0);
    t.VtRateKm = TripBoxNumber(f(RateKm)->text());
    t.VtRunCost = TripBoxNumber(f(RunCost)->text());
    t.VtIncome = TripBoxNumber(f(Income)->text());
    t.VtMtlExp = TripBoxNumber(f(MtlExp)->text());
    t.VtDslExp = TripBoxNumber(f(DslExp)->text());
    t.VtWksExp = TripBoxNumber(f(WksExp)->text());
    t.VtPrtExp = TripBoxNumber(f(PrtExp)->text());
    t.VtRefNo = qint32(pickedCode_);
    if (!t.SaveVehicle_Trn(addNew))
        return RowChange::Refused;  // the record said why; the boxes and the picked trip stay
    pickedCode_ = 0;
    return RowChange::Done;
}

bool FrmVehTrip::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return BankScreen::eventFilter(watched, event);
    int at = -1;
    for (int i = 0; i < FieldCount; ++i)
        if (watched == fields_[i])
            at = i;
    if (at < 0)
        return BankScreen::eventFilter(watched, event);
    const int code = KeyCodeOf(static_cast<QKeyEvent*>(event));
    switch (code) {
    case vk::Return:
        switch (at) {
        case RegNo:
            if (f(RegNo)->text().trimmed().isEmpty()) {
                openList(Vehicles);
                return true;
            }
            break;
        case KmStart:
        case KmEnd:
        case RateKm:
            Calculate();
            break;
        case RunCost:
            f(Income)->setText(TripBoxNumber(f(RunCost)->text()).toString());
            break;
        default:
            break;
        }
        if (at == PrtExp)
            cmdSave_->setFocus();
        else
            fields_[at + 1]->setFocus();
        return true;
    case vk::Up:
        if (at > 0)
            fields_[at - 1]->setFocus();
        return true;
    case vk::Down:
        if (at == Date) {
            f(Date)->setCursorPosition(0);
            return true;
        }
        break;
    case vk::F1: {
        const int kind = at == RegNo ? Vehicles : at == From ? FromSites : at == To ? ToSites : at == Narr ? Narrations : 0;
        if (kind != 0)
            openList(kind);
        return true;
    }
    default:
        break;
    }
    return BankScreen::eventFilter(watched, event);
}

}  // namespace kovra
