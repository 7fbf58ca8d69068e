#include "core/errors/permission_error_utils.h"

#include "core/errors/app_exception.h"
#include "core/errors/error_texts.h"
#include "core/json/json_read_error.h"
#include "core/network/network_exception.h"
#include "core/state/consumer.h"
#include "l10n/app_localizations.h"

namespace calvora {

namespace {

QString unexpectedErrorText() {
    const std::optional<AppLocalizations> l10n = AppLocalizations::current();
    return l10n ? ErrorTexts(*l10n).unexpectedErrorOccurred() : QStringLiteral("An unexpected error occurred");
}

QString textOfException(const std::exception& error) {
    if (const auto* read = dynamic_cast<const JsonReadError*>(&error)) {
        return read->toString();
    }
    return QString::fromUtf8(error.what());
}

bool isGenericForbiddenMessage(const QString& message, const AppLocalizations& l10n) {
    static const char* const kGenericFragments[] = {
        "this action is unauthorized", "access forbidden", "forbidden", "unauthorized", "auth.forbidden",
    };
    const QString lower = message.toLower();
    for (const char* fragment : kGenericFragments) {
        if (lower.contains(QLatin1String(fragment))) {
            return true;
        }
    }
    return message == ErrorTexts(l10n).accessForbidden() || message == l10n.accessDeniedMessage();
}

QString forbiddenUserMessage(const AppException& error, const AppLocalizations& l10n) {
    const QString message = error.message().trimmed();
    if (!message.isEmpty() && !isGenericForbiddenMessage(message, l10n)) {
        return message;
    }
    return l10n.accessDeniedMessage();
}

QString userMessageOfMember(const AppException& error, const AppLocalizations& l10n,
                            const PermissionLabelSource& labels) {
    if (const auto* denied = dynamic_cast<const PermissionDeniedException*>(&error)) {
        return permissionDeniedUserMessage(l10n, denied->requiredPermission(), labels);
    }
    if (dynamic_cast<const ForbiddenException*>(&error)) {
        return forbiddenUserMessage(error, l10n);
    }
    return error.message();
}

}  // namespace

QString friendlyErrorMessage(const std::exception& error) {
    if (const auto* member = dynamic_cast<const AppException*>(&error)) {
        return member->message();
    }
    if (const auto* failure = dynamic_cast<const NetworkException*>(&error)) {
        return AppException::fromTransportError(*failure)->message();
    }
    return textOfException(error);
}

QString friendlyErrorMessage(const std::exception_ptr& error) {
    if (!error) {
        return unexpectedErrorText();
    }
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& thrown) {
        return friendlyErrorMessage(thrown);
    } catch (...) {
        return unexpectedErrorText();
    }
}

QString apiErrorUserMessage(const std::exception& error, const AppLocalizations& l10n,
                            const PermissionLabelSource& labels) {
    if (const auto* member = dynamic_cast<const AppException*>(&error)) {
        return userMessageOfMember(*member, l10n, labels);
    }
    if (const auto* failure = dynamic_cast<const NetworkException*>(&error)) {
        return userMessageOfMember(*AppException::fromTransportError(*failure), l10n, labels);
    }
    return l10n.errorOccurred();
}

QString apiErrorUserMessage(const std::exception_ptr& error, const AppLocalizations& l10n,
                            const PermissionLabelSource& labels) {
    if (!error) {
        return l10n.errorOccurred();
    }
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& thrown) {
        return apiErrorUserMessage(thrown, l10n, labels);
    } catch (...) {
        return l10n.errorOccurred();
    }
}

QString permissionDeniedUserMessage(const AppLocalizations& l10n, const std::optional<QString>& permissionKey,
                                    const PermissionLabelSource& labels) {
    if (permissionKey && !permissionKey->isEmpty()) {
        return ErrorTexts(l10n).permissionDeniedRequiredMessage(permissionLabelForKey(l10n, *permissionKey, labels));
    }
    return l10n.permissionDeniedMessage() + QLatin1Char(' ') + l10n.accessDeniedHint();
}

QString permissionLabelForKey(const AppLocalizations& l10n, const QString& permissionKey,
                              const PermissionLabelSource& labels) {
    if (!labels) {
        return permissionKey;
    }
    for (const auto& [key, label] : labels(l10n)) {
        if (key == permissionKey) {
            return label;
        }
    }
    return permissionKey;
}

PermissionLabelSource permissionLabelsFor(const QWidget* view) {
    ProviderContainer* container = view ? containerOf(view) : nullptr;
    return container ? container->read(permissionLabelSourceProvider) : PermissionLabelSource{};
}

}  // namespace calvora
