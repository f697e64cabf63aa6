#pragma once
// The quick panel beside the main window: the open company, its financial
// year, and the most used screens as clickable labels. Every label opens its
// screen through the main window's dispatch, under the access level of the
// menu item that opens the same screen.
//
// Inside the main window the panel is part of it, with a caption of its own
// whose button (or F12) minimises the panel alone to that captioned bar; a
// click on the bar, its button or F12 brings the panel back. A window of the
// desktop kept beside the main window could not do that: window managers
// minimise a tool window together with the window it belongs to.

#include "MenuTree.h"

#include <QFrame>

class QLabel;
class QToolButton;

namespace kovra {

class ScreenDispatch;

class FrmShow : public QFrame {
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

    // Captions from the login state. A panel of its own on the desktop is
    // placed beside `mainWindow`; inside it, the main window places it.
    void load(const QWidget* mainWindow);
    void clickLabel(const QString& name);
    // Inside the main window: at the right of `room` (the child windows'
    // area, in the main window's coordinates), near its top, or as a bar at
    // its bottom while minimised.
    void placeIn(const QRect& room);

    // Minimised, only the caption bar shows.
    bool isMinimised() const { return minimised_; }
    void setMinimised(bool minimised);

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ScreenDispatch* dispatch_;
    QWidget* caption_;
    QWidget* body_;
    QToolButton* minimise_;
    bool minimised_ = false;
};

}  // namespace kovra
