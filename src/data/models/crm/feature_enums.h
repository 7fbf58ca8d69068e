#pragma once

// Small closed value sets that several features share. The declared order is the order of
// the values' indexes; the JSON texts are those exchanged with the backend.
#include "core/json/enum_table.h"
#include "data/models/company/team_member.h"  // InvitationType

#include <QString>

namespace calvora {

// The category of a cutout price item; a price item without one counts as `sink`.
enum class CutoutCategory { sink, cooktop, faucet, outlet, custom };

constexpr auto enumTable(CutoutCategory) {
    using C = CutoutCategory;
    return makeEnumTable<C>("CutoutCategory", {
                                                  {C::sink, "sink"},
                                                  {C::cooktop, "cooktop"},
                                                  {C::faucet, "faucet"},
                                                  {C::outlet, "outlet"},
                                                  {C::custom, "custom"},
                                              });
}

// The edge-detection method of photo measurement.
enum class EdgeDetectionMethod { sobel, canny, adaptive, multiScale };

constexpr auto enumTable(EdgeDetectionMethod) {
    using M = EdgeDetectionMethod;
    return makeEnumTable<M>("EdgeDetectionMethod", {
                                                       {M::sobel, "sobel"},
                                                       {M::canny, "canny"},
                                                       {M::adaptive, "adaptive"},
                                                       {M::multiScale, "multi_scale", "multiScale"},
                                                   });
}

// How a reference object in a photo was found.
enum class DetectionSource { mlKit, templateMatching, featureMatching, manual };

constexpr auto enumTable(DetectionSource) {
    using S = DetectionSource;
    return makeEnumTable<S>("DetectionSource", {
                                                   {S::mlKit, "ml_kit", "mlKit"},
                                                   {S::templateMatching, "template_matching", "templateMatching"},
                                                   {S::featureMatching, "feature_matching", "featureMatching"},
                                                   {S::manual, "manual"},
                                               });
}

// The grade of a photo measurement's confidence, best first.
enum class DetectionQuality { excellent, good, fair, poor };

constexpr auto enumTable(DetectionQuality) {
    using Q = DetectionQuality;
    return makeEnumTable<Q>("DetectionQuality",
                            {{Q::excellent, "excellent"}, {Q::good, "good"}, {Q::fair, "fair"}, {Q::poor, "poor"}});
}

// Why an inventory piece is on hold.
enum class HoldType { projectHold, manualHold, quoteHold };

constexpr auto enumTable(HoldType) {
    using H = HoldType;
    return makeEnumTable<H>("HoldType", {
                                            {H::projectHold, "project_hold", "projectHold"},
                                            {H::manualHold, "manual_hold", "manualHold"},
                                            {H::quoteHold, "quote_hold", "quoteHold"},
                                        });
}

// "Project Hold", "Manual Hold", "Quote Hold".
QString holdTypeLabel(HoldType type);

// The kind of a stored QuickBooks payment token.
enum class QbTokenType { card, bankAccount };

constexpr auto enumTable(QbTokenType) {
    return makeEnumTable<QbTokenType>("QbTokenType", {
                                                         {QbTokenType::card, "card"},
                                                         {QbTokenType::bankAccount, "bank_account", "bankAccount"},
                                                     });
}

// The phase of the device contact import while it works.
enum class ContactImportLoadingPhase { loadingContacts, searching, checkingDuplicates };

constexpr auto enumTable(ContactImportLoadingPhase) {
    using P = ContactImportLoadingPhase;
    return makeEnumTable<P>("ContactImportLoadingPhase", {
                                                             {P::loadingContacts, "loadingContacts"},
                                                             {P::searching, "searching"},
                                                             {P::checkingDuplicates, "checkingDuplicates"},
                                                         });
}

// Why the device contact import stopped.
enum class ContactImportErrorType { failedToLoadContacts, noContactsSelected, importFailed };

constexpr auto enumTable(ContactImportErrorType) {
    using E = ContactImportErrorType;
    return makeEnumTable<E>("ContactImportErrorType", {
                                                          {E::failedToLoadContacts, "failedToLoadContacts"},
                                                          {E::noContactsSelected, "noContactsSelected"},
                                                          {E::importFailed, "importFailed"},
                                                      });
}

// The sort key of the quote list.
enum class QuotesSortBy { createdAt, validUntil, total, client };

constexpr auto enumTable(QuotesSortBy) {
    using S = QuotesSortBy;
    return makeEnumTable<S>(
        "QuotesSortBy",
        {{S::createdAt, "createdAt"}, {S::validUntil, "validUntil"}, {S::total, "total"}, {S::client, "client"}});
}

// The group under which a PDF preset is listed in the send dialogs.
enum class PdfPresetGroup { quote, agreement, internal };

constexpr auto enumTable(PdfPresetGroup) {
    using G = PdfPresetGroup;
    return makeEnumTable<G>("PdfPresetGroup",
                            {{G::quote, "quote"}, {G::agreement, "agreement"}, {G::internal, "internal"}});
}

}  // namespace calvora
