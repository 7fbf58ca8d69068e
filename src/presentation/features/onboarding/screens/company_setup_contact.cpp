// The contact step of the company set-up wizard: phone and WhatsApp (the phone copied to
// WhatsApp until the user sets WhatsApp apart), the business e-mail, and in first set-up the
// request for a free consultation in a language and over a channel.
#include "presentation/features/onboarding/screens/company_setup_wizard_screen.h"

#include "core/theme/app_spacing.h"
#include "core/utils/validators.h"
#include "presentation/common/views/haptic_controls.h"
#include "presentation/common/views/view_kit.h"
#include "presentation/features/onboarding/company_setup_texts.h"
#include "presentation/common/account_kit/widgets/form_text_field.h"
#include "presentation/common/account_kit/widgets/phone_input_field.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace calvora {

namespace {

constexpr double kConsultationIconSize = 24;

struct ConsultationLanguage {
    const char* code;
    const char* label;
};

constexpr ConsultationLanguage kConsultationLanguages[] = {
    {"en", "English"}, {"pt", "Português"}, {"es", "Español"}, {"it", "Italiano"}};

}  // namespace

QWidget* CompanySetupWizardScreen::buildContactStep() {
    const AppLocalizations l10n = viewTexts(this);
    const CompanySetupTexts t(l10n);
    auto* step = new QWidget;
    contactColumn_ = new QVBoxLayout(step);
    contactColumn_->setContentsMargins(int(AppSpacing::lg), int(AppSpacing::md), int(AppSpacing::lg),
                                       int(AppSpacing::xl));
    contactColumn_->setSpacing(int(AppSpacing::lg));
    contactColumn_->addWidget(
        new StepHeader(AppIcon::contactPhone, l10n.contactInfo(), t.howCanCustomersReachYou(), step));

    phoneField_ = new PhoneInputField(l10n.phone(), AppIcon::phone, phone_, step);
    connect(phoneField_, &PhoneInputField::numberChanged, this, [this](const QString& number) { phone_ = number; });
    connect(phoneField_, &PhoneInputField::focusLeft, this, [this] { onPhoneFocusLeft(); });
    contactColumn_->addWidget(phoneField_);
    rebuildWhatsappField();

    emailField_ = new FormTextField(t.businessEmail(), AppIcon::email, 1, step);
    emailField_->setCaption(t.businessEmailHelper());
    emailField_->input()->setInputMethodHints(Qt::ImhEmailCharactersOnly);
    emailField_->setValidator(Validators::email(ValidatorTexts::from(l10n), false), FieldValidation::whileTyping);
    contactColumn_->addWidget(emailField_);

    consultationBox_ = new QWidget(step);
    consultationBox_->setObjectName(QStringLiteral("wizardBox"));
    auto* box = new QVBoxLayout(consultationBox_);
    box->setContentsMargins(int(AppSpacing::lg), int(AppSpacing::md), int(AppSpacing::lg), int(AppSpacing::md));
    box->setSpacing(int(AppSpacing::sm));
    auto* checkRow = new QHBoxLayout;
    checkRow->setSpacing(int(AppSpacing::md));
    consultationCheck_ = new QCheckBox(consultationBox_);
    connect(consultationCheck_, &QCheckBox::toggled, this, [this](bool on) {
        wantsConsultationCall_ = on;
        refreshConsultation();
    });
    auto* checkTexts = new QVBoxLayout;
    checkTexts->setSpacing(int(AppSpacing::xxs));
    auto* checkTitle = new QLabel(t.requestConsultationCall(), consultationBox_);
    auto* checkHint = new QLabel(t.requestConsultationCallHint(), consultationBox_);
    checkHint->setWordWrap(true);
    checkTexts->addWidget(styles_.add(checkTitle, TextRole::titleSmall, TextTone::normal, FontWeight::w600));
    checkTexts->addWidget(styles_.add(checkHint, TextRole::bodySmall, TextTone::muted));
    auto* agent = new IconView(AppIcon::supportAgent, kConsultationIconSize, QColor(), consultationBox_);
    agent->setObjectName(QStringLiteral("primaryIcon"));
    checkRow->addWidget(consultationCheck_, 0, Qt::AlignTop);
    checkRow->addLayout(checkTexts, 1);
    checkRow->addWidget(agent, 0, Qt::AlignTop);
    box->addLayout(checkRow);

    consultationChoices_ = new QWidget(consultationBox_);
    auto* choices = new QVBoxLayout(consultationChoices_);
    choices->setContentsMargins(int(AppSpacing::xl) + int(AppSpacing::sm), 0, 0, 0);
    choices->setSpacing(int(AppSpacing::sm));
    choices->addWidget(styles_.add(new QLabel(l10n.consultationLanguage(), consultationChoices_), TextRole::labelLarge,
                                   TextTone::muted));
    auto* languageRow = new QHBoxLayout;
    languageRow->setSpacing(int(AppSpacing::sm));
    for (const ConsultationLanguage& language : kConsultationLanguages) {
        const QString code = QString::fromLatin1(language.code);
        auto* chip = new HapticChoiceChip(
            QString::fromUtf8(language.label), false,
            [this, code](bool) {
                chosenConsultationLanguage_ = code;
                refreshConsultation();
            },
            consultationChoices_);
        chip->setObjectName(code);
        languageRow->addWidget(chip);
        languageChips_.append(chip);
    }
    languageRow->addStretch(1);
    choices->addLayout(languageRow);
    choices->addWidget(
        styles_.add(new QLabel(t.consultationChannel(), consultationChoices_), TextRole::labelLarge, TextTone::muted));
    auto* channelRow = new QHBoxLayout;
    channelRow->setSpacing(int(AppSpacing::sm));
    const QList<QPair<QString, QString>> channels = {{QStringLiteral("call"), t.consultationChannelCall()},
                                                     {QStringLiteral("whatsapp"), QStringLiteral("WhatsApp")}};
    for (const auto& [code, label] : channels) {
        const QString channel = code;
        auto* chip = new HapticChoiceChip(
            label, false,
            [this, channel](bool) {
                chosenConsultationChannel_ = channel;
                refreshConsultation();
            },
            consultationChoices_);
        chip->setObjectName(channel);
        channelRow->addWidget(chip);
        channelChips_.append(chip);
    }
    channelRow->addStretch(1);
    choices->addLayout(channelRow);
    writtenOnlyNote_ = new QLabel(t.consultationWrittenOnly(), consultationChoices_);
    writtenOnlyNote_->setWordWrap(true);
    choices->addWidget(styles_.add(writtenOnlyNote_, TextRole::bodySmall, TextTone::muted));
    box->addWidget(consultationChoices_);
    contactColumn_->addWidget(consultationBox_);

    contactColumn_->addWidget(
        new TipCard(AppIcon::lightbulb, t.proTip(), t.whatsappRecommendation(), std::nullopt, step));
    contactColumn_->addStretch(1);
    return step;
}

