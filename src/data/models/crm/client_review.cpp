#include "data/models/crm/client_review.h"

#include "data/models/company/object_reader.h"

namespace calvora {

EmailRecipient EmailRecipient::fromJson(const Json& json) {
    const ObjectReader in(json);
    EmailRecipient recipient;
    recipient.email = in.get<QString>("email", QString());
    recipient.label = in.optional<QString>("label");
    recipient.on = in.get<bool>("on", true);
    return recipient;
}

ReviewRequestInfo ReviewRequestInfo::fromJson(const Json& json) {
    const ObjectReader in(json);
    ReviewRequestInfo info;
    if (const Json* delay = in.find("delay_hours")) {
        info.delayHours = ObjectReader::guarded("delay_hours", [&] {
            if (!delay->is_number_integer())
                json_detail::throwTypeError("an integer", *delay);
            return ValueTraits<qint64>::read(*delay);
        });
    }
    if (const Json* recipients = in.find("recipients"))
        info.recipients =
            ObjectReader::guarded("recipients", [&] { return listOf(&EmailRecipient::fromJson)(*recipients); });
    return info;
}

CALVORA_DEFINE_RECORD_FUNCTIONS(ClientInfo)
CALVORA_DEFINE_RECORD_FUNCTIONS(ProjectInfo)
CALVORA_DEFINE_RECORD_FUNCTIONS(ApproverInfo)
CALVORA_DEFINE_RECORD_FUNCTIONS(SupportTicketInfo)
CALVORA_DEFINE_RECORD_FUNCTIONS(ClientReview)
CALVORA_DEFINE_RECORD_FUNCTIONS(RatingDistribution)
CALVORA_DEFINE_RECORD_FUNCTIONS(GoogleStats)
CALVORA_DEFINE_RECORD_FUNCTIONS(InvitationStats)
CALVORA_DEFINE_RECORD_FUNCTIONS(ClientReviewStatistics)
CALVORA_DEFINE_RECORD_FUNCTIONS(ReviewSettings)
CALVORA_DEFINE_RECORD_FUNCTIONS(ReviewCompany)
CALVORA_DEFINE_RECORD_FUNCTIONS(Review)

}  // namespace calvora
