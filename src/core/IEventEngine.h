#pragma once

#include <string>
#include <string_view>

// Told about an execute event; cannot stop the delivery.
class IEventExecuteSink
{
public:
    // context/length are exactly what the firer passed (null and 0 when there is no payload);
    // valid only during the call.
    virtual void OnExecute(unsigned short eventId, unsigned char srcType, unsigned int srcId, char* context,
                           int length) = 0;

protected:
    virtual ~IEventExecuteSink() = default;
};

// Asked about a vote event; false stops the delivery and fails the fire.
class IEventVoteSink
{
public:
    virtual bool OnVote(unsigned short eventId, unsigned char srcType, unsigned int srcId, char* context,
                        int length) = 0;

protected:
    virtual ~IEventVoteSink() = default;
};

// Publish/subscribe bus of the client, keyed by (event id, source type, source id); ids are in
// core/EventDefine.h. Main thread only; sinks are not owned and must unsubscribe before they
// are destroyed. Fires are synchronous and may nest (up to 19 deep per channel; one
// subscription at most 5 calls deep). A fire with a non-zero source id reaches the subscribers
// of that sender first, then those subscribed with source id 0 (any sender).
class IEventEngine
{
public:
    [[nodiscard]] virtual bool Create() = 0; // always true
    // Drops every subscription (sinks are not told) and deletes the engine. Not from a sink.
    virtual void Release() = 0;
    // False when a sink voted no or a nesting limit was hit; the sinks after it are not asked.
    virtual bool FireVote(unsigned short eventId, unsigned char srcType, unsigned int srcId, char* context,
                          int length) = 0;
    // False only when a nesting limit was hit; the sinks after that point are not called.
    virtual bool FireExecute(unsigned short eventId, unsigned char srcType, unsigned int srcId, char* context,
                             int length) = 0;
    // The newest subscriber of a key is called first; one subscribed during a fire is first
    // called by the next fire. False for a null sink or one already subscribed to this key
    // (the first subscription stays). The description is a label for the reader only.
    virtual bool Subscibe(IEventVoteSink* sink, unsigned short eventId, unsigned char srcType,
                          unsigned int srcId, std::string_view description) = 0;
    virtual bool Subscibe(IEventExecuteSink* sink, unsigned short eventId, unsigned char srcType,
                          unsigned int srcId, std::string_view description) = 0;
    // Exact key only (source id 0 is no wildcard here). True also when nothing was subscribed.
    // Safe during a fire, also for the sink being called: it is not called again.
    virtual bool UnSubscibe(IEventVoteSink* sink, unsigned short eventId, unsigned char srcType,
                            unsigned int srcId) = 0;
    virtual bool UnSubscibe(IEventExecuteSink* sink, unsigned short eventId, unsigned char srcType,
                            unsigned int srcId) = 0;

protected:
    virtual ~IEventEngine() = default;
};
