#pragma once
// Pop-up pick lists: a hidden frame FraList with the grid MsfList that
// narrows as the user types. Each keystroke becomes a search text; the screen
// turns it into a query through its GetQuery, and the grid shows the result,
// the query's column aliases as its heading. When the narrowed text finds
// nothing the search starts again from the last typed character.

#include "ListQuery.h"

#include <QGroupBox>
#include <QString>
#include <QVariantList>
#include <initializer_list>

class QTableWidget;

namespace kovra {

class Connection;

// A screen that offers pick lists.
class PickListHost {
public:
    virtual ~PickListHost() = default;
    // The list for the current search text and list mode; an empty sql means no list.
    virtual ListQuery GetQuery() = 0;
};

// One keystroke (a virtual-key code) in a pick list over the company's
// database (ListSearchKey) or the company list (ListSearchKeyCompany).
// Key 46 (Delete) empties the search text and lists everything.
void ListSearchKey(int& keyCode, bool& searchFlag, QString& searchText, PickListHost& screen, QTableWidget* grid);
void ListSearchKeyCompany(int& keyCode, bool& searchFlag, QString& searchText, PickListHost& screen, QTableWidget* grid);

// Fills the grid from the query; false when no row came back (the grid then
// shows the query's heading over one blank row), or after "Blank Query" when
// the query is empty (grid unchanged). Server errors pass to the caller.
bool FillFlex(QTableWidget* grid, const ListQuery& query);
bool FillFlexCompany(QTableWidget* grid, const ListQuery& query);

// Column widths in twips, kept by the grid for every later fill; 0 hides the column.
void SetListWidths(QTableWidget* grid, std::initializer_list<int> twips);

// The frame FraList holding the grid MsfList, hidden until open(). Every key
// in the grid goes to the search; Esc hides the list; Enter or a double click
// on a listed row emits picked(), Enter on a list of nothing nothingToPick().
class PickList : public QGroupBox {
    Q_OBJECT
public:
    enum class Source { Books, CompanyList };

    PickList(const QString& title, PickListHost& host, QWidget* parent, Source source = Source::Books);

    QTableWidget* grid() const { return grid_; }
    // Empties the search text, lists every row, shows the frame and focuses the grid.
    void open();
    // A key the clerk typed where the list is offered, before it was open:
    // the search starts again from it, as if typed into the open list.
    void typeFirst(int keyCode);
    // The trimmed text of a cell of a listed row.
    QString cell(int row, int column) const;
    // True when the row holds a listed entry (not the blank row of an empty list).
    bool isListed(int row) const;

    QString searchText;
    bool searchFlag = false;
    // Hide the frame when the grid loses the focus to another control.
    bool hideOnFocusOut = false;
    // Every cell entered moves to column 0.
    bool stayInFirstColumn = false;

signals:
    void picked(int row);
    void closed();
    // Enter on a list that lists nothing, its search text empty; the list is
    // hidden. Screens that go on to their next box connect it.
    void nothingToPick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void searchKey(int keyCode);
    PickListHost& host_;
    Source source_;
    QTableWidget* grid_;
};

}  // namespace kovra
