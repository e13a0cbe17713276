#pragma once

#include <functional>
#include <string>

namespace engine {
class Node;
}  // namespace engine

// The rules the board the statics of GameScene hold must keep at the end of
// every frame: one piece per cell, every landed candy in exactly one cell,
// every table pointer alive and on the board, the cells' marks agreeing with
// their blockers, and the queues empty once a turn has settled.
namespace BoardInvariant {

// The first broken rule of the board the statics hold now, as a short sentence naming the cell;
// empty when every rule holds.
std::string firstBroken();

// From now on each frame's end checks the board while a play layer runs; on the first broken rule
// calls onBroken("level C-L seed S frame F: <rule>") once. Without a handler the message goes to
// stderr and the program aborts. A new watch replaces the last one and checks after every
// frame-end hook added before it.
void watch(std::function<void(const std::string&)> onBroken);
void setSeed(long long seed);  // the seed the message names (unknown: omitted)
void stopWatching();

bool isWatching();

// The play layers whose level is set up: a watch checks the board only while one
// of them is in the running scene. The play layer tells when its level is set
// up and when it goes.
void playLayerSetUp(const engine::Node* layer);
void playLayerGone(const engine::Node* layer);
// The handler watch uses when given none: print the message to stderr and abort.
void abortOnBroken(const std::string& message);

}  // namespace BoardInvariant
