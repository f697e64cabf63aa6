// The clerk's walk itself: a small window of the test's own, opened in the
// main window by name, with one planted fault of each kind the walk looks
// for. Each is caught by the matching check and cut down to a short list of
// steps; the same window without a fault walks clean.

#include "FigureCap.h"
#include "PendingEntry.h"
#include "ProgramScreens.h"
#include "Seams.h"
#include "WalkFixture.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QCloseEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSqlQuery>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

using namespace kovra;
using namespace kovra::test;

namespace {

enum class Fault {
    None,
    FigureFromBeforeTyping,
    UnseenRowChanged,
    WorkedOutLeftStale,
    TooManyDecimalsStored,
    UnshownColumnWritten,
    PostingLedgerLeftStale,
    LineBelowAnEmptyRowDropped,
    NewRowSavedSilentlyAsNothing,
    StoredYetToldNotSaved,
    SaveGreyed,
    BlankStoredOtherwise,
    OtherWorkstationOverwritten,
    TypedOverDeletesLoaded,
    ItemOfNoLineMoved,
    ItemMovedOffItsLine,
    AnswerIgnoredAtSave,
    StandInTakesTheAmount,
    TakenNameCheckedAtEnterOnly,
    EngineLeavesNameToWindow,
    EngineTakesRefusedFigure,
    SetupRewrittenAsRead,
    PendingTakeIgnoredAtSave,
    LedgerGoneStoredOn,
    OpenedLinesSwapped,
    ChangeKeepsStoredStart,
    RenameStoredOnTheOpened,
};

Fault& planted()
{
    static Fault f = Fault::None;
    return f;
}

// Save asks whether a row with a start and no end ends where it starts;
// Yes fills the end box before the save (as a pending Enter's question does).
bool& asksForTheEnd()
{
    static bool asks = false;
    return asks;
}

// Enter in the start box fills an empty end box with the start; Save takes
// a start typed and not entered as Enter would (a pending date filling its
// month and year).
bool& entersTheEndFromTheStart()
{
    static bool enters = false;
    return enters;
}

// Save with a name other than the row's opened renames that row (as a
// master's Modify does), rather than adding one beside it; the row keeps
// its number (Wp_Note: the name it was first stored under) through a
// rename.
bool& renamesWhatItOpened()
{
    static bool renames = false;
    return renames;
}

// Save refuses a ledger no row of Walk_Ledger names (deleted or renamed on
// another workstation after it was typed), in words, nothing written.
bool& holdsItsLedger()
{
    static bool holds = false;
    return holds;
}

// Save adds a row of nothing under a ledger typed that no row is named by,
// posting to and from CASH (as a member's sponsor no member holds is added).
bool& standsInForTheLedger()
{
    static bool adds = false;
    return adds;
}

// The window's save as another workstation runs it, with no window in
// front: a row of the name and its posting, written over whatever the name
// held, in one transaction. Refused in words when another row holds the name
// (asked inside the transaction: with the fault, the window's own test at
// Enter and Save is all there is) or the amount is below zero or has more
// decimals than its box keeps (with the fault, the box's refusal is all
// there is).
QString saveRowElsewhere(const QString& name, const Decimal& amount)
{
    WriteTransaction tx(Cn());
    if (planted() != Fault::EngineLeavesNameToWindow &&
        Cn().exec(QStringLiteral("SELECT 1 FROM Walk_Planted WHERE Wp_Name = ?"), {name}).next())
        return QStringLiteral("%1 Already Exists").arg(name);
    if (planted() != Fault::EngineTakesRefusedFigure && (amount < Decimal() || amount.cut(AmountPlaces) != amount))
        return QStringLiteral("Invalid Amount");
    for (const char* t : {"Walk_Planted WHERE Wp_Name", "Walk_Line WHERE Wl_Name", "Walk_Posting WHERE Wpo_Name"})
        Cn().exec(QStringLiteral("DELETE FROM %1 = ?").arg(QLatin1String(t)), {name});
    Cn().exec(QStringLiteral("INSERT INTO Walk_Planted (Wp_Name, Wp_Start, Wp_End, Wp_Run, Wp_Amt, Wp_Ledger) VALUES (?, 0, 0, 0, ?, 'CASH')"),
              {name, amount.toDb()});
    Cn().exec(QStringLiteral("INSERT INTO Walk_Posting (Wpo_Name, Wpo_DCode, Wpo_CCode, Wpo_Amt) VALUES (?, 'CASH', 'CASH', ?)"),
              {name, amount.toDb()});
    tx.commit();
    return {};
}

// Every instance of the window opened, to see which still stand.
QList<QPointer<QWidget>>& instances()
{
    static QList<QPointer<QWidget>> all;
    return all;
}

// The grid's cell editor, named so that the walk reads what it holds.
class NamedEditor : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QWidget* e = QStyledItemDelegate::createEditor(parent, option, index);
        e->setObjectName(QStringLiteral("CellEditor"));
        return e;
    }
};

// Names a row by its name; start and end kilometres, the run worked out as
// end - start, an amount of two decimals, a ledger the amount is posted to
// (against CASH) and a grid of three lines. Save writes the row named, its
// lines in order and its posting, and sets each item a line names to the
// row's amount (as a purchase sets its items' rates).
// Opened as "FrmWalkLeftOpen", it will not close while its name box holds
// a name: it says so and sends the cursor back to its end box by a timer.
class FrmWalkPlanted : public QWidget {
public:
    explicit FrmWalkPlanted(const char* name = "FrmWalkPlanted") : refusesToClose_(qstrcmp(name, "FrmWalkLeftOpen") == 0)
    {
        instances() << this;
        setObjectName(QLatin1String(name));
        auto* layout = new QVBoxLayout(this);
        const auto box = [&](const char* name, const char* pattern) {
            auto* b = new QLineEdit(this);
            b->setObjectName(QLatin1String(name));
            b->setValidator(new QRegularExpressionValidator(QRegularExpression(QLatin1String(pattern)), b));
            layout->addWidget(b);
            return b;
        };
        name_ = box("TxtName", "[A-Z ]{0,20}");
        start_ = box("TxtStart", "\\d{0,7}");
        end_ = box("TxtEnd", "\\d{0,7}");
        amount_ = box("TxtAmount", "\\d{0,9}(\\.\\d{0,4})?");
        ledger_ = box("TxtLedger", "[A-Z ]{0,20}");
        lines_ = new QTableWidget(3, 1, this);
        lines_->setObjectName(QStringLiteral("MsfLines"));
        lines_->setEditTriggers(QAbstractItemView::AllEditTriggers);
        lines_->setItemDelegate(new NamedEditor(lines_));
        lines_->horizontalHeader()->setStretchLastSection(true);
        layout->addWidget(lines_);
        run_ = new QLineEdit(this);
        run_->setObjectName(QStringLiteral("TxtRun"));
        run_->setReadOnly(true);
        layout->addWidget(run_);
        // A box never shown (as a narration frame before its question is
        // answered): a click there does nothing and keys go elsewhere.
        box("TxtNote", "[A-Z ]{0,20}")->hide();
        auto* add = new QPushButton(QStringLiteral("&Add"), this);
        add->setObjectName(QStringLiteral("CmdAdd"));
        auto* save = new QPushButton(QStringLiteral("&Save"), this);
        save->setObjectName(QStringLiteral("CmdSave"));
        auto* remove = new QPushButton(QStringLiteral("&Delete"), this);
        remove->setObjectName(QStringLiteral("CmdDelete"));
        layout->addWidget(add);
        layout->addWidget(save);
        layout->addWidget(remove);
        // F1 in the name box lists the stored rows; Enter on one opens it.
        list_ = new QTableWidget(0, 1, this);
        list_->setObjectName(QStringLiteral("MsfList"));
        list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
        list_->hide();
        list_->installEventFilter(this);
        layout->addWidget(list_);
        name_->installEventFilter(this);
        connect(remove, &QPushButton::clicked, this, &FrmWalkPlanted::remove);
        for (QLineEdit* b : {name_, start_, end_, amount_, ledger_})
            connect(b, &QLineEdit::returnPressed, this, [this, b] {
                // A new row's name is checked as it is entered (and again at Save).
                if (b == name_ && takenByAnother(name_->text().trimmed())) {
                    seams::prompt().message(QStringLiteral("%1 Already Exists").arg(name_->text().trimmed()));
                    return;
                }
                if (b == start_)
                    takeStart();
                if (b == start_ || planted() != Fault::WorkedOutLeftStale)
                    workOutRun();
                b->nextInFocusChain()->setFocus();
            });
        amount_->installEventFilter(this);
        connect(add, &QPushButton::clicked, this, [this] {
            for (QLineEdit* b : {name_, start_, end_, amount_, ledger_, run_})
                b->clear();
            lines_->clearContents();
            opened_.clear();
            name_->setFocus();
        });
        connect(save, &QPushButton::clicked, this, &FrmWalkPlanted::save);
        // This one closes on Esc, the shortcut of its Close button, as the
        // program's entry windows do.
        if (qstrcmp(name, "FrmWalkEsc") == 0) {
            auto* close = new QPushButton(QStringLiteral("Close"), this);
            close->setObjectName(QStringLiteral("CmdClose"));
            close->setShortcut(QKeySequence(Qt::Key_Escape));
            connect(close, &QPushButton::clicked, this, &QWidget::close);
            layout->addWidget(close);
        }
        if (entersTheEndFromTheStart()) {
            PendingEntry* pending = PendingEntry::of(this);
            pending->box(start_, [this] { takeStart(); });
            pending->guard({save});
        }
        // With the fault, Save stays greyed: no press of it does anything.
        save->setEnabled(planted() != Fault::SaveGreyed);
        remove->setEnabled(planted() != Fault::SaveGreyed);
    }

protected:
    void closeEvent(QCloseEvent* event) override
    {
        if (refusesToClose_ && !name_->text().trimmed().isEmpty()) {
            seams::prompt().message(QStringLiteral("The run is not ended: the window stays open"));
            QTimer::singleShot(0, end_, [box = QPointer<QLineEdit>(end_)] {
                if (box)
                    box->setFocus();
            });
            event->ignore();
            return;
        }
        QWidget::closeEvent(event);
    }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == amount_ && event->type() == QEvent::FocusIn)
            amountAtFocus_ = amount_->text();
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (watched == name_ && key == Qt::Key_F1) {
                QSqlQuery q = Cn().exec(QStringLiteral("SELECT Wp_Name FROM Walk_Planted ORDER BY Wp_Name"));
                list_->setRowCount(0);
                while (q.next()) {
                    list_->insertRow(list_->rowCount());
                    list_->setItem(list_->rowCount() - 1, 0, new QTableWidgetItem(q.value(0).toString()));
                }
                list_->show();
                list_->setFocus();
                return true;
            }
            if (watched == list_ && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
                if (const QTableWidgetItem* i = list_->item(qMax(0, list_->currentRow()), 0))
                    open(i->text());
                list_->hide();
                name_->setFocus();
                return true;
            }
        }
        return QWidget::eventFilter(watched, event);
    }

