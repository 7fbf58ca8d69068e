#pragma once

// A phone number field: a calling-code choice and the national number, reported as one
// international number ("+", the calling code and the national digits) on every change,
// or as an empty text when no national digit is left.
//
//   auto* phone = new PhoneInputField(texts.phone(), AppIcon::phone, storedPhone);
//   connect(phone, &PhoneInputField::numberChanged, this, [this](const QString& n) { phone_ = n; });
//
// A start value that begins with "+" picks its calling code from the list (the longest code
// that matches); one without "+" counts as a national number under the default code. The
// national part accepts digits and the usual separators (blanks, "-", ".", brackets); only
// its digits are reported.
#include "presentation/common/icons/app_icons.h"
#include "presentation/common/overlay/view_kit.h"

#include <QList>
#include <QString>

#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QAction;

namespace calvora {

struct CallingCode {
    QString code;    // digits only: "1", "55"
    QString region;  // ISO 3166 alpha-2 of the country shown with it
};

class PhoneInputField : public ThemedWidget {
    Q_OBJECT
public:
    // The calling codes offered, in the order of the list.
    static const QList<CallingCode>& callingCodes();
    // The default calling code for a language code ("pt" gives "55"; English and any
    // other language "1").
    static QString defaultCodeFor(const QString& languageCode);
    // Splits an international number into a calling code of the list and the national
    // digits; a text without "+" is national under `defaultCode`.
    static std::pair<QString, QString> split(const QString& number, const QString& defaultCode);
    // "+" + code + the digits of `national`, or "" when it has no digit.
    static QString compose(const QString& code, const QString& national);

    PhoneInputField(const QString& label, AppIcon icon, const std::optional<QString>& initialValue,
                    QWidget* parent = nullptr);

    // The number as last reported.
    QString number() const;
    // Shows a stored number (not reported as a change).
    void setNumber(const QString& number);
    QComboBox* codeBox() const { return codes_; }
    QLineEdit* nationalInput() const { return national_; }

signals:
    void numberChanged(const QString& number);
    // The national number lost the keyboard focus.
    void focusLeft();

protected:
    void restyle(const AppThemeData& theme) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void report();

    AppIcon icon_;
    QLabel* label_ = nullptr;
    QComboBox* codes_ = nullptr;
    QLineEdit* national_ = nullptr;
    QAction* iconAction_ = nullptr;
};

}  // namespace calvora
