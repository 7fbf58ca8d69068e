#include "data/models/pricing/stone_reference.h"

namespace calvora {

CALVORA_PRICING_RECORD_JSON(StoneColor)
CALVORA_PRICING_RECORD_JSON(StoneOrigin)
CALVORA_PRICING_RECORD_JSON(FinishType)
CALVORA_PRICING_RECORD_JSON(StandardSlabSize)
CALVORA_PRICING_RECORD_JSON(StandardThickness)

Json CreateColorRequest::toJson() const {
    return writeRecord(*this);
}

Json CreateOriginRequest::toJson() const {
    return writeRecord(*this);
}

CALVORA_DEFINE_RECORD_FUNCTIONS(StoneColor)
CALVORA_DEFINE_RECORD_FUNCTIONS(CreateColorRequest)
CALVORA_DEFINE_RECORD_FUNCTIONS(StoneOrigin)
CALVORA_DEFINE_RECORD_FUNCTIONS(CreateOriginRequest)
CALVORA_DEFINE_RECORD_FUNCTIONS(FinishType)
CALVORA_DEFINE_RECORD_FUNCTIONS(StandardSlabSize)
CALVORA_DEFINE_RECORD_FUNCTIONS(StandardThickness)

}  // namespace calvora
