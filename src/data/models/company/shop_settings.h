#pragma once

// The shop's production capacity and work shifts. Every key is required.
#include "core/json/record.h"

#include <QList>
#include <QString>

namespace calvora {

// The only company record whose keys are camelCase on the wire.
struct ShopCapacity {
    qint64 dailyJobs = 0;
    qint64 weeklyJobs = 0;
    qint64 concurrentFabrications = 0;

    CALVORA_RECORD_FUNCTIONS(ShopCapacity);
    static constexpr std::string_view recordName = "ShopCapacity";
    static constexpr auto fields() {
        using R = ShopCapacity;
        return std::tuple{
            field("dailyJobs", &R::dailyJobs).required(),
            field("weeklyJobs", &R::weeklyJobs).required(),
            field("concurrentFabrications", &R::concurrentFabrications).required(),
        };
    }
};

struct Shift {
    QString name;
    QString start;  // "HH:mm"
    QString end;    // "HH:mm"

    CALVORA_RECORD_FUNCTIONS(Shift);
    static constexpr std::string_view recordName = "Shift";
    static constexpr auto fields() {
        using R = Shift;
        return std::tuple{
            field("name", &R::name).required(),
            field("start", &R::start).required(),
            field("end", &R::end).required(),
        };
    }
};

struct ShopSettings {
    ShopCapacity capacity;
    QList<Shift> shifts;

    CALVORA_RECORD_FUNCTIONS(ShopSettings);
    static constexpr std::string_view recordName = "ShopSettings";
    static constexpr auto fields() {
        using R = ShopSettings;
        return std::tuple{
            field("capacity", &R::capacity).required(),
            field("shifts", &R::shifts).required(),
        };
    }

    // What the company-scoped holder shows while no company is chosen: 5 jobs a day, 25 a
    // week, 3 concurrent fabrications; shifts "Manhã" 06:00-14:00 and "Tarde" 14:00-22:00.
    static ShopSettings defaults();
};

}  // namespace calvora
