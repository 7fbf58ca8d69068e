#include "core/cache/local_cache_service.h"

#include "core/cache/cache_log.h"
#include "core/storage/key_value_store.h"

#include <exception>

namespace calvora {

namespace {

QString cacheBox(const char* name) {
    return QString::fromLatin1(name);
}

}  // namespace

LocalCacheService::LocalCacheService() : LocalCacheService(Options{}) {
}

LocalCacheService::LocalCacheService(Options options)
    : m_store(options.store ? std::move(options.store) : std::make_shared<KeyValueStore>()),
      m_directory(std::move(options.directory)),
      m_clock(options.clock ? std::move(options.clock) : Clock([] { return DateTime::nowLocal(); })) {
}

LocalCacheService::~LocalCacheService() = default;

bool LocalCacheService::isLockContention(const QString& error) {
    const QString text = error.toLower();
    static const char* const kMarkers[] = {
        "errno = 32",
        "errno = 33",
        "being used by another process",
        "locked a portion of the file",
        "lockfile",
        // SQLite's words for a file another connection holds (SQLITE_BUSY / SQLITE_LOCKED).
        "database is locked",
        "database table is locked",
    };
    for (const char* marker : kMarkers) {
        if (text.contains(QLatin1String(marker))) {
            return true;
        }
    }
    return false;
}

bool LocalCacheService::initialize() {
    if (m_initialized) {
        return true;
    }
    m_error.clear();
    if (!m_store->isOpen() && !m_store->open(QString::fromLatin1(KeyValueStore::kDefaultName), m_directory)) {
        const QString error = m_store->lastError();
        if (isLockContention(error)) {
            // Another copy of the program holds the files: run without the cache rather
            // than fail.
            logCacheDebug(QStringLiteral("LocalCacheService unavailable (file lock contention): %1").arg(error));
            m_initialized = true;
            m_available = false;
            return true;
        }
        m_error = error;
        logCacheDebug(QStringLiteral("Error initializing LocalCacheService: %1").arg(error));
        return false;
    }
    m_initialized = true;
    m_available = true;
    cleanExpiredEntries();
    return true;
}

bool LocalCacheService::ensureInitialized() {
    return m_initialized || initialize();
}

DateTime LocalCacheService::now() const {
    return m_clock();
}

Json LocalCacheService::pieceEntryJson(const Json& piece, const DateTime& cachedAt) const {
    return cacheEntryToJson(CacheEntry<Json>{piece, cachedAt, kPieceLifetime});
}

bool LocalCacheService::cachePieceJson(const QString& id, const Json& piece) {
    if (!ensureInitialized()) {
        return false;
    }
    if (!m_available) {
        return true;
    }
    if (!m_store->put(cacheBox(kPiecesBox), id, pieceEntryJson(piece, now()))) {
        m_error = m_store->lastError();
        return false;
    }
    return true;
}

bool LocalCacheService::cachePiecesJson(const PieceEntries& pieces) {
    if (pieces.empty()) {
        return true;
    }
    if (!ensureInitialized()) {
        return false;
    }
    if (!m_available) {
        return true;
    }
    const DateTime cachedAt = now();
    KeyValueStore::Entries entries;
    entries.reserve(pieces.size());
    for (const auto& [id, piece] : pieces) {
        entries.emplace_back(id, pieceEntryJson(piece, cachedAt));
    }
    if (!m_store->putAll(cacheBox(kPiecesBox), entries)) {
        m_error = m_store->lastError();
        return false;
    }
    return true;
}

std::optional<Json> LocalCacheService::cachedPieceJson(const QString& id) {
    if (!isAvailable()) {
        return std::nullopt;
    }
    const QString box = cacheBox(kPiecesBox);
    const std::optional<Json> stored = m_store->get(box, id);
    if (!stored) {
        return std::nullopt;
    }
    try {
        const CacheEntry<Json> entry = cacheEntryFromJson(*stored);
        if (!entry.data.is_object()) {
            throw JsonReadError(JsonReadError::Kind::Type, QStringLiteral("expected a JSON object"),
                                QStringLiteral("data"));
        }
        if (entry.isExpiredAt(now())) {
            m_store->remove(box, id);
            return std::nullopt;
        }
        return entry.data;
    } catch (const std::exception& error) {
        logCacheDebug(QStringLiteral("Error reading cached piece: %1").arg(QString::fromUtf8(error.what())));
        return std::nullopt;
    }
}

LocalCacheService::PieceEntries LocalCacheService::allCachedPieceJson() {
    PieceEntries pieces;
    if (!isAvailable()) {
        return pieces;
    }
    const QStringList keys = m_store->keys(cacheBox(kPiecesBox));
    for (const QString& key : keys) {
        if (std::optional<Json> data = cachedPieceJson(key)) {
            pieces.emplace_back(key, std::move(*data));
        }
    }
    return pieces;
}

void LocalCacheService::noteUnreadablePiece(const QString& error) {
    logCacheDebug(QStringLiteral("Error reading cached piece: %1").arg(error));
}

void LocalCacheService::cleanExpiredEntries() {
    if (!isAvailable()) {
        return;
    }
    const QStringList keys = m_store->keys(cacheBox(kPiecesBox));
    for (const QString& key : keys) {
        cachedPieceJson(key);  // removes the entry when it has expired
    }
    cleanSearchResults();
}

void LocalCacheService::cleanSearchResults() {
    const QString box = cacheBox(kSearchResultsBox);
    const QStringList keys = m_store->keys(box);
    const DateTime current = now();
    for (const QString& key : keys) {
        bool remove = true;
        if (const std::optional<Json> stored = m_store->get(box, key)) {
            try {
                remove = cacheEntryFromJson(*stored).isExpiredAt(current);
            } catch (const std::exception&) {
                remove = true;  // unreadable entries are of no use to anyone
            }
        }
        if (remove) {
            m_store->remove(box, key);
        }
    }
}

std::optional<DateTime> LocalCacheService::getLastSyncTime() {
    if (!isAvailable()) {
        return std::nullopt;
    }
    const std::optional<Json> stored = m_store->get(cacheBox(kMetadataBox), QString::fromLatin1(kLastSyncKey));
    if (!stored || !stored->is_string()) {
        return std::nullopt;
    }
    return DateTime::parseIso(QString::fromStdString(stored->get<std::string>()));
}

}  // namespace calvora
