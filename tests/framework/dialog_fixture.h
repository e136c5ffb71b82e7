#pragma once
// Shared set-up of the dialog suites: the offscreen application, the scripted interaction service
// (an unexpected question fails the test) and an error sink that collects what reaches it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/guard.h"
#include "platform/ui/scripted_interaction.h"
#include "support/qt_test.h"

namespace ordax::framework::testing {

class DialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        ordax::test::qtApp();
        auto s = std::make_unique<ui::ScriptedInteraction>([](const QString& why) { ADD_FAILURE() << why.toStdString(); });
        ui = s.get();
        previous_ = ui::setInteraction(std::move(s));
        previousSink_ = ui::setErrorSink([this](std::exception_ptr e) {
            try {
                std::rethrow_exception(e);
            } catch (const std::exception& ex) {
                errors.push_back(ex.what());
            } catch (...) {
                errors.push_back("?");
            }
        });
    }
    void TearDown() override {
        EXPECT_EQ(ui->pendingAnswers(), 0) << "scripted answers left unused";
        ui::setErrorSink(previousSink_);
        ui::setInteraction(std::move(previous_));
    }

    static void showActive(QWidget& w) {
        w.show();
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    }

    ui::ScriptedInteraction* ui = nullptr;
    std::vector<std::string> errors;

private:
    std::unique_ptr<ui::Interaction> previous_;
    ui::ErrorSink previousSink_;
};

}  // namespace ordax::framework::testing
