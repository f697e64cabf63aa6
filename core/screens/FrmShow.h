#pragma once
// The quick panel beside the main window: the open company, its financial
// year, and the most used screens as clickable labels. Every label opens its
// screen through the main window's dispatch, under the access level of the
// menu item that opens the same screen.

#include "MenuTree.h"

#include <QWidget>

class QLabel;

namespace kovra {

class ScreenDispatch;

class FrmShow : public QWidget {
    Q_OBJECT
public:
    explicit FrmShow(ScreenDispatch* dispatch, QWidget* parent = nullptr);

    struct Entry {
        const char* label;
        QString caption;
        QString screen;    // empty: a heading or a label without action
        QString guard;     // the menu item whose level guards the label
        QString activity;  // logged before the screen opens
        menu::Presets presets = {};
    };
    static const std::vector<Entry>& entries();

    // Captions from the login state; placed beside `mainWindow`.
    void load(const QWidget* mainWindow);
    void clickLabel(const QString& name);

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ScreenDispatch* dispatch_;
};

}  // namespace kovra
