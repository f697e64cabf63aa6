#pragma once
// The client account statement: one client's sales bills of a period with
// the weight sold on each, page totals every 23 bills and a grand total.

#include <QDate>
#include <QString>

namespace kovra {

class Connection;

// The client the statement is for (all empty before one is chosen).
struct StatementClient {
    QString acCode;
    QString name;
    QString district;
};

// The statement as a text report "ClAcRpt.txt" (or `fileName`). Throws
// DbError or PrintFileError; the earlier file then stays as it was.
void WriteClientStatement(Connection& c, const QDate& from, const QDate& to, const StatementClient& client,
                          const QString& fileName = QStringLiteral("ClAcRpt.txt"));

// The same lines as a word-processor document "ClAcRpt.odt" in the reports
// folder, in a fixed-pitch font, a page break where the text report has a
// form feed. Returns its path. Throws DbError or PrintFileError.
QString ExportClientStatement(Connection& c, const QDate& from, const QDate& to, const StatementClient& client);

}  // namespace kovra
