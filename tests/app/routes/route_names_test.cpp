#include <gtest/gtest.h>

#include <ostream>

#include "presentation/common/routing/route_names.h"
#include "support/qt_printers.h"

namespace calvora {
namespace {

struct RewriteCase {
    const char* input;
    const char* expected;
};

void PrintTo(const RewriteCase& c, std::ostream* os) {
    *os << c.input;
}

class LegacyRewriteTest : public ::testing::TestWithParam<RewriteCase> {};

TEST_P(LegacyRewriteTest, RewritesOnlyWholeIds) {
    const RewriteCase& c = GetParam();
    EXPECT_EQ(RouteNames::resolveLegacyDetailUrl(QString::fromUtf8(c.input)), QString::fromUtf8(c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LegacyRewriteTest,
    ::testing::Values(RewriteCase{"/login", "/auth/login"}, RewriteCase{"/login/", "/auth/login"},
                      RewriteCase{"/login?redirect=%2Fx&a=b", "/auth/login?redirect=%2Fx&a=b"},
                      RewriteCase{"/loginx", "/loginx"}, RewriteCase{"/login-help", "/login-help"},
                      RewriteCase{"/login/more", "/login/more"}, RewriteCase{"/projects/123", "/projects/detail/123"},
                      RewriteCase{"/projects/123?tab=files&x=%20", "/projects/detail/123?tab=files&x=%20"},
                      RewriteCase{"/projects/007", "/projects/detail/007"},
                      RewriteCase{"/calendar/activities/3F2504E0-4F89-11D3-9A0C-0305E82C3301",
                                  "/calendar/activity/3F2504E0-4F89-11D3-9A0C-0305E82C3301"},
                      RewriteCase{"/activities/55", "/calendar/activity/55"},
                      RewriteCase{"/quotes/9", "/quotes/detail/9"}, RewriteCase{"/invoices/9", "/invoices/detail/9"},
                      RewriteCase{"/orders/9", "/orders/detail/9"}, RewriteCase{"/accounts/9", "/accounts/detail/9"},
                      RewriteCase{"/projects/3f2504e04f8911d39a0c0305e82c3301",
                                  "/projects/3f2504e04f8911d39a0c0305e82c3301"},
                      RewriteCase{"/projects/12a", "/projects/12a"},
                      RewriteCase{"/projects/kanban", "/projects/kanban"},
                      RewriteCase{"/projects/detail/12", "/projects/detail/12"},
                      RewriteCase{"/projects/12/edit", "/projects/12/edit"}, RewriteCase{"/projects/", "/projects/"},
                      RewriteCase{"/projects/١٢", "/projects/١٢"},  // only ASCII digits are ids
                      RewriteCase{"/clients/12", "/clients/12"}, RewriteCase{"/", "/"}));

}  // namespace
}  // namespace calvora
