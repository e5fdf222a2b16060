/*
 * Gives each group command a render queue of its own and takes the queue id back when the command
 * dies. The manager is fetched through the director's renderer on each use, so a command built
 * while there is none keeps the id -1.
 */
#include "renderer/GroupCommand.h"

#include "renderer/DirectorLink.h"
#include "renderer/Renderer.h"

namespace e2d {

namespace {
GroupCommandManager* directorGroupManager() {
    Renderer* renderer = directorlink::renderer();
    return renderer ? renderer->getGroupCommandManager() : nullptr;
}
}  // namespace

GroupCommandManager::GroupCommandManager() = default;

GroupCommandManager::~GroupCommandManager() = default;

int GroupCommandManager::getGroupID() {
    // The value says whether the id is in use: a released queue is handed out again before a new
    // one is created.
    for (auto& entry : _groupMapping) {
        if (!entry.second) {
            entry.second = true;
            return entry.first;
        }
    }
    Renderer* renderer = directorlink::renderer();
    if (!renderer) return -1;
    const int id = renderer->createRenderQueue();
    _groupMapping[id] = true;
    return id;
}

void GroupCommandManager::releaseGroupID(int groupID) {
    // An id not in the map, such as -1, is ignored.
    auto it = _groupMapping.find(groupID);
    if (it != _groupMapping.end()) it->second = false;
}

GroupCommand::GroupCommand() {
    _type = RenderCommand::Type::GROUP_COMMAND;
    if (GroupCommandManager* manager = directorGroupManager()) _renderQueueID = manager->getGroupID();
}

GroupCommand::~GroupCommand() {
    if (GroupCommandManager* manager = directorGroupManager()) manager->releaseGroupID(_renderQueueID);
}

void GroupCommand::init(float globalOrder) {
    _globalOrder = globalOrder;
    if (GroupCommandManager* manager = directorGroupManager()) {
        manager->releaseGroupID(_renderQueueID);
        _renderQueueID = manager->getGroupID();
    }
}

}  // namespace e2d