private:
    // The row as stored now, as text; empty when there is none.
    static QString storedRow(const QString& name)
    {
        QSqlQuery q = Cn().exec(QStringLiteral("SELECT Wp_Start, Wp_End, Wp_Run, Wp_Amt, Wp_Ledger FROM Walk_Planted WHERE Wp_Name = ?"), {name});
        if (!q.next())
            return {};
        QStringList f;
        for (int i = 0; i < 5; ++i)
            f << q.value(i).toString();
        QSqlQuery l = Cn().exec(QStringLiteral("SELECT Wl_Text FROM Walk_Line WHERE Wl_Name = ? ORDER BY Wl_Serial"), {name});
        while (l.next())
            f << l.value(0).toString();
        return f.join(u'|');
    }
    // Shows the row stored under `name` and remembers it as opened.
    void open(const QString& name)
    {
        QSqlQuery q = Cn().exec(QStringLiteral("SELECT Wp_Start, Wp_End, Wp_Run, Wp_Amt, Wp_Ledger FROM Walk_Planted WHERE Wp_Name = ?"), {name});
        if (!q.next())
            return;
        name_->setText(name);
        start_->setText(q.value(0).toString());
        end_->setText(q.value(1).toString());
        run_->setText(q.value(2).toString());
        amount_->setText(Decimal::fromDb(q.value(3)).toString());
        ledger_->setText(q.value(4).toString() == u"CASH" ? QString() : q.value(4).toString());
        lines_->clearContents();
        QSqlQuery l = Cn().exec(QStringLiteral("SELECT Wl_Text FROM Walk_Line WHERE Wl_Name = ? ORDER BY Wl_Serial"), {name});
        for (int r = 0; l.next() && r < lines_->rowCount(); ++r)
            lines_->setItem(r, 0, new QTableWidgetItem(l.value(0).toString()));
        // With the fault, a row opened shows its first two lines the other
        // way round.
        if (planted() == Fault::OpenedLinesSwapped && lines_->item(0, 0) && lines_->item(1, 0)) {
            QTableWidgetItem* first = lines_->takeItem(0, 0);
            lines_->setItem(0, 0, lines_->takeItem(1, 0));
            lines_->setItem(1, 0, first);
        }
        // The figure before any typing is the one opened.
        amountAtFocus_ = amount_->text();
        opened_ = name;
        openedRow_ = storedRow(name);
    }
    // The row opened, changed or deleted on another workstation since: the
    // refusal in the clerk's words, else empty.
    QString changedElsewhere(const QString& name) const
    {
        if (opened_.isEmpty() || name != opened_ || planted() == Fault::OtherWorkstationOverwritten)
            return {};
        const QString now = storedRow(name);
        if (now.isEmpty())
            return QStringLiteral("%1 no longer exists. Nothing was saved.").arg(name);
        return now == openedRow_ ? QString() : QStringLiteral("%1 was changed on another workstation; nothing was saved.").arg(name);
    }
    // A name another row holds, typed for a row not opened under it.
    bool takenByAnother(const QString& name) const
    {
        return !name.isEmpty() && name != opened_ && !storedRow(name).isEmpty();
    }
    // Deletes the row the name box names (with the fault, the one opened).
    void remove()
    {
        const QString name = planted() == Fault::TypedOverDeletesLoaded && !opened_.isEmpty() ? opened_ : name_->text().trimmed();
        if (const QString refused = changedElsewhere(name); !refused.isEmpty()) {
            seams::prompt().message(refused);
            return;
        }
        if (name.isEmpty() || storedRow(name).isEmpty()) {
            seams::prompt().message(QStringLiteral("No Record Found"));
            return;
        }
        WriteTransaction tx(Cn());
        for (const char* t : {"Walk_Planted WHERE Wp_Name", "Walk_Line WHERE Wl_Name", "Walk_Posting WHERE Wpo_Name"})
            Cn().exec(QStringLiteral("DELETE FROM %1 = ?").arg(QLatin1String(t)), {name});
        tx.commit();
        for (QLineEdit* b : {name_, start_, end_, amount_, ledger_, run_})
            b->clear();
        lines_->clearContents();
        opened_.clear();
        seams::prompt().message(QStringLiteral("Deleted Successfully"));
    }
    // Enter in the start box: an empty end takes the start (the end as it
    // stood before is kept for the fault that saves it).
    void takeStart()
    {
        endBeforeTake_ = end_->text();
        if (entersTheEndFromTheStart() && end_->text().isEmpty())
            end_->setText(start_->text());
    }
    // What Enter works out: the run (with the fault, only Enter in the start box does).
    void workOutRun() { run_->setText(QString::number(end_->text().toLongLong() - start_->text().toLongLong())); }
    void save()
    {
        // What a cell being typed into holds is taken first.
        if (auto* editor = lines_->findChild<QWidget*>(QStringLiteral("CellEditor")); editor && editor->isVisible())
            emit lines_->itemDelegate()->commitData(editor);
        // A row opened and given another name is renamed (with the fault,
        // its rows are written under the name it was opened by).
        const bool renaming = renamesWhatItOpened() && !opened_.isEmpty() && !name_->text().trimmed().isEmpty() &&
                              name_->text().trimmed() != opened_ && !storedRow(opened_).isEmpty();
        const QString name = renaming && planted() == Fault::RenameStoredOnTheOpened ? opened_ : name_->text().trimmed();
        if (name.isEmpty()) {
            seams::prompt().message(QStringLiteral("Enter Name"));
            name_->setFocus();
            return;
        }
        // With the fault, the figure the box held when it took the focus.
        const QString amountText = planted() == Fault::FigureFromBeforeTyping ? amountAtFocus_ : amount_->text();
        if (planted() != Fault::TooManyDecimalsStored && TooManyDecimals(amountText, AmountPlaces)) {
            seams::prompt().message(QStringLiteral("Invalid Amount"));
            amount_->setFocus();
            return;
        }
        // With the fault, the end as it stood before the answer.
        const QString endBefore = end_->text();
        if (asksForTheEnd() && !start_->text().isEmpty() && end_->text().isEmpty() &&
            seams::prompt().askYesNo(QStringLiteral("Does The Run End Where It Starts?"), {}, true))
            end_->setText(start_->text());
        const qint64 start = start_->text().toLongLong(),
                     end = (planted() == Fault::AnswerIgnoredAtSave        ? endBefore
                            : planted() == Fault::PendingTakeIgnoredAtSave ? endBeforeTake_
                                                                           : end_->text())
                               .toLongLong();
        const qint64 run = planted() == Fault::WorkedOutLeftStale ? run_->text().toLongLong() : end - start;
        const Decimal amount = Decimal::parse(amountText).value_or(Decimal());
        // A row saved with no ledger posts to and from CASH (with the
        // fault, to another ledger no box showed).
        QString ledger = ledger_->text().trimmed();
        if (ledger.isEmpty())
            ledger = planted() == Fault::BlankStoredOtherwise ? QStringLiteral("SUSPENSE") : QStringLiteral("CASH");
        if (const QString refused = changedElsewhere(name); !refused.isEmpty()) {
            seams::prompt().message(refused);
            return;
        }
        if (holdsItsLedger() && planted() != Fault::LedgerGoneStoredOn && ledger != u"CASH" &&
            !Cn().exec(QStringLiteral("SELECT 1 FROM Walk_Ledger WHERE Wlg_Name = ?"), {ledger}).next()) {
            seams::prompt().message(QStringLiteral("%1 was deleted on another workstation: nothing was saved.").arg(ledger));
            return;
        }
        // With the fault, the name is checked only as it was entered.
        if (planted() != Fault::TakenNameCheckedAtEnterOnly && takenByAnother(name)) {
            seams::prompt().message(QStringLiteral("%1 Already Exists").arg(name));
            return;
        }
        const bool stored = Cn().exec(QStringLiteral("SELECT 1 FROM Walk_Planted WHERE Wp_Name = ?"), {name}).next();
        // With the fault, a new row is neither stored nor told, and the boxes
        // are emptied as after a save.
        if (planted() == Fault::NewRowSavedSilentlyAsNothing && !stored) {
            for (QLineEdit* b : {name_, start_, end_, amount_, ledger_, run_})
                b->clear();
            lines_->clearContents();
            return;
        }
        // With the fault, a stored row keeps its start (and the run from it)
        // whatever the box shows.
        qint64 startStored = start, runStored = run;
        if (planted() == Fault::ChangeKeepsStoredStart && stored) {
            startStored = Cn().scalar(QStringLiteral("SELECT Wp_Start FROM Walk_Planted WHERE Wp_Name = ?"), {name}).toLongLong();
            runStored = end - startStored;
        }
        WriteTransaction tx(Cn());
        if (standsInForTheLedger() && ledger != u"CASH" && ledger != name &&
            !Cn().exec(QStringLiteral("SELECT 1 FROM Walk_Planted WHERE Wp_Name = ?"), {ledger}).next()) {
            // With the fault, the row takes the amount typed for the row shown.
            const qint64 amt = planted() == Fault::StandInTakesTheAmount ? amount.toDb().toLongLong() : 0;
            Cn().exec(QStringLiteral("INSERT INTO Walk_Planted (Wp_Name, Wp_Start, Wp_End, Wp_Run, Wp_Amt, Wp_Ledger) "
                                     "VALUES (?, 0, 0, 0, ?, 'CASH')"), {ledger, amt});
            Cn().exec(QStringLiteral("INSERT INTO Walk_Posting (Wpo_Name, Wpo_DCode, Wpo_CCode, Wpo_Amt) VALUES (?, 'CASH', 'CASH', ?)"),
                      {ledger, amt});
        }
        const QVariant number =
            Cn().scalar(QStringLiteral("SELECT Wp_Note FROM Walk_Planted WHERE Wp_Name = ?"), {renaming ? opened_ : name});
        if (renaming)
            for (const char* t : {"Walk_Planted WHERE Wp_Name", "Walk_Line WHERE Wl_Name", "Walk_Posting WHERE Wpo_Name"})
                Cn().exec(QStringLiteral("DELETE FROM %1 = ?").arg(QLatin1String(t)), {opened_});
        Cn().exec(QStringLiteral("DELETE FROM Walk_Planted WHERE Wp_Name = ?"), {name});
        Cn().exec(QStringLiteral("INSERT INTO Walk_Planted (Wp_Name, Wp_Start, Wp_End, Wp_Run, Wp_Amt, Wp_Ledger) VALUES (?, ?, ?, ?, ?, ?)"),
                  {name, startStored, end, runStored, amount.toDb(), ledger});
        // The lines in order, an empty row skipped (with the fault, the lines below it are lost).
        Cn().exec(QStringLiteral("DELETE FROM Walk_Line WHERE Wl_Name = ?"), {name});
        int serial = 0;
        for (int r = 0; r < lines_->rowCount(); ++r) {
            const QString text = lines_->item(r, 0) ? lines_->item(r, 0)->text().trimmed() : QString();
            if (text.isEmpty() && planted() == Fault::LineBelowAnEmptyRowDropped)
                break;
            if (!text.isEmpty())
                Cn().exec(QStringLiteral("INSERT INTO Walk_Line (Wl_Name, Wl_Serial, Wl_Text) VALUES (?, ?, ?)"), {name, ++serial, text});
        }
        // The posting (with the fault, a posting made before keeps its ledger).
        if (planted() == Fault::PostingLedgerLeftStale && stored) {
            Cn().exec(QStringLiteral("UPDATE Walk_Posting SET Wpo_Amt = ? WHERE Wpo_Name = ?"), {amount.toDb(), name});
        } else {
            Cn().exec(QStringLiteral("DELETE FROM Walk_Posting WHERE Wpo_Name = ?"), {name});
            Cn().exec(QStringLiteral("INSERT INTO Walk_Posting (Wpo_Name, Wpo_DCode, Wpo_CCode, Wpo_Amt) VALUES (?, ?, 'CASH', ?)"),
                      {name, ledger, amount.toDb()});
        }
        // The items the lines name take the amount (with the faults, every
        // item, or the amount a paisa on).
        Cn().exec(planted() == Fault::ItemOfNoLineMoved
                      ? QStringLiteral("UPDATE Walk_Item SET Wi_Amt = ?")
                      : QStringLiteral("UPDATE Walk_Item SET Wi_Amt = ? WHERE Wi_Name IN (SELECT Wl_Text FROM Walk_Line WHERE Wl_Name = ?)"),
                  planted() == Fault::ItemOfNoLineMoved
                      ? QVariantList{amount.toDb()}
                      : QVariantList{amount.toDb().toLongLong() + (planted() == Fault::ItemMovedOffItsLine ? 100 : 0), name});
        if (renamesWhatItOpened())
            Cn().exec(QStringLiteral("UPDATE Walk_Planted SET Wp_Note = ? WHERE Wp_Name = ?"),
                      {number.isNull() ? QVariant(name) : number, name});
        // With the fault, a column no box shows takes the name typed.
        if (planted() == Fault::UnshownColumnWritten)
            Cn().exec(QStringLiteral("UPDATE Walk_Planted SET Wp_Note = ? WHERE Wp_Name = ?"), {name, name});
        if (planted() == Fault::UnseenRowChanged)
            Cn().exec(QStringLiteral("UPDATE Walk_Planted SET Wp_Amt = Wp_Amt + 10000 WHERE Wp_Name <> ? AND Wp_Name <> ?"),
                      {name, opened_});
        tx.commit();
        run_->setText(QString::number(run));
        opened_ = name;
        openedRow_ = storedRow(name);
        // With the fault, the row stands and the clerk is told it does not.
        seams::prompt().message(planted() == Fault::StoredYetToldNotSaved
                                    ? QStringLiteral("The entry could not be saved: the list is busy")
                                    : QStringLiteral("Saved Succesfully"));
    }

    QLineEdit *name_, *start_, *end_, *amount_, *ledger_, *run_;
    QTableWidget *lines_, *list_;
    QString opened_, openedRow_;
    QString amountAtFocus_;
    QString endBeforeTake_;
    bool refusesToClose_;
};

