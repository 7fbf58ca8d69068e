#include "data/models/company/mail_outgoing_server_hint.h"

#include "core/router/router.h"
#include "data/models/company/company_model_texts.h"
#include "l10n/localization_scope.h"

#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace calvora {

MailOutgoingServerHint::MailOutgoingServerHint(Router* router, bool popBeforeNavigate, Qt::Alignment textAlign,
                                               QWidget* parent)
    : QWidget(parent), router_(router), popBeforeNavigate_(popBeforeNavigate) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    hint_ = new QLabel(this);
    hint_->setWordWrap(true);
    hint_->setAlignment(textAlign);
    layout->addWidget(hint_);

    button_ = new QPushButton(this);
    button_->setFlat(true);
    button_->setIcon(QIcon::fromTheme(QStringLiteral("mail-send")));
    const bool centred = (textAlign & Qt::AlignHorizontal_Mask) == Qt::AlignHCenter;
    layout->addWidget(button_, 0, centred ? Qt::AlignHCenter : Qt::AlignLeading);
    button_->setVisible(false);
    connect(button_, &QPushButton::clicked, this, &MailOutgoingServerHint::openOutgoingServer);

    if (auto* scope = LocalizationScope::instance())
        connect(scope, &LocalizationScope::changed, this, &MailOutgoingServerHint::retranslate);
    retranslate();
}

void MailOutgoingServerHint::setUser(const std::optional<AuthUser>& user) {
    user_ = user;
    button_->setVisible(mayEditCompany());
}

bool MailOutgoingServerHint::mayEditCompany() const {
    return user_ && user_->company && user_->company->canEditCompany();
}

void MailOutgoingServerHint::retranslate() {
    const auto localizations = AppLocalizations::current();
    const CompanyModelTexts texts(localizations.value_or(AppLocalizations(Locale())));
    hint_->setText(texts.mailOutgoingServerHint());
    button_->setText(texts.mailOpenOutgoingServer());
}

void MailOutgoingServerHint::openOutgoingServer() {
    if (!router_ || !mayEditCompany())
        return;
    if (popBeforeNavigate_)
        router_->pop();
    router_->push(QString::fromLatin1(kEmailTemplateRoute));
}

}  // namespace calvora
