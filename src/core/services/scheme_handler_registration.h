#pragma once

#include <QString>

namespace calvora {

// Makes the desktop open "tovrel:" links with this program: a desktop entry that
// declares the x-scheme-handler/tovrel type in the user's applications directory,
// made the type's default through xdg-mime where it is installed.
class SchemeHandlerRegistration {
public:
    static constexpr auto kDesktopFileName = "calvora.desktop";
    static constexpr auto kMimeType = "x-scheme-handler/tovrel";

    // The desktop entry that starts `executable` with the link as its argument.
    static QString desktopEntryText(const QString& executable);
    // One Exec argument quoted as the desktop entry format requires (reserved characters
    // quoted, '"', '`', '$' and '\' escaped, '%' doubled).
    static QString quoteExecArgument(const QString& argument);

    // Writes the entry into `applicationsDirectory` (the user's applications directory
    // when empty) unless it is already there unchanged, then asks xdg-mime to make it
    // the default handler without waiting for it. False when the entry could not be
    // written.
    static bool registerHandler(const QString& executable, const QString& applicationsDirectory = {},
                                bool setAsDefault = true);
};

}  // namespace calvora
