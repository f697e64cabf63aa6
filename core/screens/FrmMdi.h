#pragma once
// The main window: the child windows of every screen, the menu bar built from
// the menu tree, the quick panel over its right side, and the program's exit.

#include "ScreenDispatch.h"
#include "SplitFinishing.h"

#include <QHash>
#include <QMainWindow>

class QAction;
class QMdiArea;

namespace kovra {

class FrmShow;

class FrmMdi : public QMainWindow {
    Q_OBJECT
public:
    explicit FrmMdi(QWidget* parent = nullptr);
    ~FrmMdi() override;

    // After the login: styling, letterhead, menus hidden by the user's level,
    // the company's name as caption, and a pending company split finished.
    void load();

    QMdiArea* area() const { return area_; }
    ScreenDispatch& dispatch() { return dispatch_; }
    FrmShow* quickPanel() const { return panel_; }
    // The menu item's action (submenus included), by the item's name.
    QAction* menuAction(const QString& itemName) const;
    // How the split finishing at load ended.
    SplitFinish splitFinish() const { return splitFinish_; }

    // The open main window, if any.
    static FrmMdi* instance();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildMenus();
    void applyAccessLevels();
    void fillWindowList(QMenu* menu);
    void displayChanged();
    // The quick panel at its place over the area: at the right, or as a bar
    // at the bottom while minimised.
    void placePanel();
    // The area's windows open, move and maximise clear of the quick panel;
    // when its room changes, the normal windows come back inside it.
    void keepAreaClearOfPanel();

    QMdiArea* area_;
    ScreenDispatch dispatch_;
    FrmShow* panel_;
    QHash<QString, QAction*> actions_;  // by lower-case item name
    SplitFinish splitFinish_ = SplitFinish::NotMarked;
    QSize room_;  // the area's free part when the windows were last kept inside
    bool panelPlaced_ = false;
    bool ending_ = false;
};

// Registers the shell's screens ("FrmMdi", "FrmShow", "FrmAbt") by name.
void registerShellScreens();

}  // namespace kovra
