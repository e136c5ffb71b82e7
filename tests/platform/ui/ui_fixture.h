#pragma once
// Shared set-up of the UI suites: the offscreen application, the scripted interaction service
// (an unexpected question fails the test), and an error sink that collects what reaches it.
#include <gtest/gtest.h>

#include <QApplication>
#include <exception>
#include <string>
#include <vector>

#include "platform/ui/guard.h"
#include "platform/ui/scripted_interaction.h"
#include "support/qt_test.h"

namespace ordax::ui::testing {

class UiTest : public ::testing::Test {
  protected:
    // The application comes first: fixtures hold widgets as members.
    UiTest() { ordax::test::qtApp(); }

    void SetUp() override {
        auto s = std::make_unique<ScriptedInteraction>(
            [](const QString& why) { ADD_FAILURE() << why.toStdString(); });
        ui = s.get();
        previous_ = setInteraction(std::move(s));
        previousSink_ = setErrorSink([this](std::exception_ptr e) {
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
        setErrorSink(previousSink_);
        setInteraction(std::move(previous_));
    }

    ScriptedInteraction* ui = nullptr;
    std::vector<std::string> errors;

  private:
    std::unique_ptr<Interaction> previous_;
    ErrorSink previousSink_;
};

}  // namespace ordax::ui::testing

// Readable QString values in test failures.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}
QT_END_NAMESPACE
