/*
 * Builds the rows of the hidden-data lists, one ListEntry per stored record of the kind asked for.
 * Each row holds cells to show, numeric sort keys in the same column order, filter keys, and the
 * square or marker the row selects. Trigger rows reach their floor entry and actions by index, and
 * a trigger whose floor entry is out of range produces no row. Flyby rows are flattened from every
 * sequence's cameras. Any other list kind gives no rows.
 */
#include <cstdio>

#include <algorithm>

#include "base/number_text.h"
#include "list_entries.h"
#include "shown_text.h"
#include "world/hidden_data_names.h"

namespace level_view {

namespace {

// A room of -1 is passed for sound sources, which give none.
world::ListKeys Keys(std::int64_t index, std::optional<std::int64_t> type, std::int64_t room) {
    world::ListKeys keys;
    keys.index = index;
    keys.type = type;
    keys.room = room;
    return keys;
}

ListEntry TriggerEntry(const world::HiddenData& hidden, std::size_t index) {
    const world::TriggerPlace& place = hidden.triggers[index];
    ListEntry entry;
    // An out-of-range floor entry gives an entry with no cells, which HiddenListEntries leaves
    // out.
    if (place.entry >= hidden.entries.size()) return entry;
    const world::FloorEntry& trigger = hidden.entries[place.entry];
    std::string mask;
    // The lowest bit comes first: a mask of 6 (binary 00110) reads "01100".
    for (int bit = 0; bit < 5; ++bit) mask += (trigger.mask >> bit) & 1 ? '1' : '0';
    // The actions the file holds, as many as a cell shows: a trigger shared
    // by every square costs each row the bound, not the whole list.
    const std::size_t held =
        trigger.firstAction < hidden.actions.size()
            ? std::min<std::size_t>(trigger.actionCount, hidden.actions.size() - trigger.firstAction)
            : 0;
    ShownList actions;
    std::size_t a = 0;
    for (; a < held && !actions.Full(); ++a) actions.Add(world::ActionWords(hidden.actions[trigger.firstAction + a]));
    // The actions that do not fit in the cell are counted with Skip rather than added.
    actions.Skip(held - a);
    entry.cells = {std::to_string(place.room),
                   std::to_string(place.x) + ", " + std::to_string(place.z),
                   world::TriggerKindName(trigger.subFunction),
                   trigger.once ? "once" : "",
                   std::to_string(trigger.timer),
                   mask,
                   actions.Text()};
    // The square sorts by x, then by z, as long as z stays below 65536.
    entry.sortKeys = {static_cast<double>(place.room),          static_cast<double>(place.x) * 65536 + place.z,
                      static_cast<double>(trigger.subFunction), trigger.once ? 1.0 : 0.0,
                      static_cast<double>(trigger.timer),       static_cast<double>(trigger.mask),
                      static_cast<double>(trigger.actionCount)};
    // Triggers filter by their subFunction as the type.
    entry.filterKeys = Keys(static_cast<std::int64_t>(index), trigger.subFunction, place.room);
    entry.square = SquarePlace{place.room, place.x, place.z};
    return entry;
}

ListEntry CameraEntry(const world::HiddenData& hidden, std::size_t index) {
    const world::Camera& camera = hidden.cameras[index];
    ListEntry entry;
    entry.cells = {std::to_string(index), world::PositionText(camera.position),
                   camera.sink ? "strength " + std::to_string(camera.room) : std::to_string(camera.room),
                   camera.sink ? "sink" : ""};
    entry.sortKeys = {static_cast<double>(index), PositionKey(camera.position), static_cast<double>(camera.room),
                      camera.sink ? 1.0 : 0.0};
    entry.filterKeys = Keys(static_cast<std::int64_t>(index), std::nullopt, camera.room);
    entry.marker = MarkerRef{camera.sink ? MarkerKind::Sink : MarkerKind::Camera, static_cast<std::uint32_t>(index), 0};
    return entry;
}

ListEntry SoundEntry(const world::HiddenData& hidden, std::size_t index) {
    const world::SoundSource& source = hidden.soundSources[index];
    ListEntry entry;
    entry.cells = {std::to_string(index), world::PositionText(source.position), std::to_string(source.sound),
                   base::Hex(source.flags)};
    entry.sortKeys = {static_cast<double>(index), PositionKey(source.position), static_cast<double>(source.sound),
                      static_cast<double>(source.flags)};
    // Sound sources filter by their sound number as the type, with no room.
    entry.filterKeys = Keys(static_cast<std::int64_t>(index), source.sound, -1);
    entry.marker = MarkerRef{MarkerKind::Sound, static_cast<std::uint32_t>(index), 0};
    return entry;
}

ListEntry LightEntry(const world::HiddenData& hidden, std::size_t index) {
    const world::RoomLight& light = hidden.lights[index];
    ListEntry entry;
    entry.cells = {std::to_string(index), std::to_string(light.room), world::LightTypeName(light.type),
                   world::PositionText(light.position),
                   std::to_string(light.colour[0]) + ", " + std::to_string(light.colour[1]) + ", " +
                       std::to_string(light.colour[2])};
    entry.sortKeys = {static_cast<double>(index), static_cast<double>(light.room), static_cast<double>(light.type),
                      PositionKey(light.position),
                      static_cast<double>(light.colour[0] * 65536 + light.colour[1] * 256 + light.colour[2])};
    entry.filterKeys = Keys(static_cast<std::int64_t>(index), light.type, light.room);
    entry.marker = MarkerRef{MarkerKind::Light, static_cast<std::uint32_t>(index), 0};
    return entry;
}

ListEntry AiEntry(const world::HiddenData& hidden, std::size_t index, const world::ObjectTypeNames& names) {
    const world::AiObject& ai = hidden.aiObjects[index];
    ListEntry entry;
    entry.cells = {std::to_string(index), names.Label(ai.type), std::to_string(ai.room),
                   world::PositionText(ai.position)};
    entry.sortKeys = {static_cast<double>(index), static_cast<double>(ai.type), static_cast<double>(ai.room),
                      PositionKey(ai.position)};
    entry.filterKeys = Keys(static_cast<std::int64_t>(index), ai.type, ai.room);
    // Also filters by the type's name; the name is empty when the names do not know the type.
    entry.filterKeys.typeName = names.NameOf(ai.type).value_or("");
    entry.marker = MarkerRef{MarkerKind::Ai, static_cast<std::uint32_t>(index), 0};
    return entry;
}

}  // namespace

std::vector<ListEntry> HiddenListEntries(const world::HiddenData& hidden, ListKind kind,
                                         const world::ObjectTypeNames& names) {
    std::vector<ListEntry> entries;
    switch (kind) {
        case ListKind::Triggers:
            for (std::size_t i = 0; i < hidden.triggers.size(); ++i) {
                ListEntry entry = TriggerEntry(hidden, i);
                if (!entry.cells.empty()) entries.push_back(std::move(entry));
            }
            break;
        case ListKind::Cameras:
            for (std::size_t i = 0; i < hidden.cameras.size(); ++i) entries.push_back(CameraEntry(hidden, i));
            break;
        case ListKind::Flybys:
            for (std::size_t s = 0; s < hidden.flybys.size(); ++s) {
                const world::FlybySequence& sequence = hidden.flybys[s];
                for (std::size_t c = 0; c < sequence.cameras.size(); ++c) {
                    const world::FlybyCamera& camera = sequence.cameras[c];
                    ListEntry entry;
                    entry.cells = {std::to_string(sequence.sequence), std::to_string(camera.order),
                                   std::to_string(camera.index), world::PositionText(camera.position),
                                   world::PositionText(camera.target)};
                    entry.sortKeys = {static_cast<double>(sequence.sequence), static_cast<double>(camera.order),
                                      static_cast<double>(camera.index), PositionKey(camera.position),
                                      PositionKey(camera.target)};
                    // Flyby rows filter by the camera's index and by the sequence number as the
                    // type.
                    entry.filterKeys = Keys(camera.index, sequence.sequence, camera.room);
                    // The marker holds the places of the sequence and the camera in their lists,
                    // not their stored numbers.
                    entry.marker =
                        MarkerRef{MarkerKind::Flyby, static_cast<std::uint32_t>(s), static_cast<std::uint32_t>(c)};
                    entries.push_back(std::move(entry));
                }
            }
            break;
        case ListKind::Sounds:
            for (std::size_t i = 0; i < hidden.soundSources.size(); ++i) entries.push_back(SoundEntry(hidden, i));
            break;
        case ListKind::Lights:
            for (std::size_t i = 0; i < hidden.lights.size(); ++i) entries.push_back(LightEntry(hidden, i));
            break;
        case ListKind::Ai:
            for (std::size_t i = 0; i < hidden.aiObjects.size(); ++i) entries.push_back(AiEntry(hidden, i, names));
            break;
        // Any other list kind gives no rows.
        default:
            break;
    }
    return entries;
}

}  // namespace level_view
