#include "session/services/ticket_context_service.h"

#include "l10n/app_localizations.h"

#include <QDateTime>
#include <QDebug>
#include <QLoggingCategory>
#include <QTimeZone>
#include <QUrl>
#include <QUrlQuery>
#include <QWidget>

#include <cmath>
#include <exception>

namespace calvora {

namespace {

Q_LOGGING_CATEGORY(lcTicketContext, "calvora.session.ticket")

constexpr auto kTicketPlatform = "linux";

std::string utf8(const QString& text) {
    return text.toStdString();
}

// Adds one group of keys; a failure while reading it leaves the whole group out.
void addGroup(Json& context, const char* group, const std::function<void(Json&)>& add) {
    Json part = Json::object();
    try {
        add(part);
    } catch (const std::exception& error) {
        qCDebug(lcTicketContext) << "[TicketContext]" << group << "left out:" << error.what();
        return;
    } catch (...) {
        qCDebug(lcTicketContext) << "[TicketContext]" << group << "left out";
        return;
    }
    for (auto it = part.begin(); it != part.end(); ++it) {
        context[it.key()] = it.value();
    }
}

bool isFilledMap(const Json& value) {
    return value.is_object() && !value.empty();
}

}  // namespace

void TicketContextService::capture(const QString& captureSource, const Json& company, const QWidget* view,
                                   const Json& user) {
    Json context = Json::object();
    context["platform"] = kTicketPlatform;
    context["captured_at"] = utf8(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")));
    context["capture_source"] = utf8(captureSource);

    addGroup(context, "app info", [this](Json& part) {
        if (!appInfo_) {
            return;
        }
        const AppInfoSnapshot info = appInfo_();
        if (!info.version.isEmpty()) {
            const QString full =
                info.buildNumber.isEmpty() ? info.version : info.version + QLatin1Char('+') + info.buildNumber;
            part["app_version"] = utf8(full);
        }
        if (isFilledMap(info.device)) {
            part["device"] = info.device;
        }
    });
    addGroup(context, "route", [this](Json& part) {
        const std::optional<QString> location = currentLocation_ ? currentLocation_() : std::nullopt;
        if (!location) {
            throw std::runtime_error("no router location");
        }
        const QUrl url(*location);
        const QString route = url.path();
        part["route"] = utf8(route);
        const QUrlQuery query(url);
        if (!query.isEmpty()) {
            Json parameters = Json::object();
            for (const auto& [key, value] : query.queryItems(QUrl::FullyDecoded)) {
                parameters[utf8(key)] = utf8(value);
            }
            part["route_query"] = parameters;
        }
        part["inferred_module"] = utf8(inferModule(route));
    });
    addGroup(context, "screen", [view](Json& part) {
        if (!view) {
            throw std::runtime_error("no view");
        }
        const QWidget* window = view->window();
        const int width = window->width();
        const int height = window->height();
        part["screen_size"] = utf8(QStringLiteral("%1x%2").arg(width).arg(height));
        part["breakpoint"] = utf8(breakpointFor(width));
    });
    addGroup(context, "locale", [](Json& part) {
        const std::optional<AppLocalizations> l10n = AppLocalizations::current();
        if (!l10n) {
            throw std::runtime_error("no catalogue");
        }
        part["locale"] = utf8(l10n->locale().name());
    });
    addGroup(context, "time zone", [](Json& part) {
        part["timezone"] = utf8(QString::fromUtf8(QTimeZone::systemTimeZoneId()));
        part["tz_offset_minutes"] = QDateTime::currentDateTime().offsetFromUtc() / 60;
    });
    if (isFilledMap(user)) {
        context["user"] = user;
    }
    if (isFilledMap(company)) {
        context["company"] = company;
    }
    addGroup(context, "screen context", [this](Json& part) {
        if (!screenContext_) {
            return;
        }
        const std::optional<Json> extra = screenContext_();
        if (extra && isFilledMap(*extra)) {
            part["screen_context"] = *extra;
        }
    });
    pending_ = std::move(context);
}

std::optional<Json> TicketContextService::pendingContext() const {
    return pending_;
}

std::optional<Json> TicketContextService::takePendingContext() {
    return std::exchange(pending_, std::nullopt);
}

void TicketContextService::setScreenContextProvider(std::function<std::optional<Json>()> provider) {
    screenContext_ = std::move(provider);
}

QString TicketContextService::inferModule(const QString& route) {
    struct Rule {
        std::initializer_list<const char*> fragments;
        const char* module;
    };
    static const Rule kRules[] = {
        {{"/drawing"}, "drawing_tool"},
        {{"/client", "/contact", "/crm"}, "crm"},
        {{"/calendar", "/event", "/scheduling"}, "scheduling"},
        {{"/inventory", "/slab", "/remnant", "/material"}, "inventory"},
        {{"/portal"}, "client_portal"},
        {{"/invoice", "/quote", "/order"}, "invoicing"},
        {{"/marketplace"}, "marketplace"},
        {{"/report"}, "reports"},
        {{"/setting"}, "settings"},
        {{"/time-clock", "/timeclock"}, "time_clock"},
        {{"/ai"}, "ai_assistant"},
    };
    for (const Rule& rule : kRules) {
        for (const char* fragment : rule.fragments) {
            if (route.contains(QLatin1String(fragment))) {
                return QString::fromLatin1(rule.module);
            }
        }
    }
    return QStringLiteral("other");
}

QString TicketContextService::breakpointFor(int logicalWidth) {
    if (logicalWidth >= 900) {
        return QStringLiteral("desktop");
    }
    return logicalWidth >= 600 ? QStringLiteral("tablet") : QStringLiteral("mobile");
}

void TicketContextService::setCurrentLocationSource(std::function<std::optional<QString>()> source) {
    currentLocation_ = std::move(source);
}

void TicketContextService::setAppInfoSource(std::function<AppInfoSnapshot()> source) {
    appInfo_ = std::move(source);
}

}  // namespace calvora
