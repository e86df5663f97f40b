/*
 * Times world::MatchingRows over kFilteredItems made-up rows, once per typed text each iteration.
 * Rows are built before the timed loop, and summing match counts into matched keeps the filtering
 * from being optimized away.
 */
#include "list_filter_benchmarks.h"

#include <benchmark/benchmark.h>

#include <vector>

#include "world/list_filter.h"
#include "world/world_listing.h"

namespace {

// What a user types, a keystroke at a time, to find an item by type and room.
const char* const kTexts[] = {"3",          "35",          "355",     "355 ",     "355 r", "355 room",
                              "355 room 1", "355 room 12", "room 12", "type 355", ""};

// Rows as a large level's: 400 object ids and 200 rooms spread over them.
std::vector<world::ItemRow> ItemRows() {
    std::vector<world::ItemRow> rows(kFilteredItems);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        world::ItemRow& row = rows[i];
        row.index = static_cast<std::uint32_t>(i);
        // Because 7 and 400 share no factor, the types cycle through all 400 values every 400
        // rows; row 60 gets 420 % 400 = 20. Likewise 13 and 200 give every room once every 200
        // rows.
        row.type = static_cast<std::int16_t>(i * 7 % 400);
        row.room = static_cast<std::int16_t>(i * 13 % 200);
        row.roomExists = true;
        row.position = world::Position{static_cast<std::int32_t>(i * 1024), -256, static_cast<std::int32_t>(i * 512)};
        row.activationMask = world::ActivationMaskText(0x3E00);
    }
    return rows;
}

void FilterItems(benchmark::State& state) {
    const std::vector<world::ItemRow> rows = ItemRows();
    std::size_t matched = 0;
    for (auto _ : state) {
        for (const char* text : kTexts) matched += world::MatchingRows(rows, world::ListFilter(text)).size();
    }
    benchmark::DoNotOptimize(matched);
    // Items are texts filtered, not rows: each iteration counts the 11 texts.
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * std::size(kTexts)));
}

}  // namespace

std::size_t FilterTextsPerIteration() {
    return std::size(kTexts);
}

void RegisterListFilterBenchmarks() {
    benchmark::RegisterBenchmark(bench_names::kListFilter, FilterItems)->Unit(benchmark::kMillisecond);
}
