#include "core/utils/person_color.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "core/constants/app_colors.h"

namespace calvora {

namespace {

// 32-bit FNV-1a over the UTF-16 code units, kept to 31 bits after each step.
std::uint32_t personKeyHash(const QString& key) {
    std::uint32_t hash = 2166136261u;
    for (QChar unit : key)
        hash = ((hash ^ unit.unicode()) * 16777619u) & 0x7FFFFFFFu;
    return hash;
}

}  // namespace

QHash<QString, QColor> personColors(const QStringList& keys) {
    QStringList distinct = keys;
    std::sort(distinct.begin(), distinct.end());
    distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());

    const auto& palette = AppColors::personPalette;
    const int slotCount = int(palette.size());
    std::array<bool, 10> taken{};
    int given = 0;

    QHash<QString, QColor> colors;
    for (const QString& key : distinct) {
        int slot = int(personKeyHash(key) % std::uint32_t(slotCount));
        if (given < slotCount) {
            while (taken[std::size_t(slot)])
                slot = (slot + 1) % slotCount;
            taken[std::size_t(slot)] = true;
            ++given;
        }
        colors.insert(key, palette[std::size_t(slot)]);
    }
    return colors;
}

}  // namespace calvora
