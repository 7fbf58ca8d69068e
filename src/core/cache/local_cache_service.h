#pragma once

#include "core/cache/cache_entry.h"
#include "core/json/date_time.h"
#include "core/json/json.h"
#include "core/json/record.h"
#include "core/state/providers.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace calvora {

class KeyValueStore;

// Keeps inventory pieces in the embedded key-value store for a day, so the piece list and
// the piece detail can be shown from disk when the backend cannot be reached.
//
// The store is opened once (start-up may already have opened it); a second copy of the
// program that finds the store's files locked runs with the cache switched off instead of
// failing: nothing is cached and nothing is found. The getters never open the store: before
// initialize() has run they answer nothing.
//
// Pieces are records of the record kit (readRecord / writeRecord) with a text `id`; the
// typed calls are thin layers over the JSON calls, so the piece record need not be known
// here:
//   cache.cachePieces(pieces);
//   std::optional<Piece> piece = cache.getCachedPiece<Piece>(id);
class LocalCacheService {
public:
    using Clock = std::function<DateTime()>;
    using PieceEntries = std::vector<std::pair<QString, Json>>;

    // The boxes of the store, in the order they are opened.
    static constexpr auto kPiecesBox = "pieces_cache";
    static constexpr auto kCompaniesBox = "companies_cache";
    static constexpr auto kStoneTypesBox = "stone_types_cache";
    static constexpr auto kFavoritesBox = "favorites_cache";
    static constexpr auto kSearchResultsBox = "search_results_cache";
    static constexpr auto kMetadataBox = "cache_metadata";
    static constexpr auto kLastSyncKey = "lastSync";
    static constexpr std::chrono::seconds kPieceLifetime{86400};

    struct Options {
        // The program's store; empty: one of its own.
        std::shared_ptr<KeyValueStore> store{};
        // Where a store that is not open yet is opened; empty: the default data directory.
        QString directory{};
        // The current local time; empty: the system clock.
        Clock clock{};
    };

    LocalCacheService();
    explicit LocalCacheService(Options options);
    ~LocalCacheService();
    LocalCacheService(const LocalCacheService&) = delete;
    LocalCacheService& operator=(const LocalCacheService&) = delete;

    // Opens the store when needed, once, and cleans expired entries. False (lastError()
    // says why) when the store cannot be opened for another reason than another copy of the
    // program holding its files; a later call tries again.
    bool initialize();
    bool isInitialized() const { return m_initialized; }
    // False while uninitialised and when the cache was switched off at initialisation.
    bool isAvailable() const { return m_initialized && m_available; }
    QString lastError() const { return m_error; }

    // Whether an open failure means that another copy of the program holds the store.
    static bool isLockContention(const QString& error);

    // Stores one piece's JSON under its id for a day (initialising first when needed).
    // False when it could not be written; a cache that is switched off drops it and
    // answers true.
    bool cachePieceJson(const QString& id, const Json& piece);
    // Stores many pieces in one write with one timestamp; other cached pieces stay.
    bool cachePiecesJson(const PieceEntries& pieces);
    // The JSON object of a valid cached piece. An expired entry is removed; an entry that
    // cannot be read answers nothing and stays.
    std::optional<Json> cachedPieceJson(const QString& id);
    // Every valid cached piece, in key order.
    PieceEntries allCachedPieceJson();

    template <typename Piece>
    bool cachePiece(const Piece& piece) {
        return cachePieceJson(piece.id, writeRecord(piece));
    }
    template <typename Piece>
    bool cachePieces(const QList<Piece>& pieces) {
        PieceEntries entries;
        entries.reserve(std::size_t(pieces.size()));
        for (const Piece& piece : pieces) {
            entries.emplace_back(piece.id, writeRecord(piece));
        }
        return cachePiecesJson(entries);
    }
    template <typename Piece>
    std::optional<Piece> getCachedPiece(const QString& id) {
        const std::optional<Json> data = cachedPieceJson(id);
        return data ? readPiece<Piece>(*data) : std::nullopt;
    }
    template <typename Piece>
    QList<Piece> getAllCachedPieces() {
        QList<Piece> pieces;
        for (const auto& [id, data] : allCachedPieceJson()) {
            if (std::optional<Piece> piece = readPiece<Piece>(data)) {
                pieces.append(std::move(*piece));
            }
        }
        return pieces;
    }

    // Removes expired pieces, and search results that are expired or unreadable.
    void cleanExpiredEntries();

    // When the queue was last synchronised, as stored under "lastSync".
    std::optional<DateTime> getLastSyncTime();

private:
    template <typename Piece>
    static std::optional<Piece> readPiece(const Json& data) {
        JsonResult<Piece> result = tryReadRecord<Piece>(data);
        if (!result) {
            noteUnreadablePiece(result.error().toString());
            return std::nullopt;
        }
        return std::move(result).value();
    }
    static void noteUnreadablePiece(const QString& error);

    bool ensureInitialized();
    DateTime now() const;
    Json pieceEntryJson(const Json& piece, const DateTime& cachedAt) const;
    void cleanSearchResults();

    std::shared_ptr<KeyValueStore> m_store;
    QString m_directory;
    Clock m_clock;
    bool m_initialized = false;
    bool m_available = false;
    QString m_error;
};

// The program's one cache service, created uninitialised; the offline-mode holder or the
// first writer initialises it.
inline const Provider<std::shared_ptr<LocalCacheService>> localCacheServiceProvider{
    "localCacheServiceProvider", [](Ref) { return std::make_shared<LocalCacheService>(); }};

}  // namespace calvora
