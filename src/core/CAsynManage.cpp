/*
 * Queues tasks and runs a share of them on the thread that calls OnEngineCallBack. One call
 * empties the level 2 list, takes up to five tasks from the next list and one from the last,
 * advances each array by a task and finally calls the delayed functions. The single tasks are not
 * owned, but the arrays holding tasks are, and they are deleted once used up.
 */
#include "core/CAsynManage.h"

namespace
{
// Guards the index level - 1 used on the task lists.
bool ValidLevel(EASYNTASKLEVEL level) { return level >= EASYNTASKLEVEL_THREAD && level <= EASYNTASKLEVEL_ONE; }
} // namespace

CAsynManage::~CAsynManage() { FreeArrays(); }

bool CAsynManage::Create()
{
    for (auto& list : m_tasks)
        list.clear();
    FreeArrays();
    m_delayed.clear();
    m_nTaskCount = 0;
    return true;
}

void CAsynManage::Release() { delete this; }

void CAsynManage::FreeArrays()
{
    // Frees the vectors only; tasks still in them are left alone.
    for (TaskArray* tasks : m_threadArrays)
        delete tasks;
    for (TaskArray* tasks : m_arrays)
        delete tasks;
    m_threadArrays.clear();
    m_arrays.clear();
}

void CAsynManage::ThrowInTask(EASYNTASKLEVEL level, IAsynTaskHandler* task)
{
    if (!task || !ValidLevel(level))
        return;
    // New tasks go to the front. The level 2 list is walked from the front, so A, B, C run as C,
    // B, A; the five and one lists are taken from the back, so there they run as A, B, C.
    m_tasks[level - 1].push_front(task);
    ++m_nTaskCount;
}

void CAsynManage::ThrowInTaskArray(EASYNTASKLEVEL level, std::vector<IAsynTaskHandler*>* tasks)
{
    // An empty array is refused because the frame walk calls front() without a check. A refused
    // array stays with the caller.
    if (!tasks || tasks->empty() || !ValidLevel(level))
        return;
    if (level == EASYNTASKLEVEL_THREAD)
        m_threadArrays.push_front(tasks);
    else
        m_arrays.push_front(tasks);
}

void CAsynManage::DelayOneFrame(std::function<void(int)> fn, int value)
{
    m_delayed.push_back(sDalayOneFrame{std::move(fn), value});
}

void CAsynManage::RunTask(IAsynTaskHandler* task)
{
    task->OnTaskPrepare();
    task->OnTaskExecute();
    task->OnTaskCommit();
    task->OnTaskDone();
}

void CAsynManage::OnEngineCallBack()
{
    // Most frames have nothing queued: leave before any list is moved.
    if (m_tasks[EASYNTASKLEVEL_NEXT - 1].empty() && m_tasks[EASYNTASKLEVEL_FIVE - 1].empty() &&
        m_tasks[EASYNTASKLEVEL_ONE - 1].empty() && m_arrays.empty() && m_delayed.empty())
        return;
    // Level 2: everything queued so far. Taken out first, so a task thrown in while these
    // run waits for the next frame instead of being dropped with the list.
    std::list<IAsynTaskHandler*> all;
    all.swap(m_tasks[EASYNTASKLEVEL_NEXT - 1]);
    for (IAsynTaskHandler* task : all)
    {
        // The count covers single tasks only, not those in arrays.
        --m_nTaskCount;
        RunTask(task);
    }

    auto& five = m_tasks[EASYNTASKLEVEL_FIVE - 1];
    // With seven tasks queued, this call runs the five oldest and leaves two for the next.
    for (int i = 0; i < 5 && !five.empty(); ++i)
    {
        IAsynTaskHandler* task = five.back();
        five.pop_back();
        --m_nTaskCount;
        RunTask(task);
    }

    auto& one = m_tasks[EASYNTASKLEVEL_ONE - 1];
    if (!one.empty())
    {
        IAsynTaskHandler* task = one.back();
        one.pop_back();
        --m_nTaskCount;
        RunTask(task);
    }

    // Every array advances by one task; arrays thrown in meanwhile start next frame.
    std::list<TaskArray*> arrays;
    arrays.swap(m_arrays);
    for (auto it = arrays.begin(); it != arrays.end();)
    {
        TaskArray* tasks = *it;
        IAsynTaskHandler* task = tasks->front();
        tasks->erase(tasks->begin());
        RunTask(task);
        if (tasks->empty())
        {
            delete tasks;
            it = arrays.erase(it);
        }
        else
            ++it;
    }
    // Unfinished arrays go behind those thrown in during the walk.
    m_arrays.splice(m_arrays.end(), arrays);

    // Swapped out first, so a function that calls DelayOneFrame again fills the fresh vector and
    // waits for the next call.
    std::vector<sDalayOneFrame> delayed;
    delayed.swap(m_delayed);
    for (auto& d : delayed)
        if (d.fn)
            d.fn(d.value);
}