WalkDescription plantedDescription()
{
    WalkDescription d;
    d.window = QStringLiteral("FrmWalkPlanted");
    d.table = QStringLiteral("Walk_Planted");
    d.key = {QStringLiteral("TxtName")};
    d.keySql = QStringLiteral("Wp_Name");
    d.fields = {{QStringLiteral("TxtStart"), QStringLiteral("Wp_Start"), Shown::Whole},
                {QStringLiteral("TxtEnd"), QStringLiteral("Wp_End"), Shown::Whole},
                {QStringLiteral("TxtAmount"), QStringLiteral("Wp_Amt"), Shown::Amount},
                {QStringLiteral("TxtLedger"), QStringLiteral("Wp_Ledger"), Shown::Text, -1, QStringLiteral("CASH")}};
    d.grid = QStringLiteral("MsfLines");
    d.editor = QStringLiteral("CellEditor");
    d.lineTable = QStringLiteral("Walk_Line");
    d.lineKeySql = QStringLiteral("Wl_Name");
    d.lineOrder = QStringLiteral("Wl_Serial");
    d.lineFields = {{QStringLiteral("MsfLines"), QStringLiteral("Wl_Text"), Shown::Text, 0}};
    d.writes = {{QStringLiteral("Walk_Planted"), QStringLiteral("Wp_Name")}, {QStringLiteral("Walk_Line"), QStringLiteral("Wl_Name")},
                {QStringLiteral("Walk_Posting"), QStringLiteral("Wpo_Name")},
                {QStringLiteral("Walk_Item"), QStringLiteral("'ITEM ' || Wi_Name")}};
    // The items a row's lines name take its amount.
    d.carried = {{QStringLiteral("Walk_Item"), {QStringLiteral("Wi_Amt")}}};
    d.lineMoves = {{QStringLiteral("Walk_Item"), QStringLiteral("Wi_Name"), QStringLiteral("Wl_Text"),
                    {{QStringLiteral("Wi_Amt"), QStringLiteral("(SELECT Wp_Amt FROM Walk_Planted WHERE Wp_Name = Wl_Name)")}}}};
    d.defaulted = {{QStringLiteral("Walk_Line"), {QStringLiteral("Wl_Serial")}}};
    d.postings = {{QStringLiteral("the row posts its amount from its ledger to CASH"),
                   QStringLiteral("SELECT Wp_Name, NULL, Wp_Ledger, 'CASH', Wp_Amt FROM Walk_Planted"),
                   QStringLiteral("SELECT Wpo_Name, NULL, Wpo_DCode, Wpo_CCode, Wpo_Amt FROM Walk_Posting"),
                   {QStringLiteral("Walk_Posting.Wpo_DCode"), QStringLiteral("Walk_Posting.Wpo_CCode"),
                    QStringLiteral("Walk_Posting.Wpo_Amt")}}};
    d.rules = {{QStringLiteral("run = end - start"),
                QStringLiteral("SELECT Wp_Name, Wp_Start, Wp_End, Wp_Run FROM Walk_Planted WHERE Wp_Run <> Wp_End - Wp_Start"),
                {QStringLiteral("Walk_Planted.Wp_Run")}}};
    d.figures = {{QStringLiteral("Walk_Planted"), QStringLiteral("Wp_Amt"), AmountPlaces}};
    // A row's name is its own: another workstation stores one of the name
    // typed, with its posting.
    d.unique = {{QStringLiteral("a row of the name"),
                 QStringLiteral("INSERT INTO Walk_Planted (Wp_Name, Wp_Start, Wp_End, Wp_Run, Wp_Amt, Wp_Ledger) VALUES ({TxtName}, 0, 0, "
                                "0, 0, 'CASH'); INSERT INTO Walk_Posting (Wpo_Name, Wpo_DCode, Wpo_CCode, Wpo_Amt) VALUES ({TxtName}, "
                                "'CASH', 'CASH', 0)"),
                 QStringLiteral("SELECT Wp_Name FROM Walk_Planted WHERE Wp_Name = {TxtName}")}};
    // The other workstation's save of a row of a name the window saved, and
    // of amounts the window's box refuses.
    d.unique.first().saveBy = [](Connection&, const QVariantList& key) { return saveRowElsewhere(key.value(0).toString(), Decimal(5)); };
    d.limits = {{QStringLiteral("an amount of a tenth of a paisa"),
                 [](Connection&) { return saveRowElsewhere(QStringLiteral("OMEGA"), Decimal::parse(u"12.345").value()); }},
                {QStringLiteral("an amount below zero"),
                 [](Connection&) { return saveRowElsewhere(QStringLiteral("OMEGA"), Decimal(-3)); }}};
    return d;
}

