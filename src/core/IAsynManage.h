#pragma once

#include <functional>
#include <vector>

// How queued tasks are spread over frames.
enum EASYNTASKLEVEL
{
    EASYNTASKLEVEL_THREAD = 1, // accepted but never run: there is no worker thread
    EASYNTASKLEVEL_NEXT = 2,   // every queued task at the next frame
    EASYNTASKLEVEL_FIVE = 3,   // at most five tasks per frame
    EASYNTASKLEVEL_ONE = 4,    // one task per frame
};

// A task run by the async manager: running calls OnTaskPrepare, OnTaskExecute and
// OnTaskCommit, then OnTaskDone.
class IAsynTaskHandler
{
public:
    virtual void OnTaskDone() = 0;
    virtual void OnTaskPrepare() = 0;
    virtual void OnTaskExecute() = 0;
    virtual void OnTaskCommit() = 0;

protected:
    virtual ~IAsynTaskHandler() = default;
};

// A function deferred to the next frame, with the value it is called with.
struct sDalayOneFrame
{
    std::function<void(int)> fn;
    int value;
};

// Work deferred to later frames. Task handlers are not owned; a task array is freed by the
// manager once its last task has run (or when the manager is released).
class IAsynManage
{
public:
    virtual void Release() = 0;
    // A null task or a level outside 1..4 is ignored.
    virtual void ThrowInTask(EASYNTASKLEVEL level, IAsynTaskHandler* task) = 0;
    // Takes ownership of `tasks` (allocated with new); an empty or null array, or a bad
    // level, is ignored and stays the caller's.
    virtual void ThrowInTaskArray(EASYNTASKLEVEL level, std::vector<IAsynTaskHandler*>* tasks) = 0;
    virtual void DelayOneFrame(std::function<void(int)> fn, int value) = 0;
    virtual void OnEngineCallBack() = 0;

protected:
    virtual ~IAsynManage() = default;
};
