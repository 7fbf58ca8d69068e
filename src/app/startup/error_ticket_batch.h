#pragma once

// Automatic support tickets for unexpected server errors. The HTTP client hands each
// qualifying failure to UnexpectedErrorManager, which passes it to onUnexpectedError here
// (the root view installs it): gateway and maintenance statuses are skipped, a
// method:path:status key is filed at most once per 24 h on this device (the keys are kept
// in the preference "auto_reported_error_keys"), and the errors queued within 30 s of each
// other go out as one ticket. Request bodies enter a ticket only as maps, with the values
// of every key that names a secret replaced by "[REDACTED]".

#include "core/async/timer_source.h"
#include "core/json/json.h"
#include "core/network/unexpected_error_manager.h"

#include <QCoroTask>
#include <QDateTime>
#include <QList>
#include <QSet>
#include <QString>

#include <functional>
#include <memory>

namespace calvora {

class PreferenceStore;

class ErrorTicketBatch {
public:
    static constexpr auto kPreferenceKey = "auto_reported_error_keys";
    static constexpr Milliseconds kBatchDelay{30000};
    static constexpr qint64 kKeyLifetimeSeconds = 86400;

    // Files one ticket with the fields of the table (subject, description, category, ...).
    using TicketSender = std::function<QCoro::Task<>(Json fields)>;
    using Clock = std::function<QDateTime()>;

    ErrorTicketBatch(std::shared_ptr<PreferenceStore> store, TicketSender send,
                     TimerSource& timers = TimerSource::system(), Clock clock = {});
    ~ErrorTicketBatch();
    ErrorTicketBatch(const ErrorTicketBatch&) = delete;
    ErrorTicketBatch& operator=(const ErrorTicketBatch&) = delete;

    // The handler. Never fails towards the caller.
    void onUnexpectedError(const UnexpectedErrorContext& context);
    // Replaces the in-memory keys with the stored keys of the last 24 h; failures leave
    // them as they were.
    void loadReportedErrorKeys();
    // Files what is queued now (the batch timer does this 30 s after the last error).
    void flushErrorBatch();
    // Cancels the batch timer; what waits is dropped (the root view going away).
    void cancel();

    const QSet<QString>& reportedKeys() const { return reportedKeys_; }
    int pendingCount() const { return int(pending_.size()); }

    // "<method>:<path>:<status>".
    static QString errorKey(const UnexpectedErrorContext& context);
    // Maps and lists rebuilt with every value under a key that names a secret replaced.
    static Json sanitizeForTicket(const Json& value);
    // The plain text form of a value: {key: value, other: [a, b]}.
    static QString plainText(const Json& value);
    static QString buildErrorContent(const UnexpectedErrorContext& context);
    static QString buildErrorDescription(const UnexpectedErrorContext& context, const QString& time);
    static QString buildGroupedErrorDescription(const QList<UnexpectedErrorContext>& errors, const QString& time);
    // The ticket's fields for a batch (one error or more); `time` is the local ISO time.
    static Json ticketFields(const QList<UnexpectedErrorContext>& errors, const QString& time);
    // Local time as the stored keys and the tickets write it: 2025-03-01T10:15:30.123000.
    static QString localIsoTime(const QDateTime& time);

private:
    QDateTime now() const;
    void persistReportedKey(const QString& key);

    std::shared_ptr<PreferenceStore> store_;
    TicketSender send_;
    TimerSource& timers_;
    Clock clock_;
    QSet<QString> reportedKeys_;
    QList<UnexpectedErrorContext> pending_;
    TimerHandle batchTimer_;
    std::shared_ptr<bool> alive_;
};

}  // namespace calvora