// A setup whose stored row is the whole table's: it shows the first row's
// figures; Save changes that row (refused in words when another
// workstation changed it since it was read), and after Add stores a row of
// its own with what the boxes show, the first left as it stands. With the
// fault, Add's save writes the table anew from the rows as the window read
// them, losing whatever another workstation changed since.
class FrmWalkSetup : public QWidget {
public:
    FrmWalkSetup()
    {
        setObjectName(QStringLiteral("FrmWalkSetup"));
        auto* layout = new QVBoxLayout(this);
        for (QLineEdit** b : {&limit_, &rate_}) {
            *b = new QLineEdit(this);
            (*b)->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,9}(\\.\\d{0,2})?")), *b));
            layout->addWidget(*b);
        }
        limit_->setObjectName(QStringLiteral("TxtLimit"));
        rate_->setObjectName(QStringLiteral("TxtRate"));
        const auto button = [&](const char* name, const char* text, void (FrmWalkSetup::*slot)()) {
            auto* b = new QPushButton(QLatin1String(text), this);
            b->setObjectName(QLatin1String(name));
            connect(b, &QPushButton::clicked, this, slot);
            layout->addWidget(b);
        };
        button("CmdAdd", "&Add", &FrmWalkSetup::add);
        button("CmdEdit", "&Edit", &FrmWalkSetup::read);
        button("CmdSave", "&Save", &FrmWalkSetup::save);
        read();
    }

private:
    static QList<QVariantList> rows()
    {
        QList<QVariantList> out;
        QSqlQuery q = Cn().exec(QStringLiteral("SELECT Ws_RefNo, Ws_Limit, Ws_Rate FROM Walk_Setup ORDER BY Ws_RefNo"));
        while (q.next())
            out << QVariantList{q.value(0).toLongLong(), q.value(1).toLongLong(), q.value(2).toLongLong()};
        return out;
    }
    // Shows the first row and changes it at the next Save.
    void read()
    {
        adding_ = false;
        read_ = rows();
        if (read_.isEmpty())
            return;
        limit_->setText(Decimal::fromDb(read_.first()[1]).toString());
        rate_->setText(Decimal::fromDb(read_.first()[2]).toString());
    }
    void add() { adding_ = true; }
    void save()
    {
        const QVariant limit = Decimal::parse(limit_->text()).value_or(Decimal()).toDb(),
                       rate = Decimal::parse(rate_->text()).value_or(Decimal()).toDb();
        WriteTransaction tx(Cn());
        if (adding_) {
            if (planted() == Fault::SetupRewrittenAsRead) {
                Cn().exec(QStringLiteral("DELETE FROM Walk_Setup"));
                for (const QVariantList& r : read_)
                    Cn().exec(QStringLiteral("INSERT INTO Walk_Setup (Ws_RefNo, Ws_Limit, Ws_Rate) VALUES (?, ?, ?)"), r);
            }
            Cn().exec(QStringLiteral("INSERT INTO Walk_Setup (Ws_RefNo, Ws_Limit, Ws_Rate) "
                                     "VALUES ((SELECT COALESCE(MAX(Ws_RefNo), 0) + 1 FROM Walk_Setup), ?, ?)"),
                      {limit, rate});
        } else {
            const QList<QVariantList> now = rows();
            if (read_.isEmpty() || now.isEmpty() ||
                (now.first() != read_.first() && planted() != Fault::OtherWorkstationOverwritten)) {
                seams::prompt().message(QStringLiteral("The setup was changed on another workstation; nothing was saved."));
                return;
            }
            Cn().exec(QStringLiteral("UPDATE Walk_Setup SET Ws_Limit = ?, Ws_Rate = ? WHERE Ws_RefNo = ?"), {limit, rate, read_.first()[0]});
        }
        tx.commit();
        if (!adding_)
            read_ = rows();
        seams::prompt().message(QStringLiteral("Saved Succesfully"));
    }

    QLineEdit *limit_ = nullptr, *rate_ = nullptr;
    QList<QVariantList> read_;  // the rows as the window read them
    bool adding_ = false;
};

WalkDescription setupDescription()
{
    WalkDescription d;
    d.window = QStringLiteral("FrmWalkSetup");
    d.table = QStringLiteral("Walk_Setup");
    d.id = QStringLiteral("Ws_RefNo");
    d.fields = {{QStringLiteral("TxtLimit"), QStringLiteral("Ws_Limit"), Shown::Amount},
                {QStringLiteral("TxtRate"), QStringLiteral("Ws_Rate"), Shown::Amount}};
    d.writes = {{QStringLiteral("Walk_Setup"), kWholeTable}};
    return d;
}

class ClerkWalkTest : public WalkFixture {
protected:
    void SetUp() override
    {
        static const bool registered = [] {
            registerProgramScreens();
            ScreenRegistry::add(QStringLiteral("FrmWalkPlanted"), [] { return new FrmWalkPlanted; });
            ScreenRegistry::add(QStringLiteral("FrmWalkLeftOpen"), [] { return new FrmWalkPlanted("FrmWalkLeftOpen"); });
            ScreenRegistry::add(QStringLiteral("FrmWalkSetup"), [] { return new FrmWalkSetup; });
            ScreenRegistry::add(QStringLiteral("FrmWalkEsc"), [] { return new FrmWalkPlanted("FrmWalkEsc"); });
            return true;
        }();
        (void)registered;
        WalkFixture::SetUp();
        if (IsSkipped())
            return;
        Cn().exec(QStringLiteral("CREATE TABLE Walk_Planted (Wp_Name VARCHAR(30) PRIMARY KEY, Wp_Start BIGINT, "
                                 "Wp_End BIGINT, Wp_Run BIGINT, Wp_Amt BIGINT, Wp_Note VARCHAR(30), Wp_Ledger VARCHAR(30))"));
        Cn().exec(QStringLiteral("INSERT INTO Walk_Planted VALUES ('ALPHA', 100, 150, 50, 100000, NULL, 'BANK'), "
                                 "('BETA', 10, 20, 10, 0, NULL, 'RENT')"));
        Cn().exec(QStringLiteral("CREATE TABLE Walk_Line (Wl_Name VARCHAR(30), Wl_Serial INTEGER, Wl_Text VARCHAR(30))"));
        Cn().exec(QStringLiteral("INSERT INTO Walk_Line VALUES ('ALPHA', 1, 'NUTS'), ('ALPHA', 2, 'BOLTS')"));
        Cn().exec(QStringLiteral("CREATE TABLE Walk_Posting (Wpo_Name VARCHAR(30), Wpo_DCode VARCHAR(30), "
                                 "Wpo_CCode VARCHAR(30), Wpo_Amt BIGINT)"));
        Cn().exec(QStringLiteral("INSERT INTO Walk_Posting VALUES ('ALPHA', 'BANK', 'CASH', 100000), ('BETA', 'RENT', 'CASH', 0)"));
        Cn().exec(QStringLiteral("CREATE TABLE Walk_Item (Wi_Name VARCHAR(30), Wi_Amt BIGINT)"));
        Cn().exec(QStringLiteral("INSERT INTO Walk_Item VALUES ('NUTS', 100000), ('BOLTS', 100000), ('TOOLS', 5000), ('CANARA', 0)"));
    }
    // Walks each case's steps alone, another workstation's step among
    // them (`elsewhere`: how many of those changed something); then `done`
    // steps done and no breach, or (kCaught) check 9 caught at the last
    // step and the steps cut down.
    static constexpr int kCaught = -1;
    struct ElsewhereCase {
        const char* name;
        Fault fault;
        const char* steps;
        int elsewhere;
        int done;
    };
    void walkOverElsewhere(WalkDescription d, std::initializer_list<ElsewhereCase> cases)
    {
        for (const ElsewhereCase& c : cases) {
            SCOPED_TRACE(c.name);
            d.seedSteps = QLatin1String(c.steps);
            planted() = c.fault;
            const WalkPass pass = walkWindow(d, 7, 0);
            const std::string trace = pass.trace.join(u'\n').toStdString();
            EXPECT_EQ(pass.elsewhere, c.elsewhere) << trace;
            if (c.done != kCaught) {
                EXPECT_FALSE(pass.breach) << lastReport.toStdString();
                EXPECT_EQ(pass.done, c.done) << trace;
                continue;
            }
            ASSERT_TRUE(pass.breach) << trace;
            EXPECT_EQ(pass.breach->check, Check::Elsewhere) << pass.breach->text.toStdString();
            EXPECT_EQ(pass.steps.size(), parseSteps(d.seedSteps).size()) << "caught after the save, not at it";
            EXPECT_LT(lastShrunk.size(), pass.steps.size()) << lastReport.toStdString();
        }
    }
    void TearDown() override
    {
        planted() = Fault::None;
        asksForTheEnd() = false;
        entersTheEndFromTheStart() = false;
        holdsItsLedger() = false;
        standsInForTheLedger() = false;
        renamesWhatItOpened() = false;
        WalkFixture::TearDown();
    }
};

// A fault of each kind, the check that must catch it, and the longest cut
// list of steps that still shows it.
struct PlantedCase {
    Fault fault;
    Check check;
    const char* name;
};

