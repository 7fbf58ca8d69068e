#pragma once

// The first-run step on "/initial-preferences" in which a new user confirms the language,
// time zone, currency and measurement system. It proposes the settings already stored for
// the user, else what this device suggests, and saves the four as the user's confirmed
// settings; then it switches the program's language, clears the session's
// needsSettingsConfirmation and goes to the route of postSignInRoute. "Skip" saves exactly
// what is shown, like "Confirm and Continue".
#include "presentation/common/account_kit/widgets/page_kit.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <QCoroTask>

#include "core/format/app_locale.h"

class QComboBox;
class QLabel;
class QRadioButton;
class QStackedLayout;

namespace calvora {

class BusyButton;
class ChipButton;
class SelectableCard;

class InitialPreferencesScreen : public ContainerPage {
    Q_OBJECT
public:
    // The time zones offered (value, label), in order.
    static const QList<QPair<QString, QString>>& timezoneOptions();
    // The language rows' codes, in order: "pt-BR", "en-US", "es-ES", "it-IT".
    static const QStringList& languageCodes();
    // The currency chips for a current currency: the current one first when it is one of
    // the supported ten but not one of the six always offered, then the six.
    static QStringList currencyChipCodes(const QString& current);
    // The language the program switches to for a saved locale code.
    static AppLocale programLocaleFor(const QString& localeCode);

    explicit InitialPreferencesScreen(QWidget* parent = nullptr);

    QString locale() const { return locale_; }
    QString timezone() const { return timezone_; }
    QString currency() const { return currency_; }
    QString measurementUnit() const { return measurementUnit_; }
    bool isReady() const { return ready_; }
    bool isSaving() const { return saving_; }

    // Views, for tests.
    QList<QRadioButton*> languageRows() const { return languageRows_; }
    QComboBox* timezoneBox() const { return timezoneBox_; }
    QList<ChipButton*> currencyChips() const { return currencyChips_; }
    QList<SelectableCard*> unitOptions() const { return unitOptions_; }
    BusyButton* confirmButton() const { return confirmButton_; }
    QPushButton* skipButton() const { return skipButton_; }

protected:
    void start(ProviderContainer& container) override;
    void restyle(const AppThemeData& theme) override;

private:
    QCoro::Task<> initializeWithDetectedSettings();
    QCoro::Task<> confirmSettings();
    void applyProposal(const QString& locale, const QString& timezone, const QString& currency, const QString& unit);
    void buildForm();
    void refreshSelections();
    void rebuildTimezones();
    void rebuildCurrencies();
    void setSaving(bool saving);

    QString locale_ = QStringLiteral("en-US");
    QString timezone_ = QStringLiteral("America/New_York");
    QString currency_ = QStringLiteral("USD");
    QString measurementUnit_ = QStringLiteral("metric");
    bool saving_ = false;
    bool initialised_ = false;
    bool ready_ = false;

    QStackedLayout* stack_ = nullptr;
    QWidget* form_ = nullptr;
    QLabel* title_ = nullptr;
    QLabel* description_ = nullptr;
    IconBadge* headerIcon_ = nullptr;
    QList<QLabel*> cardTitles_;
    QList<IconView*> cardIcons_;
    QList<QWidget*> cards_;
    QList<QRadioButton*> languageRows_;
    QList<QLabel*> languageFlags_;
    QComboBox* timezoneBox_ = nullptr;
    QWidget* currencyHost_ = nullptr;
    QList<ChipButton*> currencyChips_;
    QList<SelectableCard*> unitOptions_;
    BusyButton* confirmButton_ = nullptr;
    QPushButton* skipButton_ = nullptr;
    QLabel* note_ = nullptr;
};

}  // namespace calvora
