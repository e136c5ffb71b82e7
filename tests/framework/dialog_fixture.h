#pragma once
// Shared set-up of the dialog suites: the offscreen application, the scripted interaction service
// (an unexpected question fails the test) and an error sink that collects what reaches it.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QTest>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "platform/db/connection.h"
#include "platform/ui/guard.h"
#include "platform/ui/scripted_interaction.h"
#include "support/pg_test.h"
#include "support/qt_test.h"

namespace ordax::framework::testing {

class DialogTest : public ::testing::Test {
  protected:
    // Forms may be members of a fixture: the application comes first.
    DialogTest() { ordax::test::qtApp(); }
    void SetUp() override {
        ordax::test::qtApp();
        auto s = std::make_unique<ui::ScriptedInteraction>(
            [](const QString& why) { ADD_FAILURE() << why.toStdString(); });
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

// The module's connection "Data_Base" opened as a role of the stand-in host ERP on this suite's
// database, with the module's rights (SET ROLE), as the module runs.
inline std::unique_ptr<db::Connection> openDataBase(const std::string& role = "ordax_clerk") {
    const auto& s = ordax::test::PgSettings::get();
    auto c = std::make_unique<db::Connection>("Data_Base");
    c->setParams({"SERVER NAME=" + s.host + ":" + s.port + "/" + ordax::test::suiteDatabase(),
                  "USER NAME=" + role, "PASSWORD=" + ordax::test::PgSettings::passwordOf(role)});
    c->afterConnect = [](db::Connection& c) { c.execute("SET ROLE ordax_user"); };
    c->open();
    return c;
}

// What a clerk sees of a dialog: saves its picture (in ORDAX_SCREENSHOT_DIR, else the working
// directory) and checks that the picture shows the window's controls, and that no visible caption,
// button or field lies outside the window or is narrower than its text. Controls inside a
// scrolled view may lie partly out of sight and are left out.
inline void expectWholeOnScreen(QWidget& form, const QString& fileName) {
    const QImage picture = form.grab().toImage();
    ASSERT_FALSE(picture.isNull());
    picture.save(qEnvironmentVariable("ORDAX_SCREENSHOT_DIR", QDir::currentPath()) + "/" + fileName);
    const QRgb background = form.palette().window().color().rgb();
    qsizetype drawn = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) drawn += picture.pixel(x, y) != background;
    EXPECT_GT(drawn, picture.width() * picture.height() / 50) << "the picture is blank";

    for (QWidget* w : form.findChildren<QWidget*>()) {
        if (!w->isVisibleTo(&form)) continue;
        bool scrolled = false;
        for (QWidget* p = w->parentWidget(); p && p != &form; p = p->parentWidget())
            scrolled = scrolled || qobject_cast<QAbstractScrollArea*>(p);
        if (scrolled) continue;
        const QString what = QString::fromLatin1(w->metaObject()->className()) + " " + w->objectName();
        const QRect place(w->mapTo(&form, QPoint(0, 0)), w->size());
        EXPECT_TRUE(form.rect().contains(place)) << what.toStdString() << " lies outside the window";
        QString text;
        if (auto* l = qobject_cast<QLabel*>(w); l && !l->wordWrap() && l->textFormat() != Qt::RichText)
            text = l->text();
        if (auto* b = qobject_cast<QAbstractButton*>(w)) text = b->text();
        text.remove('&');
        if (text.isEmpty() || text.contains('\n')) continue;
        EXPECT_LE(w->fontMetrics().horizontalAdvance(text), w->contentsRect().width())
            << what.toStdString() << " cuts off \"" << text.toStdString() << '"';
    }
}

class DialogDbTest : public DialogTest {
  protected:
    void SetUp() override {
        DialogTest::SetUp();
        db = openDataBase();
    }
    void TearDown() override {
        db.reset();
        DialogTest::TearDown();
    }
    std::unique_ptr<db::Connection> db;
};

}  // namespace ordax::framework::testing
