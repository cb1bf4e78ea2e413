/*
 * Builds larger actions out of smaller ones: in order, side by side, or repeated. Each container
 * is an Action itself, so they nest, and it starts, steps and stops its children directly. Step
 * hands time down and returns what was not used. After each child step the container compares
 * m_target with the value saved at entry, because the child may have stopped it.
 */
#include "engine/action/Flow.h"

#include <algorithm>

namespace eng
{

namespace
{
// Keeps the order of the rest. The containers and CloneAll rely on this and use their children
// without null checks.
std::vector<Ptr<Action>> WithoutNulls(std::vector<Ptr<Action>> actions)
{
    actions.erase(std::remove_if(actions.begin(), actions.end(), [](const Ptr<Action>& a) { return !a; }),
                  actions.end());
    return actions;
}

std::vector<Ptr<Action>> CloneAll(const std::vector<Ptr<Action>>& actions)
{
    std::vector<Ptr<Action>> copies;
    copies.reserve(actions.size());
    for (const auto& a : actions)
        copies.push_back(a->Clone());
    return copies;
}
} // namespace

// Sequence ---------------------------------------------------------------------------------

Sequence::Sequence(std::vector<Ptr<Action>> actions) : m_actions(WithoutNulls(std::move(actions))) {}

Ptr<Sequence> Sequence::Create(std::vector<Ptr<Action>> actions)
{
    return Ptr<Sequence>(new Sequence(std::move(actions)));
}

void Sequence::StartWithTarget(Node* target)
{
    Action::StartWithTarget(target);
    m_index = 0;
    m_done = m_actions.empty();
    if (!m_done)
        m_actions[0]->StartWithTarget(target);
}

// With children of 0.3 s and 0.5 s, a step of 0.4 ends the first with 0.1 left, and the second
// starts and gets that 0.1 in the same call.
float Sequence::Step(float dt)
{
    if (m_done)
        return dt;
    Node* target = m_target;
    float left = dt;
    while (m_index < m_actions.size())
    {
        Action* current = m_actions[m_index];
        left = current->Step(left);
        if (!target || m_target != target)
            return 0; // stopped from inside the child
        if (!current->IsDone())
            return 0;
        // Clears the finished child's target, so that a later Stop of the sequence passes it over
        // and a new round can start it afresh.
        current->Stop();
        if (++m_index < m_actions.size())
            m_actions[m_index]->StartWithTarget(target);
    }
    m_done = true;
    return left;
}

void Sequence::Stop()
{
    if (m_index < m_actions.size() && m_actions[m_index]->GetTarget())
        m_actions[m_index]->Stop();
    Action::Stop();
}

// Goes through Create, so the copy has its own children and none of this one's progress.
Ptr<Action> Sequence::Clone() const
{
    return Create(CloneAll(m_actions));
}

float Sequence::GetDuration() const
{
    float total = 0;
    for (const auto& a : m_actions)
        total += a->GetDuration();
    return total;
}

// Parallel ---------------------------------------------------------------------------------

Parallel::Parallel(std::vector<Ptr<Action>> actions) : m_actions(WithoutNulls(std::move(actions))) {}

Ptr<Parallel> Parallel::Create(std::vector<Ptr<Action>> actions)
{
    return Ptr<Parallel>(new Parallel(std::move(actions)));
}

void Parallel::StartWithTarget(Node* target)
{
    Action::StartWithTarget(target);
    // Reset at each start, so a Parallel inside a Repeat runs all its children again in the next
    // round.
    m_finished.assign(m_actions.size(), false);
    m_done = m_actions.empty();
    for (auto& a : m_actions)
        a->StartWithTarget(target);
}

float Parallel::Step(float dt)
{
    if (m_done)
        return dt;
    Node* target = m_target;
    // The child that needed the most of this step decides what is left over.
    float left = dt;
    bool allDone = true;
    for (size_t i = 0; i < m_actions.size(); ++i)
    {
        if (m_finished[i])
            continue;
        // Each child gets the whole dt, as they share the same stretch of time. If two end in a
        // step of 0.5 with 0.3 and 0.1 left, the result is 0.1. Children finished in earlier steps
        // have no say in it.
        float childLeft = m_actions[i]->Step(dt);
        if (!target || m_target != target)
            return 0;
        if (m_actions[i]->IsDone())
        {
            m_actions[i]->Stop();
            m_finished[i] = true;
            left = std::min(left, childLeft);
        }
        else
        {
            allDone = false;
        }
    }
    if (!allDone)
        return 0;
    m_done = true;
    return left;
}

void Parallel::Stop()
{
    // m_finished is empty until the first start, hence the size check.
    for (size_t i = 0; i < m_actions.size(); ++i)
        if (i < m_finished.size() && !m_finished[i] && m_actions[i]->GetTarget())
            m_actions[i]->Stop();
    Action::Stop();
}

Ptr<Action> Parallel::Clone() const
{
    return Create(CloneAll(m_actions));
}

float Parallel::GetDuration() const
{
    float longest = 0;
    for (const auto& a : m_actions)
        longest = std::max(longest, a->GetDuration());
    return longest;
}

// Repeat -----------------------------------------------------------------------------------

Ptr<Repeat> Repeat::Create(Ptr<Action> body, int times)
{
    return Ptr<Repeat>(new Repeat(std::move(body), times));
}

void Repeat::StartWithTarget(Node* target)
{
    Action::StartWithTarget(target);
    m_rounds = 0;
    // The body is not started in this case, and Step gives back all of its dt.
    m_done = !m_body || m_times <= 0;
    if (!m_done)
        m_body->StartWithTarget(target);
}

// A 0.2 s body run 3 times with a step of 0.5 finishes two rounds and gives the third the last
// 0.1. Instant bodies run all their rounds in one step, which m_times bounds.
float Repeat::Step(float dt)
{
    if (m_done)
        return dt;
    Node* target = m_target;
    float left = dt;
    for (;;)
    {
        left = m_body->Step(left);
        if (!target || m_target != target)
            return 0;
        if (!m_body->IsDone())
            return 0;
        // Stopped even when another round follows, so each start meets a body without a target.
        m_body->Stop();
        if (++m_rounds >= m_times)
        {
            m_done = true;
            return left;
        }
        m_body->StartWithTarget(target);
    }
}

void Repeat::Stop()
{
    if (m_body && !m_done && m_body->GetTarget())
        m_body->Stop();
    Action::Stop();
}

Ptr<Action> Repeat::Clone() const
{
    return Create(m_body ? m_body->Clone() : nullptr, m_times);
}

float Repeat::GetDuration() const
{
    return m_body && m_times > 0 ? m_body->GetDuration() * m_times : 0;
}

// RepeatForever ----------------------------------------------------------------------------

Ptr<RepeatForever> RepeatForever::Create(Ptr<Action> body)
{
    return Ptr<RepeatForever>(new RepeatForever(std::move(body)));
}

void RepeatForever::StartWithTarget(Node* target)
{
    Action::StartWithTarget(target);
    m_rounds = 0;
    m_roundTime = 0;
    if (m_body)
        m_body->StartWithTarget(target);
}

float RepeatForever::Step(float dt)
{
    if (!m_body)
        return 0;
    Node* target = m_target;
    // A negative dt counts as 0, so it cannot reduce the time recorded for the round.
    float left = dt > 0 ? dt : 0;
    for (;;)
    {
        float before = left;
        left = m_body->Step(left);
        if (!target || m_target != target)
            return 0;
        if (!m_body->IsDone())
        {
            // The round goes on into the next step, so what it used here is kept. A 0.2 s body
            // stepped by 0.5 runs two rounds and carries 0.1 into the third.
            m_roundTime += before;
            return 0;
        }
        m_roundTime += before - left;
        m_body->Stop();
        ++m_rounds;
        // Judged on the whole round, not on this step alone: a long body that ends exactly at the
        // start of a step still counts as having taken time.
        bool tookNoTime = m_roundTime < kActionTimeEpsilon;
        m_roundTime = 0;
        // Restarted before the early return, so the next step finds a body that is already
        // running. The time left over from an instant round is dropped.
        m_body->StartWithTarget(target);
        if (tookNoTime)
            return 0;
    }
}

void RepeatForever::Stop()
{
    if (m_body && m_body->GetTarget())
        m_body->Stop();
    Action::Stop();
}

Ptr<Action> RepeatForever::Clone() const
{
    return Create(m_body ? m_body->Clone() : nullptr);
}

} // namespace eng
