#include "core/crash/crash_noise_rules.h"

#include <QRegularExpression>

#include <algorithm>

namespace calvora {

namespace {

bool containsLower(const QString& lowerText, const QString& needle) {
    return !needle.isEmpty() && lowerText.contains(needle.toLower());
}

// "type value" of an exception, as the rules and the throttle read it.
QString typeAndValue(const CrashException& exception) {
    return exception.type + u' ' + exception.value;
}

bool breadcrumbNamesCanvasFailureNear(const CrashEvent& event) {
    if (!event.timestamp.isValid()) {
        return false;
    }
    for (const CrashBreadcrumb& crumb : event.breadcrumbs) {
        const QString text = crumb.message.toLower();
        if (!text.contains(QLatin1String("canvaskit")) || !text.contains(QLatin1String("runtimeerror"))) {
            continue;
        }
        if (!crumb.timestamp.isValid()) {
            continue;
        }
        const qint64 age = crumb.timestamp.msecsTo(event.timestamp);
        if (age >= 0 && age <= 60 * 1000) {
            return true;
        }
    }
    return false;
}

bool exceptionIsNoise(const CrashEvent& event, const CrashException& exception, const QStringList& breadcrumbMessages,
                      const CrashToolkitNames& names) {
    const QString value = exception.value.toLower();
    const QString frames = crashFrameText(exception.frames);
    const bool anyInApp = std::any_of(exception.frames.cbegin(), exception.frames.cend(),
                                      [](const CrashFrame& frame) { return frame.inApp; });

    if (containsCrashNoisePhrase(typeAndValue(exception))) {
        return true;
    }
    if (value.contains(QLatin1String("instance of 'minified:")) && !names.webMainScript.isEmpty()) {
        for (const CrashFrame& frame : exception.frames) {
            const bool inMainScript =
                frame.fileName.contains(names.webMainScript) || frame.absolutePath.contains(names.webMainScript);
            if (inMainScript && frame.function.contains(QLatin1String("Object.Q"))) {
                return true;
            }
        }
    }
    if (frames.contains(QLatin1String("gsi/client")) || frames.contains(QLatin1String("gsi_login")) ||
        frames.contains(QLatin1String("sign_in_button"))) {
        return true;
    }
    if (value.contains(QLatin1String("future already completed")) && containsLower(frames, names.webMainScript)) {
        return true;
    }
    if (value.contains(QLatin1String("copyflexiblecolorarray"))) {
        return true;
    }
    if (value.contains(QLatin1String("ref")) &&
        value.contains(QLatin1String("widget is about to or has been unmounted"))) {
        return true;
    }
    if (value.contains(QLatin1String("multiple_request")) &&
        value.contains(QLatin1String("cancelled by a second request"))) {
        return true;
    }
    if (value.contains(QLatin1String("illegal invocation"))) {
        return true;
    }
    if (value.contains(QLatin1String("renderbox was not laid out")) &&
        containsLower(frames, names.heroTransitionFile)) {
        return true;
    }
    if (isInactiveFrameworkRenderBoxNoise(value, frames, anyInApp, !exception.frames.isEmpty(), event.inForeground,
                                          event.toolkitLifecycleState, names)) {
        return true;
    }
    if (isOpaqueMinifiedRenderBoxNoise(breadcrumbMessages, exception.type, exception.value, event.toolkitErrorDetails,
                                       frames, names)) {
        return true;
    }
    if (frames.contains(QLatin1String("canvaskit")) &&
        (value.contains(QLatin1String("memory access out of bounds")) ||
         value.contains(QLatin1String("table index is out of bounds")) ||
         value.contains(QLatin1String("null function")) || value.contains(QLatin1String("aborted()")))) {
        return true;
    }
    if (value.contains(QLatin1String("null check operator")) && breadcrumbNamesCanvasFailureNear(event)) {
        return true;
    }
    return false;
}

}  // namespace

const QStringList& crashNoisePhrases() {
    static const QStringList phrases{
        QStringLiteral("messaging/unsupported-browser"),
        QStringLiteral("window.webkit.messagehandlers"),
        // A field meant to be set late, read before it was: the run time's text with the
        // field's name empty.
        QStringLiteral("field '' has not been initialized"),
        QStringLiteral("unauthenticated"),
        QStringLiteral("the process cannot access the file because it is being used"),
        QStringLiteral("because another process has locked a portion of the file"),
        QStringLiteral("unable to load asset: \"notices\""),
        QStringLiteral("script error"),
        QStringLiteral("widget is about to or has been unmounted is unsafe"),
        QStringLiteral("no display matching display id"),
        QStringLiteral("failed to read the 'localstorage' property"),
        QStringLiteral("camera_access_denied"),
        QStringLiteral("photo_access_denied"),
    };
    return phrases;
}

bool containsCrashNoisePhrase(const QString& text) {
    const QString lower = text.toLower();
    for (const QString& phrase : crashNoisePhrases()) {
        if (lower.contains(phrase)) {
            return true;
        }
    }
    return false;
}

const CrashToolkitNames& CrashToolkitNames::desktop() {
    static const CrashToolkitNames names{
        .webMainScript = {},
        // Qt's widget library is where the toolkit lays out and paints.
        .renderingLibraryPath = QStringLiteral("libqt6widgets"),
        .heroTransitionFile = {},
        .appPackage = QStringLiteral("tovrel_app"),
    };
    return names;
}

QString crashThrottleSignature(const QString& text) {
    static const QRegularExpression hexRun(QStringLiteral("#[0-9a-f]{4,}\\b"));
    static const QRegularExpression digitRun(QStringLiteral("[0-9]+"));
    static const QRegularExpression spaceRun(QStringLiteral("\\s+"));
    QString signature = text.toLower();
    signature.replace(hexRun, QStringLiteral("#"));
    signature.replace(digitRun, QStringLiteral("#"));
    signature.replace(spaceRun, QStringLiteral(" "));
    signature = signature.trimmed();
    return signature.left(200);
}

std::vector<std::pair<QString, CrashEventThrottle::Entry>>::iterator CrashEventThrottle::find(
    const QString& signature) {
    return std::find_if(entries_.begin(), entries_.end(), [&](const auto& entry) { return entry.first == signature; });
}

bool CrashEventThrottle::contains(const QString& signature) const {
    return std::any_of(entries_.cbegin(), entries_.cend(), [&](const auto& entry) { return entry.first == signature; });
}

bool CrashEventThrottle::shouldSend(const QString& signature, const QDateTime& now) {
    auto it = find(signature);
    if (it == entries_.end() || it->second.firstSeen.msecsTo(now) >= kWindowMs) {
        if (int(entries_.size()) >= kMaxEntries) {
            evictOldest();
            it = find(signature);
        }
        if (it == entries_.end()) {
            entries_.emplace_back(signature, Entry{now, 1});
        } else {
            it->second = Entry{now, 1};
        }
        return true;
    }
    if (it->second.count >= kMaxPerWindow) {
        return false;
    }
    ++it->second.count;
    return true;
}

void CrashEventThrottle::evictOldest() {
    if (entries_.empty()) {
        return;
    }
    // min_element keeps the first of equal times: the one stored first goes.
    auto oldest = std::min_element(entries_.begin(), entries_.end(), [](const auto& a, const auto& b) {
        return a.second.firstSeen < b.second.firstSeen;
    });
    entries_.erase(oldest);
}

bool isOpaqueNumeric(const QString& text) {
    if (text.isEmpty()) {
        return false;
    }
    bool ok = false;
    text.toLongLong(&ok);
    return ok;
}

bool isOpaqueMinifiedRenderBoxNoise(const QStringList& breadcrumbMessages, const QString& exceptionType,
                                    const QString& exceptionValue, const std::optional<ToolkitErrorDetails>& details,
                                    const QString& frameText, const CrashToolkitNames& names) {
    if (exceptionType.toLower() != QLatin1String("int")) {
        return false;
    }
    if (!isOpaqueNumeric(exceptionValue.trimmed().toLower())) {
        return false;
    }
    if (!details) {
        return false;
    }
    const QString library = details->library.toLower();
    const QString context = details->context.toLower();
    const QString information = details->information.toLower();
    const QLatin1String notLaidOut("renderbox was not laid out");

    const bool layoutOrPaint =
        library.contains(QLatin1String("rendering")) || context.contains(QLatin1String("performlayout")) ||
        context.contains(QLatin1String("paint")) || information.contains(notLaidOut) || context.contains(notLaidOut);
    if (!layoutOrPaint) {
        return false;
    }
    bool strong = information.contains(notLaidOut) || context.contains(notLaidOut);
    if (!strong) {
        strong = std::any_of(breadcrumbMessages.cbegin(), breadcrumbMessages.cend(),
                             [&](const QString& message) { return message.toLower().contains(notLaidOut); });
    }
    if (!strong && information.contains(QLatin1String("instance of 'minified:"))) {
        strong = context.contains(QLatin1String("thrown during performlayout")) ||
                 context.contains(QLatin1String("thrown during paint")) || library.contains(QLatin1String("rendering"));
    }
    if (!strong) {
        return false;
    }
    return !containsLower(frameText, names.appPackage);
}

bool isInactiveFrameworkRenderBoxNoise(const QString& valueText, const QString& frameText, bool anyInAppFrame,
                                       bool hasFrames, std::optional<bool> inForeground,
                                       const std::optional<QString>& lifecycleState, const CrashToolkitNames& names) {
    if (!valueText.toLower().contains(QLatin1String("renderbox was not laid out"))) {
        return false;
    }
    if (!hasFrames || anyInAppFrame) {
        return false;
    }
    const QString frames = frameText.toLower();
    if (!containsLower(frames, names.renderingLibraryPath) && !containsLower(frames, names.webMainScript)) {
        return false;
    }
    if (!lifecycleState || lifecycleState->toLower() != QLatin1String("inactive")) {
        return false;
    }
    return inForeground.has_value() && !*inForeground;
}

QString crashFrameText(const QList<CrashFrame>& frames) {
    QStringList parts;
    parts.reserve(frames.size());
    for (const CrashFrame& frame : frames) {
        parts.append(frame.fileName + u' ' + frame.absolutePath + u' ' + frame.function);
    }
    return parts.join(u' ').toLower();
}

std::optional<CrashEvent> dropEnvironmentNoise(CrashEvent event, CrashEventThrottle& throttle, const QDateTime& now,
                                               const CrashToolkitNames& names) {
    QStringList breadcrumbMessages;
    for (const CrashBreadcrumb& crumb : event.breadcrumbs) {
        if (!crumb.message.isEmpty()) {
            breadcrumbMessages.append(crumb.message);
        }
    }
    for (const CrashException& exception : event.exceptions) {
        if (exceptionIsNoise(event, exception, breadcrumbMessages, names)) {
            return std::nullopt;
        }
    }

    const QString messageText = event.message.value_or(QString()) + u' ';
    if (!messageText.trimmed().isEmpty() && containsCrashNoisePhrase(messageText)) {
        return std::nullopt;
    }
    const QString combined = (messageText + QStringLiteral("  ") + event.transaction.value_or(QString())).toLower();
    if (event.platform == QLatin1String("javascript") && combined.contains(QLatin1String("future already completed")) &&
        (containsLower(combined, names.webMainScript) || combined.contains(QLatin1String("object.q")) ||
         combined.contains(QLatin1String("gsi")))) {
        return std::nullopt;
    }

    const QString source = event.exceptions.isEmpty() ? combined : typeAndValue(event.exceptions.first());
    if (!throttle.shouldSend(crashThrottleSignature(source), now)) {
        return std::nullopt;
    }
    return event;
}

}  // namespace calvora
