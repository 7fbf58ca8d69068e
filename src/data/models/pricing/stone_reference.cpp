#include "data/models/pricing/stone_reference.h"

namespace calvora {

CALVORA_PRICING_RECORD_JSON(StoneColor)
CALVORA_PRICING_RECORD_JSON(StoneOrigin)
CALVORA_PRICING_RECORD_JSON(FinishType)
CALVORA_PRICING_RECORD_JSON(StandardSlabSize)
CALVORA_PRICING_RECORD_JSON(StandardThickness)

Json CreateColorRequest::toJson() const
{
    return writeRecord(*this);
}

Json CreateOriginRequest::toJson() const
{
    return writeRecord(*this);
}

}  // namespace calvora
