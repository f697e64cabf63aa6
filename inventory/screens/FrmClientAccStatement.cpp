/*
 * Implements the client account statement window. The period comes from TradeRegisterWindow's date
 * boxes, and a pick list over Client_Mst supplies the client. Picking a client fills client_ and
 * then writes and shows the statement. ShowReport and ExportWordfile both use whatever client_
 * holds, and neither runs unless period() yields both dates. The list stays open, so several
 * clients can be run for one period.
 */
#include "FrmClientAccStatement.h"

#include "DataAccess.h"
#include "Database.h"
#include "FormStyle.h"
#include "MasterScreenParts.h"
#include "Seams.h"
#include "SharedRoutines.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

namespace kovra {

FrmClientAccStatement::FrmClientAccStatement(QWidget* parent)
    : TradeRegisterWindow(QStringLiteral("FrmClientAccStatement"), QStringLiteral("Client Account Statement"), parent)
{
    QPushButton* toWord = addButton("Command2", QStringLiteral("Export To Word"));
    toWord->setMinimumSize(twipsToPixels(1935), twipsToPixels(375));
    connect(toWord, &QPushButton::clicked, this, &FrmClientAccStatement::ExportWordfile);

    escCloses_ = false;  // only Esc in a date box closes this window
    // The window is the list's host, so the list's rows come from GetQuery.
    fraList_ = new PickList(QString(), *this, this);
    fraList_->stayInFirstColumn = true;
    connect(fraList_, &PickList::picked, this, &FrmClientAccStatement::clientPicked);
    // Closing the list without a pick sends focus back to the From date.
    connect(fraList_, &PickList::closed, this, [this] { medFromDate()->setFocus(); });
    finish(medFromDate());
    resize(twipsToPixels(6815) + 40, twipsToPixels(3675));
}

ListQuery FrmClientAccStatement::GetQuery()
{
    // Only the name shows; the account code is the third column.
    SetListWidths(fraList_->grid(), {5750, 0, 0});
    return PrefixList(QStringLiteral("SELECT Cl_Name AS \"CLIENT NAME\", Cl_City AS \"CITY\", Cl_AcCode FROM Client_Mst"),
                      QStringLiteral("Cl_Name"), fraList_->searchText);
}

void FrmClientAccStatement::run()
{
    QDate from, to;
    if (period(from, to))
        openClientList();
}

void FrmClientAccStatement::openClientList()
{
    // Opens the list at a position and size given in twips, matching the window's width.
    OpenPickListAt(fraList_, 120, 240, 6815, 3375);
}

void FrmClientAccStatement::clientPicked(int row)
{
    // A row the list does not hold is ignored, and client_ keeps the previous client.
    if (!fraList_->isListed(row))
        return;
    client_.acCode = fraList_->cell(row, 2).trimmed();
    client_.name = fraList_->cell(row, 0).trimmed();
    // The district is not a list column, so it is read from Client_Mst by the account code.
    client_.district = GetFieldValue(QStringLiteral("Cl_AcCode"), client_.acCode, QStringLiteral("Client_Mst"),
                                     QStringLiteral("Cl_District"))
                           .toString();
    // The list stays open behind the viewer, for the next client.
    ShowReport();
}

void FrmClientAccStatement::ShowReport()
{
    QDate from, to;
    if (!period(from, to))
        return;
    showReport([&] { WriteClientStatement(Cn(), from, to, client_); });
}

void FrmClientAccStatement::ExportWordfile()
{
    QDate from, to;
    if (!period(from, to))
        return;  // as Enter: nothing until both boxes hold dates
    // The path returned by the export is handed straight to ShellOpenFile.
    runExport([&] { ShellOpenFile(ExportClientStatement(Cn(), from, to, client_)); });
}

}  // namespace kovra
