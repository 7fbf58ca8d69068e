#pragma once

// Defines a record's fromJson and toJson through the record kit, in one translation unit,
// so that the kit's templates for a record are not instantiated in every includer.
#include "core/json/record.h"

#define CALVORA_DEFINE_RECORD_JSON(R)          \
    R R::fromJson(const Json& json) {          \
        return ::calvora::readRecord<R>(json); \
    }                                          \
    Json R::toJson() const {                   \
        return ::calvora::writeRecord(*this);  \
    }
