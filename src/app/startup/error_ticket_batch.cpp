#include "app/startup/error_ticket_batch.h"

#include "core/async/detach.h"
#include "core/json/date_time.h"
#include "core/json/json_io.h"
#include "session/services/ticket_context_service.h"
#include "core/storage/preference_store.h"
#include "app/startup/startup_log.h"

#include <QLocale>

#include <array>
#include <utility>

namespace calvora {

namespace {

QString ticketText(const std::string& text) {
    return QString::fromStdString(text);
}

QString describeError(const UnexpectedErrorContext& context) {
    return context.method + u' ' + context.path + QStringLiteral(" \u2192 ") + QString::number(context.statusCode);
}

bool isInfrastructureStatus(int status) {
    constexpr std::array<int, 6> statuses{502, 503, 504, 521, 522, 523};
    for (int skipped : statuses) {
        if (status == skipped) {
            return true;
        }
    }
    return false;
}

bool namesASecret(const QString& key) {
    static const QStringList words{
        QStringLiteral("password"),      QStringLiteral("pass"),   QStringLiteral("token"),
        QStringLiteral("authorization"), QStringLiteral("auth"),   QStringLiteral("secret"),
        QStringLiteral("api_key"),       QStringLiteral("apikey"), QStringLiteral("apns"),
        QStringLiteral("fcm"),           QStringLiteral("ein"),    QStringLiteral("ssn"),
        QStringLiteral("card"),          QStringLiteral("cvc"),    QStringLiteral("cvv"),
        QStringLiteral("pan"),
    };
    const QString lower = key.toLower();
    for (const QString& word : words) {
        if (lower.contains(word)) {
            return true;
        }
    }
    return false;
}

QString cutTicketText(const QString& text, qsizetype limit) {
    if (text.size() <= limit) {
        return text;
    }
    return text.left(limit) + QStringLiteral("\n... [truncated]");
}

QString plainNumber(double value) {
    QString text = QString::number(value, 'g', QLocale::FloatingPointShortest);
    if (!text.contains(u'.') && !text.contains(u'e') && !text.contains(QLatin1String("inf")) &&
        !text.contains(QLatin1String("nan"))) {
        text += QStringLiteral(".0");
    }
    return text;
}

std::optional<QDateTime> storedKeyTime(const Json& value) {
    if (!value.is_string()) {
        return std::nullopt;
    }
    const std::optional<DateTime> parsed = DateTime::parseIso(ticketText(value.get<std::string>()));
    if (!parsed) {
        return std::nullopt;
    }
    return parsed->toQDateTime();
}

}  // namespace

ErrorTicketBatch::ErrorTicketBatch(std::shared_ptr<PreferenceStore> store, TicketSender send, TimerSource& timers,
                                   Clock clock)
    : store_(std::move(store)),
      send_(std::move(send)),
      timers_(timers),
      clock_(std::move(clock)),
      alive_(std::make_shared<bool>(true)) {
}

ErrorTicketBatch::~ErrorTicketBatch() {
    *alive_ = false;
    batchTimer_.cancel();
}

QDateTime ErrorTicketBatch::now() const {
    return clock_ ? clock_() : QDateTime::currentDateTime();
}

QString ErrorTicketBatch::localIsoTime(const QDateTime& time) {
    const QDateTime local = time.toLocalTime();
    return local.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")) + QStringLiteral("000");
}

QString ErrorTicketBatch::errorKey(const UnexpectedErrorContext& context) {
    return context.method + u':' + context.path + u':' + QString::number(context.statusCode);
}

void ErrorTicketBatch::onUnexpectedError(const UnexpectedErrorContext& context) {
    try {
        if (isInfrastructureStatus(context.statusCode)) {
            logStartup(QStringLiteral("[AutoTicket] Skipped infra error: ") + describeError(context));
            return;
        }
        const QString key = errorKey(context);
        if (reportedKeys_.contains(key)) {
            return;
        }
        reportedKeys_.insert(key);
        persistReportedKey(key);
        logStartup(QStringLiteral("[AutoTicket] Queuing error: ") + describeError(context));
        pending_.append(context);
        batchTimer_.cancel();
        std::weak_ptr<bool> alive = alive_;
        batchTimer_ = timers_.start(kBatchDelay, [this, alive] {
            if (auto living = alive.lock(); living && *living) {
                flushErrorBatch();
            }
        });
    } catch (...) {
        // Reporting never disturbs the request that failed.
    }
}

void ErrorTicketBatch::persistReportedKey(const QString& key) {
    if (!store_) {
        return;
    }
    try {
        Json stored = Json::object();
        if (const std::optional<QString> text = store_->getString(QLatin1String(kPreferenceKey))) {
            JsonResult<Json> parsed = parseJson(*text);
            if (!parsed || !parsed->is_object()) {
                return;
            }
            stored = std::move(parsed).value();
        }
        const QDateTime current = now();
        stored[key.toStdString()] = localIsoTime(current).toStdString();
        const QDateTime oldest = current.addSecs(-kKeyLifetimeSeconds);
        Json kept = Json::object();
        for (auto it = stored.begin(); it != stored.end(); ++it) {
            const std::optional<QDateTime> at = storedKeyTime(it.value());
            if (at && *at >= oldest) {
                kept[it.key()] = it.value();
            }
        }
        store_->setString(QLatin1String(kPreferenceKey), QString::fromUtf8(writeJson(kept)));
    } catch (...) {
        // The in-memory keys still hold.
    }
}

void ErrorTicketBatch::loadReportedErrorKeys() {
    if (!store_) {
        return;
    }
    try {
        const std::optional<QString> text = store_->getString(QLatin1String(kPreferenceKey));
        if (!text) {
            return;
        }
        const JsonResult<Json> parsed = parseJson(*text);
        if (!parsed || !parsed->is_object()) {
            return;
        }
        const QDateTime oldest = now().addSecs(-kKeyLifetimeSeconds);
        QSet<QString> keys;
        for (auto it = parsed->begin(); it != parsed->end(); ++it) {
            const std::optional<QDateTime> at = storedKeyTime(it.value());
            if (at && *at > oldest) {
                keys.insert(ticketText(it.key()));
            }
        }
        reportedKeys_ = keys;
    } catch (...) {
        // The set stays as it was.
    }
}

void ErrorTicketBatch::flushErrorBatch() {
    if (pending_.isEmpty()) {
        return;
    }
    const QList<UnexpectedErrorContext> errors = std::exchange(pending_, {});
    batchTimer_ = TimerHandle();
    if (!send_) {
        return;
    }
    try {
        Json fields = ticketFields(errors, localIsoTime(now()));
        // Filing fails silently: nothing is logged or retried, the keys stay reported.
        detach(send_(std::move(fields)), "automatic error ticket", [](std::exception_ptr) {});
    } catch (...) {
    }
}

void ErrorTicketBatch::cancel() {
    batchTimer_.cancel();
    batchTimer_ = TimerHandle();
}

Json ErrorTicketBatch::sanitizeForTicket(const Json& value) {
    if (value.is_object()) {
        Json clean = Json::object();
        for (auto it = value.begin(); it != value.end(); ++it) {
            clean[it.key()] = namesASecret(ticketText(it.key())) ? Json("[REDACTED]") : sanitizeForTicket(it.value());
        }
        return clean;
    }
    if (value.is_array()) {
        Json clean = Json::array();
        for (const Json& element : value) {
            clean.push_back(sanitizeForTicket(element));
        }
        return clean;
    }
    return value;
}

QString ErrorTicketBatch::plainText(const Json& value) {
    switch (value.type()) {
        case Json::value_t::object: {
            QStringList parts;
            for (auto it = value.begin(); it != value.end(); ++it) {
                parts.append(ticketText(it.key()) + QStringLiteral(": ") + plainText(it.value()));
            }
            return u'{' + parts.join(QStringLiteral(", ")) + u'}';
        }
        case Json::value_t::array: {
            QStringList parts;
            for (const Json& element : value) {
                parts.append(plainText(element));
            }
            return u'[' + parts.join(QStringLiteral(", ")) + u']';
        }
        case Json::value_t::string:
            return ticketText(value.get<std::string>());
        case Json::value_t::boolean:
            return value.get<bool>() ? QStringLiteral("true") : QStringLiteral("false");
        case Json::value_t::number_integer:
            return QString::number(value.get<qint64>());
        case Json::value_t::number_unsigned:
            return QString::number(value.get<quint64>());
        case Json::value_t::number_float:
            return plainNumber(value.get<double>());
        default:
            return QStringLiteral("null");
    }
}

QString ErrorTicketBatch::buildErrorContent(const UnexpectedErrorContext& context) {
    QString text;
    text += QStringLiteral("### Request\n");
    text += QStringLiteral("- **Method:** ") + context.method + u'\n';
    text += QStringLiteral("- **Endpoint:** ") + context.path + u'\n';
    text += QStringLiteral("- **Status:** ") + QString::number(context.statusCode) + u'\n';
    if (context.requestData && context.requestData->is_object()) {
        const QString body = cutTicketText(plainText(sanitizeForTicket(*context.requestData)), 2000);
        text += QStringLiteral("\n### Request Body\n```\n") + body + QStringLiteral("\n```\n");
    }
    if (context.responseData) {
        const QString body = cutTicketText(plainText(*context.responseData), 3000);
        text += QStringLiteral("\n### Server Response\n```\n") + body + QStringLiteral("\n```\n");
    }
    if (context.errorMessage) {
        text += QStringLiteral("\n### Error Message\n") + *context.errorMessage + u'\n';
    }
    return text;
}

QString ErrorTicketBatch::buildErrorDescription(const UnexpectedErrorContext& context, const QString& time) {
    return QStringLiteral("## Automatic Error Detected\n\n") + buildErrorContent(context) +
           QStringLiteral("\n---\n*Ticket created automatically by the app on ") + time + QStringLiteral("*\n");
}

QString ErrorTicketBatch::buildGroupedErrorDescription(const QList<UnexpectedErrorContext>& errors,
                                                       const QString& time) {
    QString text =
        QStringLiteral("## ") + QString::number(errors.size()) + QStringLiteral(" Automatic Errors Detected\n\n");
    for (qsizetype i = 0; i < errors.size(); ++i) {
        const UnexpectedErrorContext& error = errors.at(i);
        text += QStringLiteral("### Error ") + QString::number(i + 1) + QStringLiteral(": ") + error.method + u' ' +
                error.path + QStringLiteral(" (") + QString::number(error.statusCode) + QStringLiteral(")\n\n");
        text += buildErrorContent(error);
        if (i + 1 < errors.size()) {
            text += QStringLiteral("\n---\n\n");
        }
    }
    text +=
        QStringLiteral("\n---\n*Grouped ticket created automatically by the app on ") + time + QStringLiteral("*\n");
    return text;
}

Json ErrorTicketBatch::ticketFields(const QList<UnexpectedErrorContext>& errors, const QString& time) {
    Json fields = Json::object();
    if (errors.isEmpty()) {
        return fields;
    }
    const UnexpectedErrorContext& first = errors.first();
    const bool single = errors.size() == 1;
    bool serverError = false;
    for (const UnexpectedErrorContext& error : errors) {
        serverError = serverError || error.statusCode >= 500;
    }
    QString subject;
    if (single) {
        subject = QStringLiteral("[Auto] ") + describeError(first);
        if (subject.size() > 255) {
            subject = subject.left(252) + QStringLiteral("...");
        }
    } else {
        subject = QStringLiteral("[Auto] ") + QString::number(errors.size()) + QStringLiteral(" errors detected");
    }
    Json appContext = Json::object();
    appContext["auto_reported"] = true;
    appContext["platform"] = "linux";
    appContext["timestamp"] = time.toStdString();
    if (!single) {
        appContext["error_count"] = errors.size();
    }
    fields["subject"] = subject.toStdString();
    fields["description"] =
        (single ? buildErrorDescription(first, time) : buildGroupedErrorDescription(errors, time)).toStdString();
    fields["category"] = "bug_report";
    fields["priority"] = serverError ? "urgent" : "high";
    fields["steps_to_reproduce"] = "The desktop app captured this error automatically while the user was working.";
    fields["system_module"] = TicketContextService::inferModule(first.path).toStdString();
    fields["expected_behavior"] = "Request should return success";
    fields["actual_behavior"] = single ? ("Server returned " + std::to_string(first.statusCode))
                                       : (std::to_string(errors.size()) + " errors detected in the session");
    fields["app_context"] = QString::fromUtf8(writeJson(appContext)).toStdString();
    return fields;
}

}  // namespace calvora
