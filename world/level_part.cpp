/*
 * Routes a LevelPart to the decoder for its kind; Level, and any kind value the switch does not
 * list, reaches DecodeWorld after the switch.
 */
#include "level_part.h"

#include "decode_world.h"
#include "lone_static.h"

namespace world {

World DecodePart(const records::LevelRecords& level, const LevelPart& part, ProblemList& problems) {
    switch (part.kind) {
        case LevelPart::Kind::Rooms:
            return DecodeRooms(level, problems);
        case LevelPart::Kind::Moveable:
            return DecodeLoneMoveable(level.Level(), part.index, problems, part.pose);
        case LevelPart::Kind::Static:
            return DecodeLoneStatic(level.Level(), part.index, problems);
        case LevelPart::Kind::Level:
            break;
    }
    return DecodeWorld(level, problems);
}

}  // namespace world