void CompanySetupWizardScreen::rebuildWhatsappField() {
    const CompanySetupTexts t(viewTexts(this));
    const int index =
        whatsappField_ ? contactColumn_->indexOf(whatsappField_) : contactColumn_->indexOf(phoneField_) + 1;
    if (whatsappField_) {
        whatsappField_->hide();
        whatsappField_->deleteLater();
    }
    whatsappField_ = new PhoneInputField(QStringLiteral("WhatsApp (%1)").arg(t.whatsappHelper()), AppIcon::chat,
                                         whatsapp_, contactColumn_->parentWidget());
    connect(whatsappField_, &PhoneInputField::numberChanged, this, [this](const QString& number) {
        whatsapp_ = number;
        if (number != phone_ && !number.isEmpty()) {
            whatsappEdited_ = true;
        }
    });
    contactColumn_->insertWidget(index, whatsappField_);
}

void CompanySetupWizardScreen::onPhoneFocusLeft() {
    if (!whatsappEdited_ && !phone_.isEmpty()) {
        whatsapp_ = phone_;
        rebuildWhatsappField();
    }
}

void CompanySetupWizardScreen::refreshConsultation() {
    if (!consultationChoices_) {
        return;
    }
    consultationCheck_->setChecked(wantsConsultationCall_);
    consultationChoices_->setVisible(wantsConsultationCall_);
    const QString language = effectiveConsultationLanguage();
    const QString channel = effectiveConsultationChannel();
    for (ChipButton* chip : languageChips_) {
        chip->setSelected(chip->objectName() == language);
    }
    const bool callAllowed = language == u"en" || language == u"pt";
    for (ChipButton* chip : channelChips_) {
        chip->setSelected(chip->objectName() == channel);
        if (chip->objectName() == u"call") {
            chip->setEnabled(callAllowed);
        }
    }
    writtenOnlyNote_->setVisible(!callAllowed);
}

}  // namespace calvora