const PlantedCase kPlanted[] = {
    {Fault::FigureFromBeforeTyping, Check::Shown, "a figure from before the typing stored"},
    {Fault::UnseenRowChanged, Check::Unseen, "a row the window did not show changed"},
    {Fault::WorkedOutLeftStale, Check::Rule, "a worked-out figure left stale"},
    {Fault::TooManyDecimalsStored, Check::Refused, "a figure of too many decimals stored"},
    {Fault::UnshownColumnWritten, Check::Columns, "a column no box shows written"},
    {Fault::PostingLedgerLeftStale, Check::Postings, "a posting's ledger left as it was"},
    {Fault::LineBelowAnEmptyRowDropped, Check::Shown, "a line shown below an empty row not stored"},
    {Fault::NewRowSavedSilentlyAsNothing, Check::Shown, "a save that stored nothing and said nothing"},
    {Fault::StoredYetToldNotSaved, Check::RefusedChanged, "a save that stored and said it could not be saved"},
    {Fault::BlankStoredOtherwise, Check::Shown, "a box left blank stored as another value than its own"},
    {Fault::OtherWorkstationOverwritten, Check::Elsewhere, "a save over another workstation's change"},
    {Fault::TypedOverDeletesLoaded, Check::TypedOver, "a Delete after the key box was typed over deletes the row opened"},
    {Fault::ItemOfNoLineMoved, Check::Unseen, "a save moves an item no line of it names"},
    {Fault::ItemMovedOffItsLine, Check::Rule, "a save moves its lines' items a paisa off the figure they take"},
    {Fault::TakenNameCheckedAtEnterOnly, Check::Taken, "a name another workstation stored after it was entered, saved over"},
    {Fault::EngineLeavesNameToWindow, Check::Taken, "a save elsewhere of a name the window saved, taken by the save's routine"},
    {Fault::EngineTakesRefusedFigure, Check::Refused, "a figure the box refuses taken by the save's routine elsewhere"},
    {Fault::OpenedLinesSwapped, Check::Shown, "a row opened from the list shows its lines apart from what is stored"},
};

TEST_F(ClerkWalkTest, EachPlantedFaultIsCaughtByItsCheckAndCutDownToAFewSteps)
{
    for (const PlantedCase& c : kPlanted) {
        SCOPED_TRACE(c.name);
        planted() = c.fault;
        bool found = false;
        // A few seeds, so that the case does not hang on one lucky draw.
        for (quint64 seed = 1; seed <= 10 && !found; ++seed) {
            const WalkPass pass = walkWindow(plantedDescription(), seed, 150);
            if (!pass.breach)
                continue;
            found = true;
            EXPECT_EQ(checkName(pass.breach->check), checkName(c.check)) << lastReport.toStdString();
            EXPECT_LE(lastShrunk.size(), 6) << lastReport.toStdString();
            EXPECT_LT(lastShrunk.size(), pass.steps.size() + 1);
            std::printf("%s:\n%s\n", c.name, qPrintable(stepLines(lastShrunk)));
        }
        EXPECT_TRUE(found) << c.name << ": not found in 10 walks of 150 steps";
    }
}

TEST_F(ClerkWalkTest, TheWindowWithoutAFaultWalksClean)
{
    for (quint64 seed = 1; seed <= 3; ++seed) {
        const WalkPass pass = walkWindow(plantedDescription(), seed, 150);
        EXPECT_FALSE(pass.breach) << lastReport.toStdString();
        EXPECT_GT(pass.done, 0) << "the walk saved nothing in 150 steps";
    }
}

// A writing window whose walk saves too little fails naming it: the same
// window reaches its floor through its tasks, and with Save greyed (every
// press a step that does nothing) finishes none.
TEST_F(ClerkWalkTest, AWritingWindowUnderItsFloorIsNamed)
{
    const WalkPass clean = walkWindow(plantedDescription(), 1, 300);
    EXPECT_FALSE(clean.breach) << lastReport.toStdString();
    EXPECT_EQ(underFloor(plantedDescription(), clean), QString()) << clean.done << " done steps";
    planted() = Fault::SaveGreyed;
    const WalkPass greyed = walkWindow(plantedDescription(), 1, 150);
    EXPECT_FALSE(greyed.breach) << lastReport.toStdString();
    EXPECT_EQ(greyed.done, 0);
    const QString under = underFloor(plantedDescription(), greyed);
    EXPECT_TRUE(under.contains(QStringLiteral("FrmWalkPlanted")) && under.contains(QStringLiteral("0 done steps"))) << under.toStdString();
    // The greyed Save was pressed: a press of a greyed button is a step.
    EXPECT_TRUE(std::any_of(greyed.steps.begin(), greyed.steps.end(), [](const Step& s) {
        return s.kind == Step::Press && s.target == u"CmdSave";
    }));
}

// A walk that breached and left its window open (it will not close while
// it shows a name, and sends the cursor back by a timer) and answers
// queued leaves nothing behind: no window open, no answer pending, and
// the next window's walk hears nothing of it and walks clean.
TEST_F(ClerkWalkTest, AWindowsWalkStartsCleanAfterOneThatBreachedAndWouldNotClose)
{
    planted() = Fault::FigureFromBeforeTyping;
    WalkDescription left = plantedDescription();
    left.window = QStringLiteral("FrmWalkLeftOpen");
    left.seedSteps = QStringLiteral("answer no; type TxtName GAMMA; type TxtAmount 250; key Enter; type TxtAmount 300; press CmdSave alt");
    const WalkPass broken = walkWindow(left, 7, 0);
    ASSERT_TRUE(broken.breach) << broken.trace.join(u'\n').toStdString();
    EXPECT_TRUE(mdi->area()->subWindowList().isEmpty()) << "a window left open after the walk";
    EXPECT_TRUE(home->prompt().yesNoAnswers.empty()) << "answers left queued after the walk";
    planted() = Fault::None;
    for (quint64 seed = 1; seed <= 2; ++seed) {
        const WalkPass clean = walkWindow(plantedDescription(), seed, 150);
        EXPECT_FALSE(clean.breach) << lastReport.toStdString();
        EXPECT_GT(clean.done, 0) << clean.trace.join(u'\n').toStdString();
        EXPECT_FALSE(clean.trace.join(u'\n').contains(QLatin1String("stays open"))) << clean.trace.join(u'\n').toStdString();
    }
}

// Esc on a window that takes it as its Close button's shortcut closes the
// window at that step, before the next key, as a clerk sees it: the Save
// after it finds the window opened anew, its boxes empty, and saves
// nothing. (Qt clicks such a button a moment after the key; the walk's
// next steps came first, and the window closed some steps on.)
TEST_F(ClerkWalkTest, EscClosesTheWindowAtItsOwnStep)
{
    WalkDescription d = plantedDescription();
    d.window = QStringLiteral("FrmWalkEsc");
    d.seedSteps = QStringLiteral("type TxtName GAMMA; type TxtAmount 250; key Esc; press CmdSave click");
    const WalkPass pass = walkWindow(d, 7, 0);
    EXPECT_FALSE(pass.breach) << lastReport.toStdString();
    EXPECT_EQ(pass.done, 0) << pass.trace.join(u'\n').toStdString();
}

// A window a walk closed is gone once the walk ends, with whatever it
// held of the program's (the document it opened, held against a save that
// does not hold it): none lives on into the next walk or seed.
TEST_F(ClerkWalkTest, NoWindowAWalkClosedLivesOn)
{
    instances().clear();
    const WalkPass pass = walkWindow(plantedDescription(), 3, 40);
    EXPECT_FALSE(pass.breach) << lastReport.toStdString();
    ASSERT_FALSE(instances().isEmpty());
    for (const QPointer<QWidget>& w : instances())
        EXPECT_TRUE(w.isNull()) << "a window the walk closed still stands";
}

// A walk too short for its random draws to type every box and save it in
// both modes still ends with each typed and saved in each: the boxes left
// are given their tasks before the end, and the checks hold over them.
TEST_F(ClerkWalkTest, EveryBoxIsTypedAndSavedInEachModeWhateverTheSeed)
{
    for (quint64 seed = 1; seed <= 3; ++seed) {
        const WalkPass pass = walkWindow(plantedDescription(), seed, 12);
        EXPECT_FALSE(pass.breach) << lastReport.toStdString();
        EXPECT_EQ(pass.modes.size(), 2) << pass.trace.join(u'\n').toStdString();
        EXPECT_EQ(uncovered(pass), QStringList()) << "seed " << seed << ":\n" << pass.trace.join(u'\n').toStdString();
    }
}

