#include "local_backend/demo_seed.h"

#include <QRegularExpression>

#include "local_backend/account_store.h"
#include "local_backend/backend_database.h"
#include "local_backend/backend_types.h"

namespace calvora::local_backend {

namespace {

const QString kDemoSeededKey = QStringLiteral("demo_seeded_email");

}  // namespace

DemoSeedOutcome seedDemo(BackendDatabase& db, AccountStore& accounts, const QString& email, const QString& password) {
    const QString seeded = db.metaValue(kDemoSeededKey);
    if (!seeded.isEmpty()) {
        return {DemoSeedResult::AlreadyPresent,
                QStringLiteral("The demo company is already present (owner %1).").arg(seeded)};
    }
    static const QRegularExpression emailPattern(QStringLiteral("^[^@\\s]+@[^@\\s]+\\.[^@\\s]+$"));
    if (email.trimmed().isEmpty() || password.isEmpty()) {
        return {DemoSeedResult::Refused,
                QStringLiteral("--seed-demo needs the owner's sign-in: set %1 and %2 in the environment.")
                    .arg(QString::fromLatin1(kDemoEmailVariable), QString::fromLatin1(kDemoPasswordVariable))};
    }
    if (!emailPattern.match(email.trimmed()).hasMatch()) {
        return {DemoSeedResult::Refused,
                QStringLiteral("%1 is not a valid e-mail address.").arg(QString::fromLatin1(kDemoEmailVariable))};
    }
    if (password.size() < AccountStore::kMinPasswordLength) {
        return {DemoSeedResult::Refused, QStringLiteral("%1 must have at least %2 characters.")
                                             .arg(QString::fromLatin1(kDemoPasswordVariable))
                                             .arg(AccountStore::kMinPasswordLength)};
    }
    if (accounts.userIdByEmail(email)) {
        return {DemoSeedResult::Refused,
                QStringLiteral("A user with the e-mail %1 exists already; choose another demo e-mail.").arg(email)};
    }

    try {
        BackendTransaction transaction(db);
        NewUser owner;
        owner.email = email.trimmed();
        owner.password = password;
        owner.name = QStringLiteral("Demo Owner");
        owner.userType = QStringLiteral("fabricator");
        const qint64 userId = accounts.createUser(owner);
        Json verified = Json::object();
        verified["email_verified_at"] = toStd(isoUtcNow());
        accounts.updateUserFields(userId, verified);
        Json company = Json::object();
        company["name"] = "Demo Countertops";
        company["trade_name"] = "Demo Countertops";
        company["email"] = toStd(owner.email);
        company["country"] = "United States";
        company["country_code"] = "US";
        company["timezone"] = "UTC";
        company["approval_status"] = "approved";
        company["is_verified"] = true;
        accounts.createCompany(userId, company);
        db.setMetaValue(kDemoSeededKey, owner.email);
        transaction.commit();
    } catch (const BackendError& error) {
        return {DemoSeedResult::Refused,
                QStringLiteral("The demo company could not be created: %1").arg(error.message())};
    }
    return {DemoSeedResult::Created,
            QStringLiteral("Created the demo company with the owner %1.").arg(email.trimmed())};
}

}  // namespace calvora::local_backend
