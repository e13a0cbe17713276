#pragma once

#include <cstddef>
#include <string>

#include "lab/level_session.h"

namespace lab {

// What one play of the soak found.
struct SoakVerdict {
    enum class Kind {
        Passed,
        Broken,      // the board's invariant broke
        Stuck,       // the play had not ended within its frame bound
        Leaked,      // nodes or textures outlived the play's scene
        Unplayable,  // the level could not be set up
        Crashed,     // the worker died on it (told by the parent, never by a worker)
    };
    Kind kind = Kind::Passed;
    long frame = 0;    // the frame the fault showed on, numbered as a replay numbers them
    long frames = 0;   // frames played, each one checked
    std::string what;  // the rule broken, the leak, or why it could not be played

    bool failed() const { return kind != Kind::Passed; }
};

// The engine's objects that a scene's end must give back.
struct LiveObjects {
    std::size_t nodes = 0;
    std::size_t textures = 0;
    std::size_t cached = 0;  // the texture cache's entries

    static LiveObjects now();
};

// "" when `after` holds no more of any kind than `before`; else which kinds are
// left over, by how many.
std::string outlived(const LiveObjects& before, const LiveObjects& after);

// Lets the bot play `job` from an empty store, with the board's invariant
// checked after every frame and at most `frameBound` frames of play. The play
// is recorded into `replayFile` from before the level opens and at every
// turn's end, so even a crash leaves its replay; a play that passes removes it.
// Once the level's session is gone, the live nodes and textures and the
// texture cache's entries must be what they were before it.
SoakVerdict soakPlay(const LevelRequest& job, long frameBound, const std::string& replayFile);

// A verdict as one line of text and back, for the pipe from a worker.
std::string encodeVerdict(const SoakVerdict& verdict);
bool decodeVerdict(const std::string& line, SoakVerdict& verdict);

}  // namespace lab
