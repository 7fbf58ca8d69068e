#include "presentation/common/account_kit/widgets/phone_input_field.h"

#include "core/theme/app_spacing.h"
#include "l10n/app_localizations.h"
#include "presentation/common/views/view_kit.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace calvora {

namespace {

constexpr double kPhoneIconSize = 20;

QString digitsOf(const QString& text) {
    QString digits;
    for (const QChar c : text) {
        if (c.isDigit()) {
            digits += c;
        }
    }
    return digits;
}

}  // namespace

const QList<CallingCode>& PhoneInputField::callingCodes() {
    static const QList<CallingCode> codes = {
        {QStringLiteral("1"), QStringLiteral("US")},   {QStringLiteral("55"), QStringLiteral("BR")},
        {QStringLiteral("52"), QStringLiteral("MX")},  {QStringLiteral("54"), QStringLiteral("AR")},
        {QStringLiteral("56"), QStringLiteral("CL")},  {QStringLiteral("57"), QStringLiteral("CO")},
        {QStringLiteral("51"), QStringLiteral("PE")},  {QStringLiteral("598"), QStringLiteral("UY")},
        {QStringLiteral("595"), QStringLiteral("PY")}, {QStringLiteral("34"), QStringLiteral("ES")},
        {QStringLiteral("351"), QStringLiteral("PT")}, {QStringLiteral("39"), QStringLiteral("IT")},
        {QStringLiteral("44"), QStringLiteral("GB")},  {QStringLiteral("33"), QStringLiteral("FR")},
        {QStringLiteral("49"), QStringLiteral("DE")},  {QStringLiteral("61"), QStringLiteral("AU")},
    };
    return codes;
}

QString PhoneInputField::defaultCodeFor(const QString& languageCode) {
    const QString language = languageCode.left(2).toLower();
    if (language == u"pt") {
        return QStringLiteral("55");
    }
    if (language == u"es") {
        return QStringLiteral("34");
    }
    if (language == u"it") {
        return QStringLiteral("39");
    }
    return QStringLiteral("1");
}

std::pair<QString, QString> PhoneInputField::split(const QString& number, const QString& defaultCode) {
    const QString trimmed = number.trimmed();
    const QString digits = digitsOf(trimmed);
    if (!trimmed.startsWith(u'+')) {
        return {defaultCode, digits};
    }
    QString best;
    for (const CallingCode& entry : callingCodes()) {
        if (digits.startsWith(entry.code) && entry.code.size() > best.size()) {
            best = entry.code;
        }
    }
    if (best.isEmpty()) {
        return {defaultCode, digits};
    }
    return {best, digits.mid(best.size())};
}

QString PhoneInputField::compose(const QString& code, const QString& national) {
    const QString digits = digitsOf(national);
    if (digits.isEmpty()) {
        return {};
    }
    return u'+' + code + digits;
}

PhoneInputField::PhoneInputField(const QString& label, AppIcon icon, const std::optional<QString>& initialValue,
                                 QWidget* parent)
    : ThemedWidget(parent), icon_(icon) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(int(AppSpacing::xs));
    label_ = new QLabel(label, this);
    column->addWidget(label_);

    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(int(AppSpacing::sm));
    codes_ = new QComboBox(this);
    for (const CallingCode& entry : callingCodes()) {
        codes_->addItem(QStringLiteral("%1 +%2").arg(entry.region, entry.code), entry.code);
    }
    national_ = new QLineEdit(this);
    national_->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    national_->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9 ().\\-]*")), national_));
    row->addWidget(codes_);
    row->addWidget(national_, 1);
    column->addLayout(row);

    setNumber(initialValue.value_or(QString()));

    connect(national_, &QLineEdit::textEdited, this, [this] { report(); });
    connect(codes_, &QComboBox::activated, this, [this] { report(); });
    national_->installEventFilter(this);
}

QString PhoneInputField::number() const {
    return compose(codes_->currentData().toString(), national_->text());
}

void PhoneInputField::setNumber(const QString& number) {
    const QString language =
        AppLocalizations::current() ? AppLocalizations::current()->locale().languageCode() : QStringLiteral("en");
    const auto [code, nationalDigits] = split(number, defaultCodeFor(language));
    codes_->setCurrentIndex(std::max(0, codes_->findData(code)));
    national_->setText(nationalDigits);
}

void PhoneInputField::report() {
    emit numberChanged(number());
}

bool PhoneInputField::eventFilter(QObject* watched, QEvent* event) {
    if (watched == national_ && event->type() == QEvent::FocusOut) {
        emit focusLeft();
    }
    return ThemedWidget::eventFilter(watched, event);
}

void PhoneInputField::restyle(const AppThemeData& theme) {
    const ColorScheme& scheme = theme.colorScheme;
    styleText(label_, theme, TextRole::labelLarge, SchemeRoles::mutedText(scheme), FontWeight::w500);
    const QIcon glyph = appIcon(icon_, SchemeRoles::mutedText(scheme), kPhoneIconSize);
    if (!iconAction_) {
        iconAction_ = national_->addAction(glyph, QLineEdit::LeadingPosition);
    } else {
        iconAction_->setIcon(glyph);
    }
}

}  // namespace calvora
