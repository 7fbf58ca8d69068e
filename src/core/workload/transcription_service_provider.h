#pragma once

// The state container's door to the transcription service, on the backend client.
#include "core/network/backend_http_client.h"
#include "core/state/providers.h"
#include "core/workload/transcription_service.h"

#include <memory>

namespace calvora {

inline const Provider<std::shared_ptr<TranscriptionService>> transcriptionServiceProvider{
    "transcriptionServiceProvider",
    [](Ref ref) { return std::make_shared<TranscriptionService>(ref.watch(apiClientProvider)); }};

}  // namespace calvora
