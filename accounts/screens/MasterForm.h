#pragma once
// The building blocks the master screens of the chart of accounts share: a
// heading label LblHead, the frame FraMain of labelled boxes, and the frame
// FraButtons with the row of buttons.

#include <QString>

class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace kovra {

class MasterForm {
public:
    // Lays out `form`: heading, fields, buttons, from top to bottom.
    MasterForm(QWidget* form, const QString& heading);

    // A box with its label in the next row of FraMain; its label is named
    // "Lbl" followed by the box name without its "Txt" or "Med" prefix.
    QLineEdit* addBox(const char* name, const QString& label, int maxLength = 0);
    // Any other control in the next row, with or without a label.
    void addRow(QWidget* control, const QString& label = {});
    // A box, or another control, right of the last row's (a second column
    // of labelled fields).
    QLineEdit* addBoxBeside(const char* name, const QString& label, int maxLength = 0);
    void addBeside(QWidget* control, const QString& label = {});
    // A box in row `row` of column pair `pair` (0 the left, 1 the right).
    QLineEdit* addBoxAt(int row, int pair, const char* name, const QString& label, int maxLength = 0);
    QPushButton* addButton(const char* name, const char* caption);

    QWidget* form() const { return form_; }
    QWidget* fraMain() const { return fraMain_; }
    QWidget* fraButtons() const { return fraButtons_; }

private:
    QLineEdit* newBox(const char* name, int maxLength);
    void place(int row, int pair, QWidget* control, const QString& label);
    QWidget* form_;
    QWidget* fraMain_;
    QGridLayout* fields_;
    int rows_ = 0;
    QWidget* fraButtons_;
    QHBoxLayout* buttons_;
};

}  // namespace kovra
