/*
 * Declares a task manager that files tasks by level into separate lists, holds delayed functions
 * in a vector, and is driven through OnEngineCallBack().
 */
#pragma once

#include "core/IAsynManage.h"

#include <list>
#include <vector>

class CAsynManage : public IAsynManage
{
public:
    CAsynManage() = default;

    [[nodiscard]] bool Create();
    void Release() override;
    void ThrowInTask(EASYNTASKLEVEL level, IAsynTaskHandler* task) override;
    void ThrowInTaskArray(EASYNTASKLEVEL level, std::vector<IAsynTaskHandler*>* tasks) override;
    void DelayOneFrame(std::function<void(int)> fn, int value) override;
    void OnEngineCallBack() override;

    int GetTaskCount() const { return m_nTaskCount; }

protected:
    // Protected, so a manager can't be deleted directly or placed on the stack by outside code;
    // Release() is the way to end it.
    ~CAsynManage() override;

private:
    using TaskArray = std::vector<IAsynTaskHandler*>;
    static void RunTask(IAsynTaskHandler* task);
    void FreeArrays();

    int m_nTaskCount = 0;
    std::list<IAsynTaskHandler*> m_tasks[4]; // levels 1..4; the newest at the front
    std::list<TaskArray*> m_threadArrays;    // level 1: kept, never run
    std::list<TaskArray*> m_arrays;          // levels 2..4; the newest at the front
    std::vector<sDalayOneFrame> m_delayed;
};
