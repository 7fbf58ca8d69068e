#pragma once

#include <QString>

#include <optional>

namespace calvora {

// Shows a stored phone number, typed in any form, in one readable national form (never
// with its calling code). It never fails: a shape it does not recognise comes back as typed.
class PhoneFormatter {
public:
    PhoneFormatter() = delete;

    // "" for none or an empty text.
    static QString format(const std::optional<QString>& phone);
    static QString format(const QString& phone) { return format(std::optional<QString>(phone)); }
};

}  // namespace calvora
