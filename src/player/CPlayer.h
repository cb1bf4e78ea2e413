#pragma once

// The main player. Its props, parts and saved record join as they are built.
class CPlayer
{
public:
    CPlayer() = default;
    virtual ~CPlayer() = default;

    // Writes the saved record; false when it cannot be written (the old file stays).
    virtual bool Save() { return true; }
};
