#pragma once

#include <QString>

namespace calvora {

// Names of the application's routes that code outside the route table refers to, and the
// rewrite of older link forms. A route's name is its full path without its trailing
// parameter segments ("/clients/detail" for "/clients/detail/:id"), except where the
// route table gives another one.
class RouteNames {
public:
    RouteNames() = delete;

    // Pages outside the app frame.
    static constexpr auto splash = "/splash";
    static constexpr auto login = "/auth/login";
    static constexpr auto legacyLogin = "/login";
    static constexpr auto registration = "/register";
    static constexpr auto resetPassword = "/reset-password";
    static constexpr auto completeName = "/complete-name";
    static constexpr auto userType = "/user-type";
    static constexpr auto initialPreferences = "/initial-preferences";
    static constexpr auto locationPermission = "/location-permission";
    static constexpr auto notificationPermission = "/notification-permission";
    static constexpr auto authCallback = "/auth/callback";
    static constexpr auto socialCallback = "/auth/social-callback";

    // Homes and common destinations inside the app frame.
    static constexpr auto home = "/";
    static constexpr auto dashboard = "/dashboard";
    static constexpr auto companySetup = "/company/setup";
    static constexpr auto projectDetail = "/projects/detail";
    static constexpr auto quoteDetail = "/quotes/detail";
    static constexpr auto quotes = "/quotes";
    static constexpr auto drawing = "/drawing";
    static constexpr auto projectCreate = "/projects/create";
    static constexpr auto activityDetail = "/calendar/activity";
    static constexpr auto invoiceDetail = "/invoices/detail";
    static constexpr auto orderDetail = "/orders/detail";
    static constexpr auto accountDetail = "/accounts/detail";
    static constexpr auto pieceDetail = "piece-detail";

    // Rewrites a location in an older form to the current route: "/login" (with or
    // without a trailing "/") becomes "/auth/login", and "/projects/<id>",
    // "/quotes/<id>", "/activities/<id>", "/calendar/activities/<id>", "/invoices/<id>",
    // "/orders/<id>" and "/accounts/<id>" become the detail routes of those records, the
    // query carried over. An id is a UUID (8-4-4-4-12 hexadecimal digits, either case)
    // or decimal digits, and must be the whole segment. Anything else comes back
    // unchanged, so callers compare the result with their input to learn whether a
    // rewrite happened.
    static QString resolveLegacyDetailUrl(const QString& url);

    // Whether the text is a record id in the sense above.
    static bool isEntityId(const QString& text);
};

}  // namespace calvora
