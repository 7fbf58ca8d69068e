#pragma once

// What the crash reporter keeps to itself: known noise of the environment (file locks of
// another copy, sign-in widgets, the toolkit's own layout hiccups while the window is
// inactive, ...) and repeats of the same error. The reporter's before-send filter is
// dropEnvironmentNoise; everything it lets through is sent.

#include "core/crash/crash_event.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace calvora {

// The 13 phrases of environment noise, lower case; each is matched as a substring of a
// lower-cased text.
const QStringList& crashNoisePhrases();
bool containsCrashNoisePhrase(const QString& text);

// Where the toolkit's own frames are recognised. A name left empty never matches (this
// desktop build has no web script and no hero-transition source of its own).
struct CrashToolkitNames {
    QString webMainScript;                              // the web build's main script
    QString renderingLibraryPath;                       // source path of the toolkit's rendering library
    QString heroTransitionFile;                         // the toolkit's hero-transition source file
    QString appPackage = QStringLiteral("tovrel_app");  // the application's own sources

    static const CrashToolkitNames& desktop();
};

// The error's text with its variable parts blanked: lower case, hexadecimal runs of four
// or more after "#" and every run of digits as "#", white space as one blank, trimmed, at
// most 200 characters. "Error #a1b2c3 at 12:45" gives "error # at #:#".
QString crashThrottleSignature(const QString& text);

// Lets each signature through once per hour, remembering at most 200 signatures.
class CrashEventThrottle {
public:
    static constexpr qint64 kWindowMs = 60LL * 60 * 1000;
    static constexpr int kMaxPerWindow = 1;
    static constexpr int kMaxEntries = 200;

    bool shouldSend(const QString& signature, const QDateTime& now);

    int size() const { return int(entries_.size()); }
    bool contains(const QString& signature) const;
    void clear() { entries_.clear(); }

private:
    struct Entry {
        QDateTime firstSeen;
        int count = 0;
    };
    std::vector<std::pair<QString, Entry>>::iterator find(const QString& signature);
    void evictOldest();

    // In the order stored; a replaced entry keeps its place.
    std::vector<std::pair<QString, Entry>> entries_;
};

// Not empty and a whole number ("42", "-7").
bool isOpaqueNumeric(const QString& text);

// An error the web build throws as a bare number while laying out or painting, which says
// nothing the program could act on.
bool isOpaqueMinifiedRenderBoxNoise(const QStringList& breadcrumbMessages, const QString& exceptionType,
                                    const QString& exceptionValue, const std::optional<ToolkitErrorDetails>& details,
                                    const QString& frameText,
                                    const CrashToolkitNames& names = CrashToolkitNames::desktop());

// The toolkit's "not laid out" error raised in its own code while the window is inactive
// and in the background.
bool isInactiveFrameworkRenderBoxNoise(const QString& valueText, const QString& frameText, bool anyInAppFrame,
                                       bool hasFrames, std::optional<bool> inForeground,
                                       const std::optional<QString>& lifecycleState,
                                       const CrashToolkitNames& names = CrashToolkitNames::desktop());

// The frames of an exception as one lower-case text: per frame file name, path and
// function joined by blanks, the frames joined by a blank.
QString crashFrameText(const QList<CrashFrame>& frames);

// The before-send filter: none drops the event (noise, or a repeat within the hour);
// otherwise the event goes on unchanged.
std::optional<CrashEvent> dropEnvironmentNoise(CrashEvent event, CrashEventThrottle& throttle, const QDateTime& now,
                                               const CrashToolkitNames& names = CrashToolkitNames::desktop());

}  // namespace calvora
