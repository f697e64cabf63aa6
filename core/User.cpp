/*
 * Looks up and saves users, records logins and actions, and prints the action log. Names are
 * compared without regard to capitals: findUser resolves a typed name, and nameTaken plus a unique
 * key on lower(U_Name) keep saved names apart; keepUserNamesApart adds that key only once no two
 * names clash. CurrentUser is the one User the program acts as. Login fills its id, name and level
 * from the stored row, and UserLogIn records the Login_Trn row that UserLogOut later stamps.
 * beginActivity leaves an Activity_Trn row 'Sent' for settleActivity to replace.
 */
#include "User.h"
#include "NameAtSave.h"
#include <QUuid>
#include <QSqlQuery>
#include "DataAccess.h"
#include "Database.h"
#include "LoginState.h"
#include "PasswordHash.h"
#include "ScreenRegistry.h"
#include "Seams.h"
#include "Startup.h"
#include "TextFormat.h"
#include "TextReport.h"

namespace kovra {

namespace {

QString timeText(const QDateTime& t) { return t.toString(QStringLiteral("HH:mm:ss")); }

// A value for a text column: Null when the caller gave none, cut to the
// column's width (below zero: a column without one, the text kept whole).
QVariant stateValue(const QVariant& v, int width)
{
    // An invalid or null value gives a null string, so the column is written as NULL rather than
    // as empty text.
    if (!v.isValid() || v.isNull())
        return QVariant(QMetaType::fromType<QString>());
    // QString::left keeps the whole text for a negative width, so -1 means no cut.
    return v.toString().left(width);
}

}  // namespace

User& CurrentUser()
{
    static User u;
    return u;
}

// Names match without regard to capitals. A single match is the user whatever its capitals, so
// typing "ann" finds a stored "Ann". With both "Ann" and "ANN" stored, only the one spelled
// exactly as typed is found, and typing "aNN" finds nobody.
std::optional<StoredUser> findUser(Connection& c, const QString& name)
{
    const QString typed = name.trimmed();
    QSqlQuery q = c.exec(QStringLiteral("SELECT U_Id, U_Pwd, U_Level, U_Name FROM Users WHERE ") +
                             c.dialect().equalsNoCase(QStringLiteral("U_Name")) + QStringLiteral(" ORDER BY U_Id"),
                         {typed});
    std::optional<StoredUser> only, exact;
    int found = 0;
    while (q.next()) {
        const StoredUser u{q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toLongLong(), q.value(3).toString()};
        if (++found == 1)
            only = u;
        if (q.value(3).toString() == typed)
            exact = u;
    }
    return found == 1 ? only : exact;
}

bool nameTaken(Connection& c, const QString& name, qint64 userId)
{
    const QString n = name.trimmed();
    // A user who keeps his own name exactly as stored is never refused, even where another user
    // holds it in other capitals. A userId of 0 skips this check.
    if (userId > 0 && c.scalar(QStringLiteral("SELECT 1 FROM Users WHERE U_Id = ? AND U_Name = ?"), {userId, n}).isValid())
        return false;
    return c.scalar(QStringLiteral("SELECT 1 FROM Users WHERE ") + c.dialect().equalsNoCase(QStringLiteral("U_Name")) +
                        QStringLiteral(" AND U_Id <> ?"),
                    {n, userId})
        .isValid();
}

namespace {

// The key that keeps names apart; its name in the catalogue as PostgreSQL folds it.
const QString kNameKey = QStringLiteral("Users_NameNoCase");

bool nameKeyExists(Connection& c)
{
    // PostgreSQL folds the unquoted index name to lower case, so the catalogue is asked for the
    // lower-cased name; to_regclass gives null when no such index exists.
    return c.backend() == Backend::SQLite
        ? c.scalar(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'index' AND name = ?"), {kNameKey}).isValid()
        : !c.scalar(QStringLiteral("SELECT to_regclass(?)"), {kNameKey.toLower()}).isNull();
}

}  // namespace

QStringList namesDifferingInCapitals(Connection& c)
{
    // Ordering by the lowered name and then by U_Id puts each clashing set together, so the loop
    // joins it into one entry such as "Ann, ANN".
    QSqlQuery q = c.exec(QStringLiteral("SELECT lower(U_Name), U_Name FROM Users WHERE lower(U_Name) IN "
                                        "(SELECT lower(U_Name) FROM Users GROUP BY lower(U_Name) HAVING COUNT(*) > 1) "
                                        "ORDER BY lower(U_Name), U_Id"));
    QStringList groups;
    QString group, key;
    while (q.next()) {
        const QString k = q.value(0).toString(), n = q.value(1).toString();
        if (!group.isEmpty() && k == key) {
            group += QStringLiteral(", ") + n;
            continue;
        }
        if (!group.isEmpty())
            groups << group;
        group = n;
        key = k;
    }
    if (!group.isEmpty())
        groups << group;
    return groups;
}

QStringList keepUserNamesApart(Connection& c)
{
    if (nameKeyExists(c))
        return {};
    WriteTransaction tx(c);
    tx.lock(QStringLiteral("users"));  // no user saved between the check and the key
    const QStringList clashes = namesDifferingInCapitals(c);
    // The key is created only when no names clash, since a unique index could not be built over
    // them. When there are clashes, no key is made and the next call checks again.
    if (clashes.isEmpty())
        c.exec(QStringLiteral("CREATE UNIQUE INDEX IF NOT EXISTS ") + kNameKey + QStringLiteral(" ON Users (lower(U_Name))"));
    tx.commit();
    return clashes;
}

void dropUserNameKey(Connection& c, const QString& schemaName)
{
    c.exec(QStringLiteral("DROP INDEX IF EXISTS %1.%2").arg(schemaName, kNameKey));
}

qint64 sp_InsertUser(Connection& c, qint64 id, const QString& name, const QString& passwordHash, qint64 level)
{
    // Blanks around a name are not part of it: " X" would log in as "X"'s double.
    const QString stored = name.trimmed();
    if (stored.isEmpty())
        throw DbError(QStringLiteral("Enter the Username"));
    if (const QString refusal = NameFormRefusal(stored); !refusal.isEmpty())
        throw DbError(refusal);
    WriteTransaction tx(c);
    // An id of zero or below is replaced by GetNextNo over the highest U_Id.
    if (id <= 0)
        id = GetNextNo(c, QStringLiteral("SELECT MAX(U_Id) FROM Users"));
    c.exec(QStringLiteral("INSERT INTO Users (U_Id, U_Name, U_Pwd, U_Level) VALUES (?, ?, ?, ?)"),
           {id, stored, passwordHash, level});
    tx.commit();
    return id;
}

// UPass is written to U_Pwd as it stands, and that is the column Login checks with verifyPassword,
// so UPass must hold the hash by now. It is cleared only after the commit, so a refused save
// leaves it in place.
QVariant User::SaveUser(bool addNew, User* logger)
{
    Uname = Uname.trimmed();
    if (Uname.isEmpty())
        throw DbError(QStringLiteral("Enter the Username"));
    Connection& c = Cn();
    if (const QString refusal = NameFormRefusal(c, QStringLiteral("Users"), QStringLiteral("U_Name"),
                                                QStringLiteral("U_Id"), Uname, addNew ? QVariant() : QVariant(UId));
        !refusal.isEmpty())
        throw DbError(refusal);
    WriteTransaction tx(c);
    // The screen checked the name; another workstation may have taken it since.
    tx.lock(QStringLiteral("users"));
    if (nameTaken(c, Uname, addNew ? 0 : UId))
        throw UserNameTaken();
    (logger ? *logger : *this).UserActivity(addNew ? QStringLiteral("Created User") : QStringLiteral("Edited User"), Uname);
    if (addNew) {
        UId = sp_InsertUser(c, 0, Uname, UPass, Ulevel);
    } else {
        c.exec(QStringLiteral("UPDATE Users SET U_Name = ?, U_Pwd = ?, U_Level = ? WHERE U_Id = ?"),
               {Uname, UPass, Ulevel, UId});
    }
    tx.commit();
    UPass.clear();
    return {};
}

bool User::Login(bool trackActions)
{
    if (trackActions)
        TrackUserActions = true;
    const QString typed = UPass;
    UPass.clear();  // the password lives no longer than the check
    const std::optional<StoredUser> found = findUser(Cn(), Uname);
    // An unknown name is refused after the same check of the password as a
    // known one (against a hash of nothing anyone knows), so the time a
    // refusal takes does not tell which names are users.
    static const QString nobodysHash = hashPassword(QUuid::createUuid().toString());
    const bool passwordMatches = verifyPassword(found ? found->passwordHash : nobodysHash, typed);
    if (!found) {
        UserActivity(QStringLiteral("Login Fail Due To Incorrect Username/Password"));
        return false;
    }
    // A wrong password for a known name is refused without an activity row.
    if (!passwordMatches)
        return false;
    // The log and the program name the user as he is stored, not as typed.
    Uname = found->name;
    Ulevel = found->level;
    UId = found->id;
    UserLogIn();
    return true;
}

void User::UserLogIn()
{
    const QDateTime now = seams::clock().now();
    Connection& c = Cn();
    {
        WriteTransaction tx(c);
        // The new row's id is kept in loginRowId_, so that UserLogOut stamps this same row's
        // logout time.
        loginRowId_ = GetNextNo(c, QStringLiteral("SELECT MAX(Lm_Id) FROM Login_Trn"));
        c.exec(QStringLiteral("INSERT INTO Login_Trn (Lm_Id, Lm_Date, Lm_Host, Lm_User, Lm_LinTime) VALUES (?, ?, ?, ?, ?)"),
               {loginRowId_, now, ComputerName, Uname, timeText(now)});
        tx.commit();
    }
    UserActivity(QStringLiteral("Logged in"));
}

void User::UserLogOut()
{
    // Without a login row from this session, only the logout activity is written.
    if (loginRowId_ > 0)
        Cn().exec(QStringLiteral("UPDATE Login_Trn SET Lm_LotTime = ? WHERE Lm_Id = ?"),
                  {timeText(seams::clock().now()), loginRowId_});
    UserActivity(QStringLiteral("Logged Out"));
}

void User::UserActivity(const QString& action, const QVariant& preState, const QVariant& postState)
{
    beginActivityAs(action, preState, postState);
}

User::PendingActivity User::beginActivity(const QString& action, const QVariant& preState)
{
    return beginActivityAs(action, preState, QStringLiteral("Sent"));
}

User::PendingActivity User::beginActivityAs(const QString& action, const QVariant& preState, const QVariant& postState)
{
    const QDateTime now = seams::clock().now();
    // The clock is read before this check. An action whose text contains "Add" or "View", capitals
    // counting, is never written, and nothing is written while TrackUserActions is off: "Added
    // Item" is skipped, while "Deleted Item" is written.
    if (action.contains(QLatin1String("Add")) || action.contains(QLatin1String("View")) || !TrackUserActions)
        return {};
    // The trimmed, 100-character action is also returned, so settleActivity matches the row by
    // exactly what was stored.
    const QString stored = action.trimmed().left(100);
    Cn().exec(QStringLiteral("INSERT INTO Activity_Trn (Am_Date, Am_Time, Am_Host, Am_UserId, Am_Action, Am_PreState, "
                             "Am_PostState, Am_AppVersion) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
              {now, timeText(now), HostName, UId, stored, stateValue(preState, -1), stateValue(postState, 255),
               AppVersionNo});
    return {now, stored, true};
}

void User::settleActivity(const PendingActivity& begun, const QString& outcome)
{
    if (!begun.written)
        return;
    // Every row matching date, host (a null host compared as empty), user, action and 'Sent' gets
    // the outcome. A DbError is swallowed here, so a failed settle does not interrupt the caller.
    try {
        // The log has no key: the row is the one this workstation's user
        // wrote at that moment for that action and has not settled yet.
        Cn().exec(QStringLiteral("UPDATE Activity_Trn SET Am_PostState = ? WHERE Am_Date = ? AND COALESCE(Am_Host, '') = ? "
                                 "AND Am_UserId = ? AND Am_Action = ? AND Am_PostState = 'Sent'"),
                  {stateValue(outcome, 255), begun.at, HostName.isNull() ? QStringLiteral("") : HostName, UId, begun.action});
    } catch (const DbError&) {
    }
}

namespace {

QDate reportDate(const QString& text)
{
    const QString t = text.trimmed();
    const QDate d = QDate::fromString(t, ShortDateFormat);
    // Text that fits neither the short date format nor d/M/yyyy gives an invalid date.
    return d.isValid() ? d : QDate::fromString(t, QStringLiteral("d/M/yyyy"));
}

}  // namespace

void User::ShowActivityRpt(const QString& frDate, const QString& toDate, const QString& userName, const QString& action)
{
    // The To date counts whole: actions up to the end of that day.
    QString sql = QStringLiteral("SELECT Am_Date, Am_Time, U_Name, Am_Action, Am_PreState, Am_PostState "
                                 "FROM Activity_Trn, Users WHERE U_Id = Am_UserId AND Am_Date >= ? AND Am_Date < ?");
    // One day is added to the To date and compared with <, so an action at any time on that last
    // day is included.
    QVariantList binds{reportDate(frDate), reportDate(toDate).addDays(1)};
    if (!userName.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND U_Name = ?");
        binds << userName.trimmed();
    }
    if (!action.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND Am_Action = ?");
        binds << action.trimmed();
    }
    sql += QStringLiteral(" ORDER BY U_Name, Am_Date, Am_Time, Am_Action");

    // The widths add up to 109 (9+10+10+30+30+20), which becomes RptWidth for the centred title
    // and the dash rule.
    const int widths[] = {9, 10, 10, 30, 30, 20};
    RptWidth = 0;
    for (int w : widths)
        RptWidth += w;
    auto line = [&](const QStringList& cells) {
        QString out;
        for (int i = 0; i < cells.size(); ++i)
            out += FixWidth(cells[i], widths[i]);
        return out;
    };

    // Lines go out through writeLine as they stand, so RptPrintLine's page heads and form feeds
    // are not used here.
    TextReport rpt(QStringLiteral("Action.txt"));
    RptTitle = CenterText(QStringLiteral("User Actions From ") + frDate + QStringLiteral(" To ") + toDate, RptWidth);
    RptColHead = line({QStringLiteral("Date"), QStringLiteral("Time"), QStringLiteral("User"), QStringLiteral("Action"),
                       QStringLiteral("Previous"), QStringLiteral("Current")});
    RecordSet r;
    // When the query opens no record set, the report is still closed and shown, with no lines in
    // it.
    if (r.open(Cn(), sql, binds)) {
        rpt.writeLine(RptColHead);
        rpt.writeLine(DashLine(RptWidth));
        rpt.writeLine(QString());
        for (; !r.eof(); r.moveNext()) {
            rpt.writeLine(line({toDateTime(r.value(QStringLiteral("Am_Date"))).toString(QStringLiteral("dd/MM/yy")),
                                r.text(QStringLiteral("Am_Time")), r.text(QStringLiteral("U_Name")),
                                r.text(QStringLiteral("Am_Action")), r.text(QStringLiteral("Am_PreState")),
                                r.text(QStringLiteral("Am_PostState"))}));
            rpt.writeLine(QString());
        }
    }
    // The report is closed before the viewer opens, since until then the new file does not replace
    // an older report.
    rpt.close();
    ScreenRegistry::openViewer(QStringLiteral("FrmViewReport"));
}

}  // namespace kovra
