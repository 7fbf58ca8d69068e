#pragma once

// JSON tables of the enumerations that the company and user records carry. UserType and
// ApprovalStatus are declared with the core constants; their tables live here, once.
// CommissionRateType and CommissionType belong with the quote records, which have not
// landed yet; they are declared here until those records take them over.
#include "core/constants/app_enums.h"
#include "core/json/enum_table.h"

#include <QString>

namespace calvora {

constexpr auto enumTable(UserType) {
    return makeEnumTable<UserType>("UserType", {
                                                   {UserType::fabricator, "fabricator"},
                                                   {UserType::professional, "professional"},
                                                   {UserType::homeowner, "homeowner"},
                                               });
}

constexpr auto enumTable(ApprovalStatus) {
    return makeEnumTable<ApprovalStatus>("ApprovalStatus", {
                                                               {ApprovalStatus::pending, "pending"},
                                                               {ApprovalStatus::approved, "approved"},
                                                               {ApprovalStatus::rejected, "rejected"},
                                                           });
}

// How a commission is computed.
enum class CommissionRateType { percentage, fixed, both };

constexpr auto enumTable(CommissionRateType) {
    return makeEnumTable<CommissionRateType>("CommissionRateType", {
                                                                       {CommissionRateType::percentage, "percentage"},
                                                                       {CommissionRateType::fixed, "fixed"},
                                                                       {CommissionRateType::both, "both"},
                                                                   });
}

// "Percentage", "Fixed", "Both".
QString commissionRateTypeLabel(CommissionRateType type);

// How a commission relates to the price.
enum class CommissionType { inclusive, deductive };

constexpr auto enumTable(CommissionType) {
    return makeEnumTable<CommissionType>("CommissionType", {
                                                               {CommissionType::inclusive, "inclusive"},
                                                               {CommissionType::deductive, "deductive"},
                                                           });
}

// "Inclusive", "Deductive".
QString commissionTypeLabel(CommissionType type);

}  // namespace calvora
