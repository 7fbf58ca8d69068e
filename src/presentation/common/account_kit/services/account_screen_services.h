#pragma once

// The platform and outside services the first-run and profile screens call besides the
// backend: the picture picker and upload, the browser sign-in with Google, the postal-code
// lookup and address suggestions, the analytics hook, the regional settings detected on
// this device and the program's language.
//
// accountScreenServicesProvider gives the program's set: the container's ImagePickerService,
// StorageService, the SocialAuthService of the container, CepLookupService, the
// OpenStreetMap suggestions of address_suggestions.h, FirebaseService, the regional
// settings detector of the sign-in data source and the localisation scope. Start-up
// overrides the provider with this set and slots of its own laid over it (e.g. the
// language holder that also stores the choice); tests override it with fakes.
#include "core/format/app_locale.h"
#include "core/json/json.h"
#include "core/geo/cep_address.h"
#include "core/state/providers.h"
#include "core/utils/oauth_callback_result.h"
#include "data/models/crm/address_details.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <QCoroTask>

#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace calvora {

struct AccountScreenServices {
    // ImagePickerService.pickAndCropProfileImage: the picture cropped to a circle, or none
    // when nothing was chosen. Fails with ImagePickError or another error of the picker.
    std::function<QCoro::Task<std::optional<QByteArray>>(QWidget* view)> pickProfileImage{};
    // StorageService.uploadImage: stores a profile picture and gives its address.
    std::function<QCoro::Task<QString>(QString fileName, QString filePath)> uploadProfileImage{};
    // SocialAuthService.startExternalOAuth: the browser sign-in with Google.
    std::function<QCoro::Task<OAuthCallbackResult>()> startGoogleSignIn{};
    // CepLookupService.lookupCep: the address of a Brazilian postal code, or none.
    std::function<QCoro::Task<std::optional<CepAddress>>(QString cep)> lookupCep{};
    // Address suggestions for a typed address, best first.
    std::function<QCoro::Task<QList<AddressDetails>>(QString query)> suggestAddresses{};
    // FirebaseService.logEvent.
    std::function<QCoro::Task<>(QString name, Json parameters)> logEvent{};
    // LocaleDetector.detectAllSettingsAsync: "locale", "timezone", "currency" and
    // "measurement_unit" as this device suggests them (keys may be missing).
    std::function<QCoro::Task<Json>()> detectRegionalSettings{};
    // LocaleNotifier.setLocale: the program's language.
    std::function<QCoro::Task<>(AppLocale locale)> setLocale{};
};

// The services of this area on the container of `ref`.
std::shared_ptr<const AccountScreenServices> makeAccountScreenServices(Ref ref);

inline const Provider<std::shared_ptr<const AccountScreenServices>> accountScreenServicesProvider{
    "accountScreenServicesProvider", [](Ref ref) { return makeAccountScreenServices(ref); }};

}  // namespace calvora
