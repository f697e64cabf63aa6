#pragma once
// One screen at a time, shown and active, with a driver on its controls.

#include "ScreenDriver.h"

#include <memory>

namespace kovra::test {

class ShownScreen {
protected:
    template <class T> ScreenDriver& open()
    {
        ui.reset();
        form = std::make_unique<T>();
        form->show();
        form->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
        ui = std::make_unique<ScreenDriver>(form.get());
        return *ui;
    }
    void closeScreen()
    {
        ui.reset();
        form.reset();
    }

    std::unique_ptr<QWidget> form;
    std::unique_ptr<ScreenDriver> ui;
};

}  // namespace kovra::test
