#pragma once

// Texts of the app shell: its own pages (the not-found page, the maintenance overlay, the
// access-denied wall, the sign-in link check) and the views around every page (the page
// frame and its navigation, the banners, the update dialog, the image crop page).
#include "l10n/text_group.h"

#include <QString>

#include <span>

namespace calvora {

class AppShellTexts : public TextGroup {
public:
    using TextGroup::TextGroup;
#define CALVORA_TEXT CALVORA_TEXT_DECLARE
#include "presentation/common/routing/app_shell_texts.inc"
#undef CALVORA_TEXT

    // "You don't have permission to access " + label + "."
    QString accessDeniedResourceMessage(const QString& label) const;
    // "Version " + version + " is available"
    QString updateVersionAvailable(const QString& version) const;
    // "Download size: " + size
    QString downloadSize(const QString& size) const;
    // "Downloading... " + percent + "%"
    QString downloadingUpdate(int percent) const;
    // count + " pending changes" (one form for every count)
    QString pendingChanges(int count) const;
    // "Viewing as " + name
    QString impersonatingUser(const QString& name) const;

    static std::span<const TextEntry> entries();
};

}  // namespace calvora
