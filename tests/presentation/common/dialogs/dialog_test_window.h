#pragma once

#include "core/theme/app_theme.h"
#include "core/theme/theme_application.h"
#include "l10n/localization_scope.h"
#include "presentation/common/overlay/navigator.h"
#include "presentation/common/overlay/overlay_route.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace calvora::testing {

// A shown window with the light theme and an English catalogue, for views that open
// routes over it.
class DialogTestWindow : public ::testing::Test {
protected:
    void SetUp() override {
        scope_ = std::make_unique<LocalizationScope>(Locale(QStringLiteral("en"), QStringLiteral("US")));
        window_ = std::make_unique<QWidget>();
        applyTheme(window_.get(), AppTheme::lightTheme());
        window_->resize(1000, 800);
        content_ = new QWidget(window_.get());
        content_->setGeometry(window_->rect());
        window_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
    }

    void TearDown() override {
        window_.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        scope_.reset();
    }

    QWidget* window() const { return window_.get(); }
    // A widget of the "screen" that opens things.
    QWidget* screen() const { return content_; }
    Navigator* rootNavigator() const { return Navigator::root(content_); }
    OverlayRoute* topRoute() const { return rootNavigator()->topRoute(); }

    // Lets posted events (layout, deferred deletes) run.
    static void settle() {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }

    template <typename T>
    T* find(const QString& name = {}) const {
        return window_->findChild<T*>(name);
    }

private:
    std::unique_ptr<LocalizationScope> scope_;
    std::unique_ptr<QWidget> window_;
    QWidget* content_ = nullptr;
};

}  // namespace calvora::testing
