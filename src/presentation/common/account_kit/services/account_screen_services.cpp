#include "presentation/common/account_kit/services/account_screen_services.h"

#include "core/geo/cep_lookup_service.h"

#include "platform/firebase_service.h"
#include "core/services/image_picker_service.h"
#include "core/services/service_providers.h"
#include "core/storage/secure_storage_provider.h"
#include "core/uploads/storage_service.h"
#include "data/datasources/auth/auth_data_source.h"
#include "l10n/localization_scope.h"
#include "presentation/common/account_kit/services/address_suggestions.h"

#include <QPointer>
#include <QWidget>

#include <utility>

namespace calvora {

namespace {

QCoro::Task<std::optional<QByteArray>> pickWithPicker(std::shared_ptr<ImagePickerService> picker, QWidget* view) {
    QCoro::Task<std::optional<QByteArray>> picking = picker->pickAndCropProfileImage(view);
    co_return co_await picking;
}

QCoro::Task<QString> uploadWithStorage(std::shared_ptr<SecureStorage> credentials, QString fileName, QString filePath) {
    const StorageService storage(StorageServiceOptions{.secureStorage = std::move(credentials)});
    QCoro::Task<QString> uploading = storage.uploadImage(fileName, filePath);
    co_return co_await uploading;
}

QCoro::Task<OAuthCallbackResult> signInWithBrowser(std::shared_ptr<SocialAuthService> social) {
    QCoro::Task<OAuthCallbackResult> signingIn = social->startExternalOAuth();
    co_return co_await signingIn;
}

QCoro::Task<> logWithAnalytics(QString name, Json parameters) {
    QCoro::Task<> logging = FirebaseService::logEvent(name, std::move(parameters));
    co_await logging;
}

QCoro::Task<Json> detectWithSignInDetector(RegionalSettingsDetector detector) {
    QCoro::Task<Json> detecting = AuthDataSource::detectRegionalSettings(std::move(detector));
    co_return co_await detecting;
}

// Without the language holder of start-up: the localisation scope alone (not stored).
QCoro::Task<> applyLocaleToScope(AppLocale locale) {
    if (LocalizationScope* scope = LocalizationScope::instance()) {
        const QString code = locale.code();
        scope->setLocale(Locale(code.section(u'-', 0, 0), code.section(u'-', 1, 1)));
    }
    co_return;
}

}  // namespace

std::shared_ptr<const AccountScreenServices> makeAccountScreenServices(Ref ref) {
    auto services = std::make_shared<AccountScreenServices>();
    services->pickProfileImage = [picker = ref.watch(imagePickerServiceProvider)](QWidget* view) {
        return pickWithPicker(picker, view);
    };
    services->uploadProfileImage = [credentials = ref.watch(secureStorageProvider)](QString fileName,
                                                                                    QString filePath) {
        return uploadWithStorage(credentials, std::move(fileName), std::move(filePath));
    };
    const std::shared_ptr<SocialAuthService> social = ref.watch(socialAuthServiceProvider);
    services->startGoogleSignIn = [social] { return signInWithBrowser(social); };
    services->lookupCep = [](QString cep) { return CepLookupService::lookupCep(std::move(cep)); };
    services->suggestAddresses = [pacing = ref.watch(addressSuggestionPacingProvider)](QString query) {
        return suggestAddressesFromNominatim(std::move(query), pacing);
    };
    services->logEvent = logWithAnalytics;
    services->detectRegionalSettings = [detector = ref.watch(regionalSettingsDetectorProvider)] {
        return detectWithSignInDetector(detector);
    };
    services->setLocale = applyLocaleToScope;
    return services;
}

}  // namespace calvora