// A change counts a box (or a grid's column) as typed and saved only when
// the save stores another value there than the row held: the stored start
// typed over itself, saved with another amount, reaches nothing a save
// could lose, so a save that keeps the stored start whatever is typed
// walks clean there and must be reached by another value, which catches it.
TEST_F(ClerkWalkTest, AChangeCountsABoxOnlyWhenTheSaveStoresAnotherValue)
{
    struct Case {
        const char* name;
        Fault fault;
        const char* steps;
        const char* box;
        bool counted;
        bool caught;
    };
    const Case cases[] = {
        {"the stored start typed over itself", Fault::ChangeKeepsStoredStart,
         "click TxtName; key F1; pick 0; type TxtStart 100; type TxtAmount 12; press CmdSave click", "TxtStart on a change", false, false},
        {"another start typed", Fault::None, "click TxtName; key F1; pick 0; type TxtStart 120; type TxtAmount 12; press CmdSave click",
         "TxtStart on a change", true, false},
        {"another start typed, kept as stored", Fault::ChangeKeepsStoredStart,
         "click TxtName; key F1; pick 0; type TxtStart 120; type TxtAmount 12; press CmdSave click", "TxtStart on a change", false, true},
        {"a line typed over itself", Fault::None, "click TxtName; key F1; pick 0; type MsfLines[0,0] NUTS; type TxtAmount 12; press CmdSave click",
         "MsfLines[0] on a change", false, false},
        {"a line typed otherwise", Fault::None, "click TxtName; key F1; pick 0; type MsfLines[0,0] TOOLS; type TxtAmount 12; press CmdSave click",
         "MsfLines[0] on a change", true, false},
        {"an end typed over what the last save stored", Fault::None,
         "type TxtName GAMMA; type TxtEnd 160; press CmdSave click; type TxtEnd 160; type TxtAmount 12; press CmdSave click", "TxtEnd on a change", false,
         false},
        {"an end typed over it otherwise", Fault::None,
         "type TxtName GAMMA; type TxtEnd 160; press CmdSave click; type TxtEnd 170; type TxtAmount 12; press CmdSave click", "TxtEnd on a change", true,
         false},
        // Nor, in either mode, a box not shown when it was "typed" (its keys
        // went to the box that had the focus) or one that is read-only.
        {"a box not shown typed on a new row", Fault::None, "type TxtName GAMMA; type TxtNote SPARE; type TxtAmount 12; press CmdSave click",
         "TxtNote on Add", false, false},
        {"a read-only box typed on a new row", Fault::None, "type TxtName GAMMA; type TxtRun 7; type TxtAmount 12; press CmdSave click",
         "TxtRun on Add", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        planted() = c.fault;
        WalkDescription d = plantedDescription();
        d.seedSteps = QLatin1String(c.steps);
        const WalkPass pass = walkWindow(d, 7, 0);
        const std::string trace = pass.trace.join(u'\n').toStdString();
        if (c.caught) {
            ASSERT_TRUE(pass.breach) << trace;
            EXPECT_EQ(pass.breach->check, Check::Shown) << pass.breach->text.toStdString();
            continue;
        }
        EXPECT_FALSE(pass.breach) << lastReport.toStdString();
        EXPECT_EQ(pass.boxesSaved.contains(QLatin1String(c.box)), c.counted) << pass.boxesSaved.join(u',').toStdString() << "\n" << trace;
    }
}

// A change types into each box another value than the record holds,
// whatever its clerk's task types there: here every task types the values
// the row ALPHA holds, and its name is the key. The tasks at the walk's end
// rename a row opened to a name no row holds and type each other box over
// with a value it does not show, so each box counts on a change; and a
// window whose save keeps the name the row was opened by is caught at the
// rename.
TEST_F(ClerkWalkTest, AChangeRenamesTheKeyAndTypesAnotherValueThanTheOneStored)
{
    renamesWhatItOpened() = true;
    WalkDescription d = plantedDescription();
    d.fields.prepend({QStringLiteral("TxtName"), QStringLiteral("Wp_Name")});
    // A row is known by its number, which a rename keeps.
    d.seedSql << QStringLiteral("UPDATE Walk_Planted SET Wp_Note = Wp_Name");
    d.id = QStringLiteral("Wp_Note");
    d.writes[QStringLiteral("Walk_Planted")] = QStringLiteral("Wp_Note");
    d.writes[QStringLiteral("Walk_Line")] = QStringLiteral("(SELECT Wp_Note FROM Walk_Planted WHERE Wp_Name = Wl_Name)");
    d.writes[QStringLiteral("Walk_Posting")] = QStringLiteral("(SELECT Wp_Note FROM Walk_Planted WHERE Wp_Name = Wpo_Name)");
    d.rules << FigureRule{QStringLiteral("every row has its number"),
                          QStringLiteral("SELECT Wp_Name FROM Walk_Planted WHERE Wp_Note IS NULL"), {QStringLiteral("Walk_Planted.Wp_Note")}};
    d.ownTasks = false;
    d.tasks = {{QStringLiteral("answer yes; press CmdAdd click; type TxtName @key(TxtName); type TxtStart 100; type TxtEnd 150; "
                               "type TxtAmount 10; type TxtLedger BANK; type MsfLines[0,0] NUTS; press CmdSave click")},
               {QStringLiteral("answer yes; click TxtName; key F1; pick 0; type TxtStart 100; type TxtEnd 150; type TxtAmount 10; "
                               "type TxtLedger BANK; type MsfLines[0,0] NUTS; press CmdSave click")}};
    for (quint64 seed = 1; seed <= 3; ++seed) {
        const WalkPass pass = walkWindow(d, seed, 12);
        EXPECT_FALSE(pass.breach) << lastReport.toStdString();
        EXPECT_EQ(uncovered(pass), QStringList()) << "seed " << seed << ":\n" << pass.trace.join(u'\n').toStdString();
    }
    // The key box is reached on a change by its rename alone, however many
    // of the clerk's tasks type over it only to delete (a Delete's key
    // typed over saves no change).
    WalkDescription typedOver = d;
    for (int i = 0; i < 6; ++i)
        typedOver.tasks << WalkDescription::Task{QStringLiteral(
            "answer yes; click TxtName; key F1; pick 0; click TxtName; key SelectAll; type - GAMMA; press CmdDelete click")};
    for (quint64 seed = 1; seed <= 3; ++seed) {
        const WalkPass pass = walkWindow(typedOver, seed, 12);
        EXPECT_FALSE(pass.breach) << lastReport.toStdString();
        EXPECT_EQ(uncovered(pass), QStringList()) << "seed " << seed << ":\n" << pass.trace.join(u'\n').toStdString();
    }
    planted() = Fault::RenameStoredOnTheOpened;
    const WalkPass kept = walkWindow(d, 1, 12);
    ASSERT_TRUE(kept.breach) << kept.trace.join(u'\n').toStdString();
    EXPECT_EQ(kept.breach->check, Check::Shown) << kept.breach->text.toStdString();
    EXPECT_TRUE(stepLines(lastShrunk).contains(QLatin1String("type TxtName"))) << lastReport.toStdString();
}

// Steps written out are replayed as they were taken, and the report names
// the seed, the window, every step and the cut list.
TEST_F(ClerkWalkTest, AStepListIsReplayedAndReported)
{
    planted() = Fault::FigureFromBeforeTyping;
    WalkDescription d = plantedDescription();
    d.seedSteps = QStringLiteral("type TxtName GAMMA; type TxtAmount 250; key Enter; type TxtAmount 300; press CmdSave alt");
    const WalkPass pass = walkWindow(d, 7, 0);
    ASSERT_TRUE(pass.breach);
    EXPECT_EQ(pass.breach->check, Check::Shown);
    EXPECT_TRUE(lastReport.contains(QStringLiteral("KOVRA_SEED=7"))) << lastReport.toStdString();
    EXPECT_TRUE(lastReport.contains(QStringLiteral("press CmdSave alt"))) << lastReport.toStdString();
    EXPECT_TRUE(lastReport.contains(QStringLiteral("showed \"300\""))) << lastReport.toStdString();
    EXPECT_EQ(stepLines(parseSteps(stepLines(pass.steps).replace(QRegularExpression(QStringLiteral("\\s*\\d+\\. ")), QStringLiteral("\n")))),
              stepLines(pass.steps));
    // A refused step changes nothing: the same window refusing its decimals.
    planted() = Fault::None;
    d.seedSteps = QStringLiteral("type TxtName GAMMA; type TxtAmount 2.505; press CmdSave click");
    const WalkPass refused = walkWindow(d, 7, 0);
    EXPECT_FALSE(refused.breach) << lastReport.toStdString();
    EXPECT_EQ(refused.done, 0);
}

// A Save whose question's Yes fills a box before the write is judged as
// the window showed after the answer: the sound window walks clean, and
// one that stores the box as it stood before the answer is caught.
TEST_F(ClerkWalkTest, ASaveIsJudgedAsTheWindowShowedAfterItsQuestionWasAnswered)
{
    asksForTheEnd() = true;
    WalkDescription d = plantedDescription();
    d.seedSteps = QStringLiteral("answer yes; type TxtName GAMMA; type TxtStart 40; press CmdSave click");
    const WalkPass sound = walkWindow(d, 7, 0);
    EXPECT_FALSE(sound.breach) << lastReport.toStdString();
    EXPECT_EQ(sound.done, 1) << sound.trace.join(u'\n').toStdString();
    EXPECT_TRUE(sound.trace.join(u'\n').contains(QLatin1String("Does The Run End Where It Starts?"))) << sound.trace.join(u'\n').toStdString();
    planted() = Fault::AnswerIgnoredAtSave;
    const WalkPass ignored = walkWindow(d, 7, 0);
    ASSERT_TRUE(ignored.breach) << ignored.trace.join(u'\n').toStdString();
    EXPECT_EQ(ignored.breach->check, Check::Shown);
    EXPECT_TRUE(ignored.breach->text.contains(QLatin1String("TxtEnd showed \"40\", Wp_End holds \"0\"")))
        << ignored.breach->text.toStdString();
}

// A Save that takes a box typed and not entered as Enter would (the start
// filling an empty end) is judged as the window showed when the save
// fired, by a click, Alt or Space: the sound window walks clean, and one
// that stores the end as it stood before the take is caught.
TEST_F(ClerkWalkTest, ASaveIsJudgedAsTheWindowShowedOnceItTookWhatWasNotEntered)
{
    entersTheEndFromTheStart() = true;
    for (const char* how : {"click", "alt", "space"}) {
        SCOPED_TRACE(how);
        WalkDescription d = plantedDescription();
        d.seedSteps = QStringLiteral("type TxtName GAMMA; type TxtStart 40; press CmdSave %1").arg(QLatin1String(how));
        planted() = Fault::None;
        const WalkPass sound = walkWindow(d, 7, 0);
        EXPECT_FALSE(sound.breach) << lastReport.toStdString();
        EXPECT_EQ(sound.done, 1) << sound.trace.join(u'\n').toStdString();
        planted() = Fault::PendingTakeIgnoredAtSave;
        const WalkPass ignored = walkWindow(d, 7, 0);
        ASSERT_TRUE(ignored.breach) << ignored.trace.join(u'\n').toStdString();
        EXPECT_EQ(ignored.breach->check, Check::Shown);
        EXPECT_TRUE(ignored.breach->text.contains(QLatin1String("TxtEnd showed \"40\", Wp_End holds \"0\"")))
            << ignored.breach->text.toStdString();
    }
}

// A row opened from the list shows what is stored, box by box and line by
// line, before anything is typed: one shown with its lines the other way
// round is caught at the pick that opened it, where its Save would store
// the lines as shown and no later check would tell. A line or box picked
// into a document opens none.
TEST_F(ClerkWalkTest, ADocumentOpenedFromTheListShowsWhatIsStoredBeforeAnythingIsTyped)
{
    WalkDescription d = plantedDescription();
    d.seedSteps = QStringLiteral("click TxtName; key F1; pick 0; type TxtAmount 12; press CmdSave click");
    planted() = Fault::None;
    const WalkPass sound = walkWindow(d, 7, 0);
    EXPECT_FALSE(sound.breach) << lastReport.toStdString();
    EXPECT_EQ(sound.done, 1) << sound.trace.join(u'\n').toStdString();
    planted() = Fault::OpenedLinesSwapped;
    const WalkPass swapped = walkWindow(d, 7, 0);
    ASSERT_TRUE(swapped.breach) << swapped.trace.join(u'\n').toStdString();
    EXPECT_EQ(swapped.breach->check, Check::Shown);
    EXPECT_EQ(swapped.steps.size(), 3) << "caught at the pick that opened it";
    EXPECT_TRUE(swapped.breach->text.contains(QLatin1String("line 1 shown [BOLTS], stored [NUTS]")))
        << swapped.breach->text.toStdString();
}

// The ledger typed into a new row, deleted on another workstation, or
// renamed there with every row that holds it (as a ledger moved to another
// group takes a new code), before Save: the sound window refuses the save in
// words; one that stores the row on the ledger gone is caught at that save.
TEST_F(ClerkWalkTest, ASaveOnARecordDeletedOrMovedElsewhereAfterItWasPickedIsCaught)
{
    holdsItsLedger() = true;
    Cn().exec(QStringLiteral("CREATE TABLE Walk_Ledger (Wlg_Name VARCHAR(30) PRIMARY KEY)"));
    Cn().exec(QStringLiteral("INSERT INTO Walk_Ledger VALUES ('BANK'), ('RENT'), ('SALARY')"));
    WalkDescription d = plantedDescription();
    WalkDescription::PickedRecord ledger{QStringLiteral("the ledger"), QStringLiteral("TxtLedger"), -1,
                                         QStringLiteral("SELECT Wlg_Name FROM Walk_Ledger WHERE Wlg_Name = ?"),
                                         QStringLiteral("SELECT COUNT(*) FROM Walk_Ledger WHERE Wlg_Name = ?"),
                                         {QStringLiteral("Walk_Planted.Wp_Ledger"), QStringLiteral("Walk_Posting.Wpo_DCode")}};
    ledger.drop = [](Connection& c, const QVariant& code) {
        return c.affected(QStringLiteral("DELETE FROM Walk_Ledger WHERE Wlg_Name = ?"), {code}) > 0 ? QStringLiteral("deleted") : QString();
    };
    ledger.move = [](Connection& c, const QVariant& code) {
        const QString to = code.toString() + QStringLiteral(" NEW");
        c.exec(QStringLiteral("UPDATE Walk_Ledger SET Wlg_Name = ? WHERE Wlg_Name = ?"), {to, code});
        c.exec(QStringLiteral("UPDATE Walk_Planted SET Wp_Ledger = ? WHERE Wp_Ledger = ?"), {to, code});
        c.exec(QStringLiteral("UPDATE Walk_Posting SET Wpo_DCode = ? WHERE Wpo_DCode = ?"), {to, code});
        return QStringLiteral("moved to ") + to;
    };
    d.picked = {ledger};
    struct Case {
        const char* name;
        const char* steps;
        const char* done;
    };
    const Case cases[] = {
        {"a new row's ledger deleted", "type TxtName GAMMA; type TxtLedger RENT; elsewhere drop 0; press CmdSave click",
         "the ledger RENT (RENT) deleted elsewhere"},
        {"a new row's ledger moved", "type TxtName GAMMA; type TxtLedger SALARY; type TxtAmount 25; elsewhere move 0; press CmdSave alt",
         "the ledger SALARY (SALARY) moved to SALARY NEW elsewhere"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        d.seedSteps = QLatin1String(c.steps);
        planted() = Fault::None;
        const WalkPass sound = walkWindow(d, 7, 0);
        EXPECT_FALSE(sound.breach) << lastReport.toStdString();
        EXPECT_EQ(sound.dropped, 1) << sound.trace.join(u'\n').toStdString();
        EXPECT_EQ(sound.refusedDropped, 1) << sound.trace.join(u'\n').toStdString();
        EXPECT_TRUE(sound.trace.join(u'\n').contains(QLatin1String(c.done))) << sound.trace.join(u'\n').toStdString();
        planted() = Fault::LedgerGoneStoredOn;
        const WalkPass stored = walkWindow(d, 7, 0);
        ASSERT_TRUE(stored.breach) << stored.trace.join(u'\n').toStdString();
        EXPECT_EQ(stored.breach->check, Check::Dropped) << stored.breach->text.toStdString();
        EXPECT_EQ(stored.steps.size(), parseSteps(d.seedSteps).size()) << "caught after the save, not at it";
        EXPECT_TRUE(stored.breach->text.contains(QLatin1String("walk_planted row"))) << stored.breach->text.toStdString();
    }
}

// A row a save adds under a number another box showed, where no row held
// it, is held to the condition its description states, not to the boxes;
// a description that does not name it takes it for the row shown.
TEST_F(ClerkWalkTest, ARowAddedForANumberNoRowHeldIsHeldToItsStatedColumns)
{
    standsInForTheLedger() = true;
    struct Case {
        const char* name;
        Fault fault;
        bool described;
        const char* breach;  // empty: walks clean
    };
    const Case cases[] = {
        {"stated", Fault::None, true, ""},
        {"not stated", Fault::None, false, "Walk_Planted row RENTS: TxtStart showed \"40\""},
        {"stated, the row breaks it", Fault::StandInTakesTheAmount, true, "added for \"RENTS\" as no stored one held it, does not hold"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        planted() = c.fault;
        WalkDescription d = plantedDescription();
        if (c.described)
            d.standIns = {{QStringLiteral("TxtLedger"), QStringLiteral("Wp_Start = 0 AND Wp_End = 0 AND Wp_Amt = 0")}};
        d.seedSteps = QStringLiteral("type TxtName GAMMA; type TxtStart 40; type TxtEnd 60; type TxtAmount 25; type TxtLedger RENTS; press CmdSave click");
        const WalkPass pass = walkWindow(d, 7, 0);
        if (*c.breach == 0) {
            EXPECT_FALSE(pass.breach) << lastReport.toStdString();
            EXPECT_EQ(pass.done, 1) << pass.trace.join(u'\n').toStdString();
            continue;
        }
        ASSERT_TRUE(pass.breach) << pass.trace.join(u'\n').toStdString();
        EXPECT_EQ(pass.breach->check, Check::Shown);
        EXPECT_TRUE(pass.breach->text.contains(QLatin1String(c.breach))) << pass.breach->text.toStdString();
    }
}

// Another workstation changes what a column alone may not (an amount its
// posting follows) with its posting, or deletes the row with its posting
// (the posting's owner read through the row): the sound window refuses the
// save over it in its own words, the one without its hold is caught.
TEST_F(ClerkWalkTest, AnotherWorkstationMovesAPostedFigureWithItsPostingOrDeletesBoth)
{
    struct Case {
        const char* name;
        const char* step;
        const char* done;
    };
    const Case cases[] = {
        {"the amount with its posting", "elsewhere change 2",
         "Walk_Planted.Wp_Amt of ALPHA set to \"100100\" elsewhere (was \"100000\"), with Walk_Posting.Wpo_Amt"},
        {"the row with its posting", "elsewhere delete", "deleted Walk_Planted ALPHA elsewhere"},
    };
    WalkDescription d = plantedDescription();
    d.together = {{QStringLiteral("Walk_Planted.Wp_Amt"), {QStringLiteral("Walk_Posting.Wpo_Amt")}}};
    d.writes[QStringLiteral("Walk_Posting")] = QStringLiteral("(SELECT Wp_Name FROM Walk_Planted WHERE Wp_Name = Wpo_Name)");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        d.seedSteps = QStringLiteral("click TxtName; key F1; pick 0; %1; press CmdSave click").arg(QLatin1String(c.step));
        planted() = Fault::None;
        const WalkPass sound = walkWindow(d, 7, 0);
        EXPECT_FALSE(sound.breach) << lastReport.toStdString();
        EXPECT_EQ(sound.elsewhere, 1) << sound.trace.join(u'\n').toStdString();
        EXPECT_EQ(sound.refusedElsewhere, 1) << sound.trace.join(u'\n').toStdString();
        EXPECT_TRUE(sound.trace.join(u'\n').contains(QLatin1String(c.done))) << sound.trace.join(u'\n').toStdString();
        planted() = Fault::OtherWorkstationOverwritten;
        const WalkPass overwritten = walkWindow(d, 7, 0);
        ASSERT_TRUE(overwritten.breach) << overwritten.trace.join(u'\n').toStdString();
        EXPECT_EQ(overwritten.breach->check, Check::Elsewhere) << overwritten.breach->text.toStdString();
    }
}

// A table the window writes whose rows no owner is named for: the column
// check names it at the first save that changes a row of it.
TEST_F(ClerkWalkTest, ATableWrittenWithoutAnOwnerIsNamed)
{
    WalkDescription d = plantedDescription();
    d.writes[QStringLiteral("Walk_Posting")] = QString();
    d.seedSteps = QStringLiteral("type TxtName GAMMA; type TxtLedger RENT; press CmdSave click");
    const WalkPass pass = walkWindow(d, 7, 0);
    ASSERT_TRUE(pass.breach);
    EXPECT_EQ(pass.breach->check, Check::Columns);
    EXPECT_TRUE(pass.breach->text.contains(QStringLiteral("walk_posting: a row changed, and the description names no owner")))
        << pass.breach->text.toStdString();
}

// A window whose stored row is the whole table's (a setup) is judged at
// the save over another workstation's change as a document is: the sound
// window refuses it in words, the one without its hold is caught at that
// save, whatever owns the rows.
TEST_F(ClerkWalkTest, ASaveOverAnotherWorkstationsChangeIsCaughtAtTheSaveWhateverOwnsTheRows)
{
    const QString steps = QStringLiteral("click TxtName; key F1; pick 0; elsewhere change 2; type TxtStart 120; press CmdSave click");
    for (const bool wholeTable : {false, true}) {
        SCOPED_TRACE(wholeTable ? "the whole table one document" : "rows owned by their name");
        WalkDescription d = plantedDescription();
        // No postings: the amount and the ledger are columns another
        // workstation may change alone, whatever owns the rows.
        d.postings.clear();
        if (wholeTable)
            for (auto it = d.writes.begin(); it != d.writes.end(); ++it)
                it.value() = kWholeTable;
        d.seedSteps = steps;
        planted() = Fault::None;
        const WalkPass sound = walkWindow(d, 7, 0);
        EXPECT_FALSE(sound.breach) << lastReport.toStdString();
        EXPECT_EQ(sound.refusedElsewhere, 1) << sound.trace.join(u'\n').toStdString();
        planted() = Fault::OtherWorkstationOverwritten;
        const WalkPass overwritten = walkWindow(d, 7, 0);
        ASSERT_TRUE(overwritten.breach) << overwritten.trace.join(u'\n').toStdString();
        EXPECT_EQ(overwritten.breach->check, Check::Elsewhere) << overwritten.breach->text.toStdString();
        EXPECT_EQ(overwritten.steps.size(), parseSteps(steps).size()) << "caught after the save, not at it";
    }
}

// A setup (its stored row the whole table's) whose row another workstation
// changed: Add and Save store a row of the window's own beside it, no write
// over the change, and walk clean; a Save that rewrites the row changed,
// or writes the whole table anew as the window read it, is caught at that
// save and cut down.
TEST_F(ClerkWalkTest, ARowAddedBesideASetupChangedElsewhereIsNoWriteOverIt)
{
    Cn().exec(QStringLiteral("CREATE TABLE Walk_Setup (Ws_RefNo INTEGER PRIMARY KEY, Ws_Limit BIGINT, Ws_Rate BIGINT)"));
    Cn().exec(QStringLiteral("INSERT INTO Walk_Setup VALUES (1, 150000000, 1200000)"));
    const char* add = "elsewhere change 0; press CmdAdd click; type TxtLimit 18000; press CmdSave click";
    walkOverElsewhere(setupDescription(), {{"Add beside the row changed", Fault::None, add, 1, 1},
                                           {"the row changed written over", Fault::OtherWorkstationOverwritten,
                                            "elsewhere change 0; type TxtLimit 18000; press CmdSave click", 1, kCaught},
                                           {"Add writing the table anew as read", Fault::SetupRewrittenAsRead, add, 1, kCaught}});
}

// A row stored with every figure 0: a form Add left empty under its name
// (every figure box blank) shows no stored row, though each blank reads as
// 0, so another workstation's step finds nothing shown to delete and the
// Save is judged as any Add's (refused: the name is stored). The row
// opened, its figures shown, is loaded: deleted elsewhere, the sound window
// refuses the save over it, and one that writes it back is caught at that
// save.
TEST_F(ClerkWalkTest, AnEmptyFormUnderAStoredNameIsNoLoadOfARowStoredAtZero)
{
    Cn().exec(QStringLiteral("INSERT INTO Walk_Planted VALUES ('ZERO', 0, 0, 0, 0, NULL, 'CASH')"));
    Cn().exec(QStringLiteral("INSERT INTO Walk_Posting VALUES ('ZERO', 'CASH', 'CASH', 0)"));
    const char* opened = "click TxtName; key F1; pick 2; elsewhere delete; press CmdSave click";
    walkOverElsewhere(plantedDescription(),
                      {{"an empty form under the name", Fault::None,
                        "press CmdAdd click; type TxtName ZERO; elsewhere delete; press CmdSave click", 0, 0},
                       {"the row opened, the save refused", Fault::None, opened, 1, 0},
                       {"the row opened, written back", Fault::OtherWorkstationOverwritten, opened, 1, kCaught}});
}

// The key box typed over takes a key of its own kind: a box of digits
// (its validator refuses letters) another stored record's number or a
// number no record has, never a name it would refuse.
TEST_F(ClerkWalkTest, TheKeyBoxTypedOverTakesAKeyOfItsOwnKind)
{
    WalkDescription d = plantedDescription();
    d.key = {QStringLiteral("TxtStart")};
    d.keySql = QStringLiteral("Wp_Start");
    d.id = QStringLiteral("Wp_Name");
    d.fields.removeFirst();
    d.unique.clear();
    QStringList typedOver;
    for (quint64 seed = 1; seed <= 4; ++seed) {
        const WalkPass pass = walkWindow(d, seed, 120);
        for (int i = 2; i < pass.steps.size(); ++i)
            if (pass.steps[i - 2].line() == u"click TxtStart" && pass.steps[i - 1].line() == u"key SelectAll" &&
                pass.steps[i].kind == Step::Type)
                typedOver << pass.steps[i].text;
    }
    ASSERT_FALSE(typedOver.isEmpty()) << "the typed-over task was never drawn";
    static const QRegularExpression digits(QStringLiteral("^\\d+$"));
    for (const QString& t : typedOver)
        EXPECT_TRUE(digits.match(t).hasMatch()) << "typed over the number box: " << t.toStdString();
}

// A name the window took (typed and entered, no row holding it) and
// another workstation stored meanwhile: the sound window refuses the save
// in words; one that checks the name only as it is entered writes over the
// other's row, and is caught at that save.
TEST_F(ClerkWalkTest, ANameStoredElsewhereAfterItWasEnteredIsRefusedAtSave)
{
    WalkDescription d = plantedDescription();
    d.seedSteps = QStringLiteral("press CmdAdd click; type TxtName GAMMA; key Enter; elsewhere take; type TxtAmount 25; press CmdSave click");
    planted() = Fault::None;
    const WalkPass sound = walkWindow(d, 7, 0);
    EXPECT_FALSE(sound.breach) << lastReport.toStdString();
    EXPECT_EQ(sound.taken, 1) << sound.trace.join(u'\n').toStdString();
    EXPECT_EQ(sound.refusedTaken, 1) << sound.trace.join(u'\n').toStdString();
    planted() = Fault::TakenNameCheckedAtEnterOnly;
    const WalkPass overwritten = walkWindow(d, 7, 0);
    ASSERT_TRUE(overwritten.breach) << overwritten.trace.join(u'\n').toStdString();
    EXPECT_EQ(overwritten.breach->check, Check::Taken) << overwritten.breach->text.toStdString();
    EXPECT_TRUE(overwritten.breach->text.contains(QLatin1String("wrote over it"))) << overwritten.breach->text.toStdString();
    // A name stored already is no key taken meanwhile: nothing is stored elsewhere.
    d.seedSteps = QStringLiteral("press CmdAdd click; type TxtName ALPHA; elsewhere take; press CmdSave click");
    const WalkPass stored = walkWindow(d, 7, 0);
    EXPECT_EQ(stored.taken, 0) << stored.trace.join(u'\n').toStdString();
}

// The window's own save run on another workstation, no window in front:
// over a name the window saved, and over each amount its box refuses. The
// sound routine refuses each in words, nothing written; one that leaves the
// name to the window's test writes over the window's row, one that leaves
// the figures to the box stores the amount, each caught at that step. The
// walk takes the steps itself as its own steps end (the planted cases
// above); here they are written out.
TEST_F(ClerkWalkTest, TheSaveRunElsewhereRefusesWhatTheWindowRefuses)
{
    WalkDescription d = plantedDescription();
    d.seedSteps = QStringLiteral("press CmdAdd click; type TxtName GAMMA; type TxtAmount 25; press CmdSave click; key Esc; "
                                 "elsewhere retake 0; elsewhere limit 0; elsewhere limit 1");
    planted() = Fault::None;
    const WalkPass sound = walkWindow(d, 7, 0);
    EXPECT_FALSE(sound.breach) << lastReport.toStdString();
    EXPECT_EQ(sound.probed, 3) << sound.trace.join(u'\n').toStdString();
    // The two faults of the save run elsewhere, as the planted cases name them.
    for (const PlantedCase& c : kPlanted) {
        if (c.fault != Fault::EngineLeavesNameToWindow && c.fault != Fault::EngineTakesRefusedFigure)
            continue;
        SCOPED_TRACE(c.name);
        planted() = c.fault;
        const WalkPass taken = walkWindow(d, 7, 0);
        ASSERT_TRUE(taken.breach) << taken.trace.join(u'\n').toStdString();
        EXPECT_EQ(taken.breach->check, c.check) << taken.breach->text.toStdString();
        EXPECT_TRUE(taken.breach->text.contains(QLatin1String("taken; ")) &&
                    taken.breach->text.contains(QLatin1String("Walk_Planted"), Qt::CaseInsensitive))
            << taken.breach->text.toStdString();
    }
}

}  // namespace
