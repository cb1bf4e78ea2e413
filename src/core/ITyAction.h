#pragma once

// Anything that can be started, or told that an action it waits for has ended.
class IActionCall
{
public:
    // `from` has ended; `data` is what it hands on.
    virtual void Notice(IActionCall* from, void* data) = 0;
    // Start, with the data that travels along the chain.
    virtual void OnExecute(void* data) = 0;

protected:
    virtual ~IActionCall() = default;
};

// A timed step of the game's own action trees. Started once, ends once, then released by
// its owner (the container above it or the trusteeship engine). Not an engine object.
class ITyAction : public IActionCall
{
public:
    // Told at the end when no execute handler is set (not owned).
    virtual void SetNoticeHandler(IActionCall* handler) = 0;
    // Started at the end instead of telling the notice handler (not owned).
    virtual void SetExecuteHandler(IActionCall* handler) = 0;
    // Frees the action (and, for containers, the whole tree). Never while it runs.
    virtual void Release() = 0;
};
