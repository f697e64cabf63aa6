#pragma once
// What the pay register and the site job register share: the period boxes
// MedFromDate and MedToDate (the financial year when opened), the grid
// MsfPaySlip in the frame FRAMSF, the buttons SHOW, Print and EXIT, and the
// print through this workstation's "Rep_Crys" rows and a named layout.

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QWidget>

class QGroupBox;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QVBoxLayout;

namespace kovra::payroll {

class RegisterScreen : public QWidget {
    Q_OBJECT
public:
    // The grid's text of a row (1 upward) and column.
    QString cell(int row, int col) const;

protected:
    // `columns`: (heading, width in twips) of the grid, from column 0.
    RegisterScreen(const char* name, const QString& caption, const QList<QPair<QString, int>>& columns,
                   QWidget* parent);
    // Adds the grid and buttons below whatever the subclass placed in the
    // top row, and styles the screen.
    void finish(int width, int height);

    // Fills the grid for the checked period.
    virtual void fill(const QDate& from, const QDate& to) = 0;
    // Rows written as the grid's rows 1, 2, ... (from column 0): a row's cells.
    void setRow(int row, const QStringList& cells);
    void focusFirstRow();

    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

    void cmdShow();
    void print();

    QVBoxLayout* top_ = nullptr;  // the row above the grid: the boxes
    QLineEdit *medFromDate_, *medToDate_;
    QGroupBox* framsf_;
    QTableWidget* grid_;
    QPushButton *cmdShow_, *command3_, *cmdExit_;
    QString layoutName_, title_;
    bool readFailed_ = false;  // the last Show's read did not end: the grid holds part of it or nothing
};

}  // namespace kovra::payroll
