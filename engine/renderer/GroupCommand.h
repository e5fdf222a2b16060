#pragma once
// Opens a nested command queue: the commands added between pushGroup(getRenderQueueID())
// and popGroup run at the group command's place, in their own z order.
#include <unordered_map>

#include "base/Ref.h"
#include "renderer/RenderCommand.h"

namespace e2d {

class GroupCommandManager : public Ref {
public:
    GroupCommandManager();
    ~GroupCommandManager();

    // A free queue id, creating a queue in the director's renderer when none is free.
    int getGroupID();
    void releaseGroupID(int groupID);

protected:
    std::unordered_map<int, bool> _groupMapping;
};

class GroupCommand : public RenderCommand {
public:
    GroupCommand();
    ~GroupCommand() override;

    void init(float globalOrder);
    int getRenderQueueID() const { return _renderQueueID; }

protected:
    int _renderQueueID = -1;
};

}  // namespace e2d
