#pragma once

// Called once per frame while subscribed to the frame listener.
class IEngineHandler
{
public:
    virtual void OnEngineCallBack(float dt) = 0;

protected:
    virtual ~IEngineHandler() = default;
};

// Per-frame callback list of the client. Handlers are not owned and must unsubscribe
// themselves before they are destroyed.
class IFrameListener
{
public:
    [[nodiscard]] virtual bool Create() = 0; // empties the list; always true
    virtual void Release() = 0;              // empties the list and deletes the listener
    // False when the handler is already subscribed (the list keeps one entry).
    virtual bool SubEngineCallBack(IEngineHandler* handler) = 0;
    // A handler being called is only marked and goes after its call; unknown handlers are ignored.
    virtual void UnSubEngineCallBack(IEngineHandler* handler) = 0;
    virtual void OnFrame(float dt) = 0;

protected:
    virtual ~IFrameListener() = default;
};
