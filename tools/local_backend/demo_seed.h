#pragma once

// "--seed-demo": one company with an owner whose e-mail and password the caller chooses.
#include <QString>

namespace calvora::local_backend {

class AccountStore;
class BackendDatabase;

enum class DemoSeedResult { Created, AlreadyPresent, Refused };

struct DemoSeedOutcome {
    DemoSeedResult result = DemoSeedResult::Refused;
    QString message;
};

inline constexpr const char* kDemoEmailVariable = "CALVORA_DEMO_EMAIL";
inline constexpr const char* kDemoPasswordVariable = "CALVORA_DEMO_PASSWORD";

// Creates the demo company once. There is no built-in password: without an e-mail and a
// password of at least the minimum length the seed refuses and says why.
DemoSeedOutcome seedDemo(BackendDatabase& db, AccountStore& accounts, const QString& email, const QString& password);

}  // namespace calvora::local_backend
