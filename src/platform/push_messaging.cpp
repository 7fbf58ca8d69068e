#include "platform/push_messaging.h"

namespace calvora {

std::shared_ptr<PushMessagingClient> desktopPushMessaging() {
    throw PushUnavailableError();
}

}  // namespace calvora
